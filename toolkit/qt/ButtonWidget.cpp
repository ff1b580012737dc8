/*
 * Ties a TButton to a Qt push button in both directions. A click on the widget calls the button's
 * Click(); a change to the button arrives in changed(), which reads the new value back from the
 * button.
 */
#include "ButtonWidget.h"

#include "ControlPlace.h"
#include "EmbeddedFont.h"
#include "TButton.h"

namespace toolkit::qt {

ButtonWidget::ButtonWidget(TButton& button, QWidget* clientArea)
    : QPushButton(QString::fromStdString(button.Caption()), clientArea),
      button_(button),
      font_(button.Font()) {
    placeControl(*this, button);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { button_.Click(); });
}

void ButtonWidget::changed(Change what) {
    switch (what) {
        case Change::Bounds:
            setGeometry(rectOf(button_));
            break;
        case Change::Visible:
            setVisible(button_.Visible());
            break;
        case Change::Caption:
            setText(QString::fromStdString(button_.Caption()));
            break;
        default:
            // Other kinds of change end up here too, so the font is compared with the last one
            // noted and set only when it differs.
            if (button_.Font() != font_) {
                font_ = button_.Font();
                setFont(qtFont(font_));
            }
            break;
    }
}

}  // namespace toolkit::qt
