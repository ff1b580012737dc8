#include "TApplication.h"

#include "FormWindow.h"
#include "MessageLoop.h"

namespace toolkit {

struct TApplication::Impl {
    SystemRandom random;
    std::unique_ptr<TimerService> timers =
        std::make_unique<TimerService>(TimerService::ClockKind::Real);
    std::unique_ptr<TForm> form;
};

// The program reads no arguments; Windows gives its task bar the window's own icon and name.
TApplication::TApplication(int& /*argc*/, char** /*argv*/, const std::string& /*appId*/)
    : impl_(std::make_unique<Impl>()) {}

TApplication::~TApplication() {
    impl_->form.reset();  // the window's timers go before the service that schedules them
    impl_->timers.reset();
}

void TApplication::CreateForm(const FormFactory& factory) {
    impl_->form = factory(*impl_->timers, impl_->random);
}

int TApplication::Run() {
    if (impl_->form) {
        static_cast<win32::FormWindow&>(impl_->form->peer()).show();
    }
    const int status = win32::runMessageLoop();
    impl_->form.reset();
    impl_->timers.reset();
    return status;
}

}  // namespace toolkit
