// The Linux desktop as the program's platform: the display opened (or one line saying why not)
// and Qt's event loop.
#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "DisplayProbe.h"
#include "FontConfigLoading.h"
#include "FrontEnd.h"
#include "MessageFilter.h"
#include "PlainEventLoop.h"
#include "PluginFolders.h"
#include "WaylandDecoration.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_LEAK_CHECK_AT_EXIT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KIVO_LEAK_CHECK_AT_EXIT 1
#endif
#ifdef KIVO_LEAK_CHECK_AT_EXIT
#include <sanitizer/lsan_interface.h>
#endif

namespace toolkit::qt {

namespace {

class QtPlatform final : public Platform {
  public:
    // The program reads no arguments, so Qt sees only the program's name.
    explicit QtPlatform(char* programName) : argv_{programName, nullptr} {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        checkPluginFolders();
    }

    int run() override { return QApplication::exec(); }

    // With the window gone nothing is left to save, so the program leaves without running the
    // libraries' static destructors (after the leak check of a sanitized build, which would run
    // among them).
    int end(int status) override {
        app_.reset();
        std::fflush(nullptr);
#ifdef KIVO_LEAK_CHECK_AT_EXIT
        __lsan_do_leak_check();
#endif
        _exit(status);
    }

  private:
    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QApplication> app_;
};

}  // namespace

}  // namespace toolkit::qt

namespace toolkit::frontend {

// Without a usable display, says so in one line and exits with status 1. The app id is the
// desktop file name, through which task bars show the window's name and icon; on Wayland it
// is the window's app id.
std::unique_ptr<Platform> openPlatform(int& /*argc*/, char** argv, const std::string& appId) {
    keepPluginsToQtsFolders();  // first: it sets an environment variable for a moment
    qt::choosePlainEventLoop();
    if (!displayUsable()) {
        exitForWantOfADisplay();
    }
    preferUsableDisplay();
    takeOverWaylandTitleBar();
    const OpeningDisplay opening;
    // The font configuration is read while Qt connects to the display; the form's first font
    // needs it.
    const qt::FontConfigLoading fonts;
    auto platform = std::make_unique<qt::QtPlatform>(argv[0]);
    opening.applicationMade();
    QGuiApplication::setDesktopFileName(QString::fromStdString(appId));
    return platform;
}

}  // namespace toolkit::frontend
