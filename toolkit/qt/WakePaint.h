#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace toolkit::qt {

// Paints the one widget that a wake of the timers changed as soon as its ticks have run: its
// update() would post a request that wakes the event loop once more just to paint it. What
// changes outside a wake, or several widgets in one, is painted as Qt schedules it.
class WakePaint {
  public:
    WakePaint();
    // Widgets still waiting (the ticks threw) are left to Qt's next paint.
    ~WakePaint();
    WakePaint(const WakePaint&) = delete;
    WakePaint& operator=(const WakePaint&) = delete;

    // Paints the widgets whose pictures or texts changed since the wake began.
    void paint();

    // Has the widget painted once the current wake's ticks have run, or at Qt's next paint
    // when no wake is running or the widget is not shown.
    static void update(QWidget& widget);

  private:
    std::vector<QPointer<QWidget>> changed_;
    WakePaint* outer_;
};

}  // namespace toolkit::qt
