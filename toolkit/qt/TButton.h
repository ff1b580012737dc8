#pragma once

#include <QPushButton>
#include <functional>

namespace toolkit {

// A push button. A left click, or the space bar while it has the keyboard focus, runs
// OnClick.
class TButton : public QPushButton {
    Q_OBJECT
  public:
    TButton(QWidget* owner, const QString& name);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    std::function<void()> OnClick;
};

}  // namespace toolkit
