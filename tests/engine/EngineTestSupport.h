// Reaches the engine factory the way the library's own code does, through the registry.
#pragma once
#include "TestSupport.h"
#include "VorI/Engine/IModelManipulator.h"
#include "frame/OwnFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VorT {

inline CommonI::RefCountPtr<VorI::Engine::IFactory> Factory() {
    auto factory = VorC::Engine::GetOwnFactory();
    EXPECT_TRUE(factory) << "the engine factory is registered";
    return factory;
}

// A string array of texts, as the engine's list arguments take it.
template <class... Texts>
CommonI::RefCountPtr<const VorI::Engine::IStringArray> List(const Texts&... texts) {
    auto array = Factory()->CreateStringArray();
    (array->Add(texts), ...);
    return array;
}

// The texts of a string array, in order; none for no array.
template <class Array> std::vector<std::string> Texts(const Array& array) {
    std::vector<std::string> texts;
    for (int i = 0; array && i < array->Size(); ++i)
        texts.push_back(array->Get(i).str());
    return texts;
}

// Whether a creating operation gave something: a constraint, or an array that is not empty.
// Implicit, so that a table's operations return what the manipulator gives.
struct Made {
    template <class Kind> Made(const Kind* created) : made(created != nullptr) {}
    Made(const VorI::Engine::IModelManipulator::ConstraintsRef& created)
        : made(created && created->Size() > 0) {}
    explicit operator bool() const { return made; }
    bool made;
};

} // namespace VorT

// One operation of a table, as a lambda on the manipulator m: VORT_OP(CreateVoltage("1", "", "")).
#define VORT_OP(call) [](VorI::Engine::IModelManipulator& m) { return m.call; }
