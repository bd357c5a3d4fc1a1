// Reaches the engine factory the way the library's own code does, through the registry.
#pragma once
#include "frame/OwnFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace VorT {

inline CommonI::RefCountPtr<VorI::Engine::IFactory> Factory() {
    auto factory = VorC::Engine::GetOwnFactory();
    EXPECT_TRUE(factory) << "the engine factory is registered";
    return factory;
}

// A string array of texts, as the engine's list arguments take it.
inline CommonI::RefCountPtr<const VorI::Engine::IStringArray>
List(std::initializer_list<const char*> texts) {
    auto array = Factory()->CreateStringArray();
    for (const char* text : texts)
        array->Add(text);
    return array;
}

// The source tree, where the examples and the expected files are.
inline std::string Repo() {
    const char* root = std::getenv("VORPAL_TEST_DATA");
    return root ? root : ".";
}

inline std::string Read(const std::string& path) {
    std::stringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
}

} // namespace VorT
