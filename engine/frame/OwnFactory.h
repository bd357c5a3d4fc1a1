// How code inside the library reaches its own registered factory again.
#pragma once
#include "VorI/Engine/IFactory.h"

namespace VorC {
namespace Engine {

// The one registered engine factory, counted; null only when the library's entry has not
// been called.
CommonI::RefCountPtr<VorI::Engine::IFactory> GetOwnFactory();

} // namespace Engine
} // namespace VorC
