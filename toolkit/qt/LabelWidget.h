#pragma once

#include <QString>
#include <QWidget>

#include "FrontEnd.h"
#include "TFont.h"

namespace toolkit::qt {

// A label's widget on its form's client area: a line of text in a fixed box, drawn from the
// top-left corner; text longer than the box is cut off at its right edge. A transparent label
// draws no background of its own.
class LabelWidget : public QWidget, public ControlPeer {
    Q_OBJECT
  public:
    LabelWidget(TLabel& label, QWidget* clientArea);

    void changed(Change what) override;
    const QString& caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TLabel& label_;
    QString caption_;  // the label's caption as Qt draws it
    TFont font_;       // the font the widget draws in: its form's until the label has its own
};

}  // namespace toolkit::qt
