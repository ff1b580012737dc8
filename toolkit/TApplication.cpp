#include "TApplication.h"

#include "DisplayProbe.h"
#include "MessageFilter.h"

namespace toolkit {

// The program reads no arguments, so Qt sees only the program's name.
TApplication::TApplication(int& /*argc*/, char** argv, const QString& desktopFileName) {
    if (!displayUsable()) {
        exitForWantOfADisplay();
    }
    preferUsableDisplay();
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
        form_->show();
    }
    return QApplication::exec();
}

}  // namespace toolkit
