/*
 * Looks up four functions of winmm.dll on first use and hands them out as one complete table, or
 * as nullptr when the library or one of the functions is missing.
 */
#include "Multimedia.h"

#include <optional>

#include "SystemLibraries.h"

namespace toolkit::win32 {

const Multimedia* multimedia() {
    // The lambda runs on the first call alone, so a failed load is remembered too and not tried
    // again.
    static const std::optional<Multimedia> loaded = []() -> std::optional<Multimedia> {
        HMODULE library = systemLibrary(L"winmm.dll");
        if (library == nullptr) {
            return std::nullopt;
        }
        const auto find = [library]<typename Function>(Function& function, const char* name) {
            function =
                reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
            return function != nullptr;
        };
        Multimedia m;
        if (!find(m.playSound, "PlaySoundW") || !find(m.waveOutGetNumDevs, "waveOutGetNumDevs") ||
            !find(m.timeBeginPeriod, "timeBeginPeriod") ||
            !find(m.timeEndPeriod, "timeEndPeriod")) {
            return std::nullopt;
        }
        return m;
    }();
    return loaded ? &*loaded : nullptr;
}

}  // namespace toolkit::win32
