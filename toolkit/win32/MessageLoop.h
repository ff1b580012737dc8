#pragma once

#include <windows.h>

namespace toolkit::win32 {

// Something the event loop waits for beside window messages: a kernel object that, once
// signalled, has its handler run on the loop's thread.
class Waitable {
  public:
    virtual HANDLE handle() const = 0;
    virtual void signalled() = 0;

  protected:
    ~Waitable() = default;
};

void addWaitable(Waitable& waitable);
void removeWaitable(Waitable& waitable);

// Something that runs once a signalled handle or a message has been served, before the loop
// waits again: a window drawing what those changed.
class AfterServing {
  public:
    virtual void served() = 0;

  protected:
    ~AfterServing() = default;
};

void addAfterServing(AfterServing& work);
void removeAfterServing(AfterServing& work);

// Runs the program's events, one at a time, until the quit message: returns its exit code.
int runMessageLoop();

// Runs the handlers of the waitables signalled by now, without waiting. For the system's own
// loops (moving the window, its system menu), during which runMessageLoop does not run.
void serveSignalled();

}  // namespace toolkit::win32
