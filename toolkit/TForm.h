#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <functional>

#include "TimerService.h"

namespace toolkit {

// The one window. Its client area has a fixed size (a single border that the user cannot
// drag), a plain background colour, and it is centred on the screen when first shown.
class TForm : public QWidget {
    Q_OBJECT
  public:
    TForm(TimerService& timers, const QString& name);

    TimerService& timers() const { return timers_; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void setClientSize(int width, int height);
    void setColour(const QColor& colour);
    void setIcon(const QIcon& icon) { setWindowIcon(icon); }

    // Runs OnCreate: called once the window and all its components exist.
    void Created();
    std::function<void()> OnCreate;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void centreOnScreen();

    TimerService& timers_;
    bool placed_ = false;
};

}  // namespace toolkit
