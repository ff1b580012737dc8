// The program in a page: the window is built into the page's elements, and the game then
// lives on the page's events (timeouts and clicks) for as long as the page is open.
#include "TApplication.h"

#include <emscripten/emscripten.h>

#include "Page.h"

namespace toolkit {

struct TApplication::Impl {
    TimerService timers{TimerService::ClockKind::Real};
    SystemRandom random;
    std::unique_ptr<TForm> form;  // goes before the timers that it holds
};

TApplication::TApplication(int& /*argc*/, char** /*argv*/, const std::string& /*appId*/)
    : impl_(std::make_unique<Impl>()) {}

TApplication::~TApplication() = default;

void TApplication::CreateForm(const FormFactory& factory) {
    impl_->form = factory(impl_->timers, impl_->random);
}

int TApplication::Run() {
    kivo_page_show();
    // The page goes on after main() has returned to it: the game is kept for the page's life,
    // and main() leaves without unwinding, so nothing of it is destroyed.
    static std::unique_ptr<Impl> running;
    running = std::move(impl_);
    emscripten_exit_with_live_runtime();
    return 0;
}

}  // namespace toolkit
