#pragma once

#include <functional>
#include <memory>
#include <string>

#include "RandomSource.h"
#include "TForm.h"
#include "TimerService.h"

namespace toolkit {

// The program: opens the display, creates the one window and runs until the window is
// closed. Each front end implements it; a failure to start is said in one line.
class TApplication {
  public:
    using FormFactory = std::function<std::unique_ptr<TForm>(TimerService&, RandomSource&)>;

    // appId names the program to the desktop (its desktop entry, without ".desktop"), through
    // which task bars show the window's name and icon.
    TApplication(int& argc, char** argv, const std::string& appId = {});
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void CreateForm(const FormFactory& factory);
    // Shows the window and runs until it is closed; returns the exit status (or, where the
    // platform ends the program itself, does not return).
    int Run();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace toolkit
