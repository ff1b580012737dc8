#pragma once

#include <functional>
#include <memory>
#include <string>

#include "RandomSource.h"
#include "TForm.h"
#include "TimerService.h"

namespace toolkit {

// The program: opens the platform, creates the one window and runs until the window is
// closed. A failure to start is said in one line.
class TApplication {
  public:
    using FormFactory = std::function<std::unique_ptr<TForm>(TimerService&, RandomSource&)>;

    // appId names the program to the desktop (its desktop entry, without ".desktop").
    TApplication(int& argc, char** argv, const std::string& appId = {});
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void CreateForm(const FormFactory& factory);
    // Shows the window and runs until it is closed; returns the exit status (or, where the
    // platform ends the program itself, does not return).
    int Run();

  private:
    struct Parts;
    // On the heap: where the platform does not return from Run (the page), the parts live on
    // after the frame that made them.
    std::unique_ptr<Parts> parts_;
};

}  // namespace toolkit
