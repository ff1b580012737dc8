#pragma once

#include <QApplication>
#include <functional>
#include <memory>

#include "RandomSource.h"
#include "TForm.h"
#include "TimerService.h"

namespace toolkit {

// The program: opens the display, creates the one window and runs the event loop until the
// window is closed.
class TApplication {
  public:
    using FormFactory = std::function<std::unique_ptr<TForm>(TimerService&, RandomSource&)>;

    // Opens the display. Without a usable one, says so in one line and exits with status 1.
    // desktopFileName names the program's desktop entry (without ".desktop"), through which
    // task bars show the window's name and icon; on Wayland it is the window's app id.
    TApplication(int& argc, char** argv, const QString& desktopFileName = {});
    ~TApplication();

    void CreateForm(const FormFactory& factory);
    // Shows the window and runs until it is closed, then ends the program with the exit
    // status.
    [[noreturn]] int Run();

  private:
    int argc_ = 1;
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<TimerService> timers_;
    SystemRandom random_;
    std::unique_ptr<TForm> form_;
};

}  // namespace toolkit
