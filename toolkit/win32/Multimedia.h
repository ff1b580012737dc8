#pragma once

#include <windows.h>

#include <mmsystem.h>

namespace toolkit::win32 {

// The functions the program uses of the system's multimedia library, winmm.dll. It is none of
// the libraries that Windows always takes from its system folder (its known DLLs): imported,
// a winmm.dll beside the program would be loaded in its place. It is loaded from the system
// folder alone instead, when first needed.
struct Multimedia {
    decltype(&::PlaySoundW) playSound = nullptr;
    decltype(&::waveOutGetNumDevs) waveOutGetNumDevs = nullptr;
    decltype(&::timeBeginPeriod) timeBeginPeriod = nullptr;
    decltype(&::timeEndPeriod) timeEndPeriod = nullptr;
};

// The library's functions; nullptr if it or one of them is missing.
const Multimedia* multimedia();

}  // namespace toolkit::win32
