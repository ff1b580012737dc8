// Windows as the program's platform: nothing to open (the window class is registered with the
// first window), and the event loop that serves the window's messages and the clock.
#include "FrontEnd.h"
#include "MessageLoop.h"
#include "SystemLibraries.h"

namespace toolkit::win32 {

namespace {

class Win32Platform final : public Platform {
  public:
    int run() override { return runMessageLoop(); }
    int end(int status) override { return status; }
};

}  // namespace

}  // namespace toolkit::win32

namespace toolkit::frontend {

// The program reads no arguments; Windows gives its task bar the window's own icon and name.
// Before anything else loads a library, the search for them keeps to the system folder.
std::unique_ptr<Platform> openPlatform(int& /*argc*/, char** /*argv*/,
                                       const std::string& /*appId*/) {
    win32::searchTheSystemFolderOnly();
    return std::make_unique<win32::Win32Platform>();
}

}  // namespace toolkit::frontend
