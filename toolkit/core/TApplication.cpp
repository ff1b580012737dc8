#include "TApplication.h"

namespace toolkit {

// In the order made; they go in reverse, the form's timers before their service and
// everything before the platform.
struct TApplication::Parts {
    std::unique_ptr<Platform> platform;
    TimerService timers{ClockKind::Real};
    SystemRandom random;
    std::unique_ptr<TForm> form;

    explicit Parts(std::unique_ptr<Platform> opened) : platform(std::move(opened)) {}
};

TApplication::TApplication(int& argc, char** argv, const std::string& appId)
    : parts_(std::make_unique<Parts>(frontend::openPlatform(argc, argv, appId))) {}

TApplication::~TApplication() = default;

void TApplication::CreateForm(const FormFactory& factory) {
    parts_->form = factory(parts_->timers, parts_->random);
}

int TApplication::Run() {
    if (parts_->form) {
        parts_->form->peer().showWindow();
    }
    const int status = parts_->platform->run();
    const std::unique_ptr<Platform> platform = std::move(parts_->platform);
    parts_.reset();
    return platform->end(status);
}

}  // namespace toolkit
