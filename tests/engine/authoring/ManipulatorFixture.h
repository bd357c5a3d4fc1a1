// A real engine from the factory with the recording constraints engine attached, and a
// manipulator bound to it.
#pragma once
#include "EngineTestSupport.h"
#include "RecordingConstraintsEngine.h"

#include "VorI/Engine/IModelManipulator.h"

#include <gtest/gtest.h>

#include <functional>

namespace VorT {

using VorI::Engine::IModelManipulator;
using Strings = CommonI::RefCountPtr<const VorI::Engine::IStringArray>;
using Lines = std::vector<std::string>;

inline std::vector<Cs_Constraint*> Contents(const IModelManipulator::ConstraintsRef& array) {
    std::vector<Cs_Constraint*> contents;
    for (int i = 0; array && i < array->Size(); ++i)
        contents.push_back(array->Get(i));
    return contents;
}

// One creating operation with its texts, for tables.
using Operation = std::function<Made(IModelManipulator&)>;

class ManipulatorTest : public ::testing::Test {
protected:
    ManipulatorTest() {
        engine->SetExpandedConstraintsEngine(CommonI::RefCountPtr<CitI::IInterface>(
            static_cast<EceI::IExpandedConstraintsEngine*>(&ece)));
        manipulator->SetModel(engine);
    }

    RecordingConstraintsEngine ece;
    CommonI::RefCountPtr<VorI::Engine::IEngine> engine = Factory()->CreateEngine();
    CommonI::RefCountPtr<IModelManipulator> manipulator = Factory()->CreateModelManipulator();
};

} // namespace VorT
