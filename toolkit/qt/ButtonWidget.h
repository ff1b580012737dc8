#pragma once

#include <QPushButton>

#include "FrontEnd.h"
#include "TFont.h"

namespace toolkit::qt {

// A button's widget on its form's client area: a real push button. A left click, or the space
// bar while it has the keyboard focus, clicks the button; it takes the focus as the window's
// first focusable widget.
class ButtonWidget : public QPushButton, public ControlPeer {
    Q_OBJECT
  public:
    ButtonWidget(TButton& button, QWidget* clientArea);

    void changed(Change what) override;

  private:
    TButton& button_;
    TFont font_;  // the font the widget draws in: its form's until the button has its own
};

}  // namespace toolkit::qt
