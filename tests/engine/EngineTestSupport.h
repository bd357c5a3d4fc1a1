// Reaches the engine factory the way the library's own code does, through the registry.
#pragma once
#include "frame/OwnFactory.h"

#include <gtest/gtest.h>

namespace VorT {

inline CommonI::RefCountPtr<VorI::Engine::IFactory> Factory() {
    auto factory = VorC::Engine::GetOwnFactory();
    EXPECT_TRUE(factory) << "the engine factory is registered";
    return factory;
}

} // namespace VorT
