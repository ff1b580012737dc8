// The page as the program's platform: the game lives on the page's events (timeouts and
// clicks) for as long as the page is open.
#include <emscripten/emscripten.h>

#include "FrontEnd.h"

namespace toolkit::web {

namespace {

class PagePlatform final : public Platform {
  public:
    // main() leaves without unwinding, and the application's parts, on the heap, live on.
    int run() override {
        emscripten_exit_with_live_runtime();
        return 0;
    }
    int end(int status) override { return status; }
};

}  // namespace

}  // namespace toolkit::web

namespace toolkit::frontend {

std::unique_ptr<Platform> openPlatform(int& /*argc*/, char** /*argv*/,
                                       const std::string& /*appId*/) {
    return std::make_unique<web::PagePlatform>();
}

}  // namespace toolkit::frontend
