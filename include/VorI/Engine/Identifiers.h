// Class and event identifiers of the engine library.
#pragma once
#include "Port/Quid.h"

namespace VorI {
namespace Engine {

// The class under which libVorC_Engine registers its factory.
constexpr Port::Quid CLSID_EngineLibrary{0x93924323, 0x119E7E74, 0x5536D3F9, 0xA9507C6A};
// The name under which the registry loads the library.
constexpr const char* ENGINE_LIBRARY_NAME = "libVorC_Engine";

// Events of the engine manager; each carries an IEngManagerEventData.
constexpr Port::Quid EVENT_EngineCreated{0x611F43EE, 0xB814D0A5, 0x5413C0F4, 0x9DA54131};
constexpr Port::Quid EVENT_EngineOpened{0x376A4113, 0xCF883AD1, 0xE159AF1F, 0xA3A15960};
constexpr Port::Quid EVENT_EngineSaved{0xB4E94E6C, 0x01CC4E83, 0xAE9ABB6F, 0xB3F89712};
constexpr Port::Quid EVENT_EngineClosed{0x6C22453F, 0x520BDE8F, 0x6E3BE89D, 0xA942CD1F};

} // namespace Engine
} // namespace VorI
