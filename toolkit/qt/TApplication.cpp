#include "TApplication.h"

#include <unistd.h>

#include <cstdio>

#include "DisplayProbe.h"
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

// The program reads no arguments, so Qt sees only the program's name.
TApplication::TApplication(int& /*argc*/, char** argv, const QString& desktopFileName) {
    if (!displayUsable()) {
        exitForWantOfADisplay();
    }
    preferUsableDisplay();
    takeOverWaylandTitleBar();
    const OpeningDisplay opening;
    static char* qtArgv[] = {argv[0], nullptr};
    qt_ = std::make_unique<QApplication>(argc_, qtArgv);
    QGuiApplication::setDesktopFileName(desktopFileName);
    timers_ = std::make_unique<TimerService>(TimerService::ClockKind::Real);
}

TApplication::~TApplication() {
    form_.reset();  // the window's timers go before the service that schedules them
    timers_.reset();
}

void TApplication::CreateForm(const FormFactory& factory) {
    form_ = factory(*timers_, random_);
}

int TApplication::Run() {
    if (form_) {
        form_->readyComponentsAfterFirstFrame();
        form_->show();
    }
    const int status = QApplication::exec();
    form_.reset();
    timers_.reset();
    qt_.reset();
    // Qt Multimedia tears its sound engine down among the libraries' static destructors, where
    // libpulse at times aborts on an event it has already freed. With the window gone nothing
    // is left to save, so the program leaves without running them (after the leak check of a
    // sanitized build, which would run among them).
    std::fflush(nullptr);
#ifdef KIVO_LEAK_CHECK_AT_EXIT
    __lsan_do_leak_check();
#endif
    _exit(status);
}

}  // namespace toolkit
