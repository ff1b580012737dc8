/*
 * A push button captioned with its name at first; each click looks up OnClick afresh and passes
 * over an empty one.
 */
#include "TButton.h"

#include "TForm.h"

namespace toolkit {

TButton::TButton(QWidget* owner, const QString& name) : QPushButton(TForm::placeFor(owner)) {
    setObjectName(name);
    setText(name);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) {
            OnClick();
        }
    });
}

}  // namespace toolkit
