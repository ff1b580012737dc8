#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

namespace toolkit {

// A title bar drawn by the window itself, for compositors that leave decorations to their
// clients: the window's icon and caption, and buttons that minimise, maximise or restore, and close
// it. A drag on the bar moves the window; a double click maximises or restores it. It spans
// the top of its window and follows the window's caption and state.
class TitleBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 28;

    explicit TitleBar(QWidget* window);

    enum class Button { None, Minimise, Maximise, Close };
    // Where a button is, in the bar's coordinates.
    QRect buttonRect(Button button) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    Button buttonAt(QPoint at) const;
    void hover(QPoint at);
    void press(Button button);
    void toggleMaximised();
    void paintButton(QPainter& painter, Button button) const;

    Button hovered_ = Button::None;
    Button pressed_ = Button::None;
    QPoint dragFrom_;
    bool dragging_ = false;  // the button went down on the bar itself, not on a button
};

}  // namespace toolkit
