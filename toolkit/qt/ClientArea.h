#pragma once

#include <QWidget>

namespace toolkit {
class TForm;
}

namespace toolkit::qt {

// The window's client area, which holds the controls' widgets. It takes every press and
// release that the push button does not and hands them to the form, whose rule decides what
// they click; the pictures and texts let the mouse through to it.
class ClientArea : public QWidget {
  public:
    ClientArea(TForm& form, QWidget* window);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Qt hands the second press of a double click here, so fast clicks are not lost.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TForm& form_;
};

}  // namespace toolkit::qt
