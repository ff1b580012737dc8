#include "TApplication.h"

#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "DisplayProbe.h"
#include "FontConfigLoading.h"
#include "FormWindow.h"
#include "MessageFilter.h"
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

namespace toolkit {

struct TApplication::Impl {
    int argc = 1;
    std::unique_ptr<QApplication> qt;
    std::unique_ptr<TimerService> timers;
    SystemRandom random;
    std::unique_ptr<TForm> form;  // goes first: its timers go before the service
};

// Opens the display. Without a usable one, says so in one line and exits with status 1. The
// program reads no arguments, so Qt sees only the program's name. The app id is the desktop
// file name, through which task bars show the window's name and icon; on Wayland it is the
// window's app id.
TApplication::TApplication(int& /*argc*/, char** argv, const std::string& appId)
    : impl_(std::make_unique<Impl>()) {
    if (!displayUsable()) {
        exitForWantOfADisplay();
    }
    preferUsableDisplay();
    takeOverWaylandTitleBar();
    const OpeningDisplay opening;
    // The font configuration is read while Qt connects to the display; the form's first font
    // needs it.
    const qt::FontConfigLoading fonts;
    static char* qtArgv[] = {argv[0], nullptr};
    impl_->qt = std::make_unique<QApplication>(impl_->argc, qtArgv);
    QGuiApplication::setDesktopFileName(QString::fromStdString(appId));
    impl_->timers = std::make_unique<TimerService>(TimerService::ClockKind::Real);
}

TApplication::~TApplication() = default;

void TApplication::CreateForm(const FormFactory& factory) {
    impl_->form = factory(*impl_->timers, impl_->random);
    if (impl_->form) {
        static_cast<qt::FormWindow&>(impl_->form->peer()).drawFirstFramePicturesAside();
    }
}

// Shows the window and runs until it is closed, then ends the program with the exit status.
int TApplication::Run() {
    if (impl_->form) {
        auto& window = static_cast<qt::FormWindow&>(impl_->form->peer());
        window.readyComponentsAfterFirstFrame();
        window.show();
    }
    const int status = QApplication::exec();
    impl_.reset();
    // With the window gone nothing is left to save, so the program leaves without running the
    // libraries' static destructors (after the leak check of a sanitized build, which would run
    // among them).
    std::fflush(nullptr);
#ifdef KIVO_LEAK_CHECK_AT_EXIT
    __lsan_do_leak_check();
#endif
    _exit(status);
}

}  // namespace toolkit
