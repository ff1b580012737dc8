#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "TimerService.h"

namespace toolkit {

// The one window. Its client area has a fixed size and holds the components; it is centred,
// with its frame, on the screen when first shown. The user cannot size the window: a resize
// of a window that is neither maximised nor full screen is undone. Whatever size the window
// system gives it (maximised, full screen, a tile), the client area stays at the top-left and
// the window's colour fills the rest. Where the window draws its own title bar (on a Wayland
// compositor that leaves decorations to the client), the bar spans the window's top and the
// client area sits below it.
class TForm : public QWidget {
    Q_OBJECT
  public:
    TForm(TimerService& timers, const QString& name);

    TimerService& timers() const { return timers_; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption);
    void setClientSize(int width, int height);
    void setColour(const QColor& colour);
    void setIcon(const QIcon& icon) { setWindowIcon(icon); }

    // Where a component given owner goes: a form's components live on its client area.
    static QWidget* placeFor(QWidget* owner);
    QWidget* clientArea() const { return client_; }

    // Runs OnCreate: called once the window and all its components exist.
    void Created();
    std::function<void()> OnCreate;

    // Once the first frame is on screen, readies in idle time what later frames and sounds
    // need: every picture decoded in the form it is drawn in, and the sound output opened.
    // Without it each is readied on first use.
    void readyComponentsAfterFirstFrame() { readyAfterFirstFrame_ = true; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void centreOnScreen();
    void keepClientSize();
    QSize normalSize() const;  // the client area, and the title bar where the window has one
    void readyComponents();
    void readyNext();

    TimerService& timers_;
    QWidget* client_;              // owned by the form, as its child
    QWidget* titleBar_ = nullptr;  // likewise, where the window draws its own
    QSize clientSize_;
    // Window managers report a new size and a new state in either order; the size is judged
    // once both have settled.
    QTimer settle_;
    QElapsedTimer undoing_;  // since the first of the resizes lately undone
    int undone_ = 0;
    bool placed_ = false;
    bool readyAfterFirstFrame_ = false;
    std::vector<std::function<void()>> readySteps_;
    std::size_t readyNextStep_ = 0;
};

}  // namespace toolkit
