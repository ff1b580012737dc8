#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "FrontEnd.h"
#include "TColour.h"
#include "TFont.h"

namespace toolkit::qt {

// The form's window. Its client area has a fixed size and holds the controls' widgets; it is
// centred, with its frame, on the screen when first shown. The user cannot size the window: a
// resize of a window that is neither maximised nor full screen is undone. Whatever size the
// window system gives it (maximised, full screen, a tile), the client area stays at the
// top-left and the window's colour fills the rest. Where the window draws its own title bar
// (on a Wayland compositor that leaves decorations to the client), the bar spans the window's
// top and the client area sits below it.
class FormWindow : public QWidget, public FormPeer {
    Q_OBJECT
  public:
    explicit FormWindow(TForm& form);

    TForm& form() const { return form_; }
    QWidget* clientArea() const { return client_; }

    void changed(Change what) override;
    std::unique_ptr<ControlPeer> createPeer(TImage& image) override;
    std::unique_ptr<ControlPeer> createPeer(TLabel& label) override;
    std::unique_ptr<ControlPeer> createPeer(TButton& button) override;
    // Shows the window, with its first frame's pictures drawn aside and what later frames
    // need readied after it.
    void showWindow() override;

    // Once the first frame is on screen, readies in idle time what later frames and sounds
    // need: every picture decoded in the form it is drawn in, and the sound output opened;
    // and gives the window's icon its large sizes. Without it each picture and the sound are
    // readied on first use, and the icon keeps the sizes of its ICO files.
    void readyComponentsAfterFirstFrame() { readyAfterFirstFrame_ = true; }

    // Starts drawing the keyed or stretched pictures that the first frame shows on threads of
    // their own, while the window is shown and its other controls are painted.
    void drawFirstFramePicturesAside();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void setCaption();
    void setClientSize(int width, int height);
    void setLook();
    void setIcon();
    void addDrawnIconSizes();
    void centreOnScreen();
    void placeAgainForItsFrame();
    void keepClientSize();
    QSize normalSize() const;  // the client area, and the title bar where the window has one
    void readyComponents();
    void readyNext();

    TForm& form_;
    QWidget* client_;              // owned by the window, as its child
    QWidget* titleBar_ = nullptr;  // likewise, where the window draws its own
    QSize clientSize_;
    // What the window last took of the form's look, so that it reloads only what changed.
    TColour colour_;
    bool coloured_ = false;
    TFont font_;
    std::string icon_;
    int iconSet_ = 0;  // the largest picture set the window's icon holds; 0 for none yet
    bool drawnIconSizes_ = false;  // the icon holds the sizes drawn in 32-bit colour too
    // Window managers report a new size and a new state in either order; the size is judged
    // once both have settled.
    QTimer settle_;
    QElapsedTimer undoing_;  // since the first of the resizes lately undone
    int undone_ = 0;
    bool placed_ = false;
    // Where the window was put, for the frame it was then thought to have; checked for a
    // while once it is mapped, as some window managers say their frame only then.
    QPoint placedAt_;
    QMargins placedFrame_;
    QTimer framed_;
    int framedChecks_ = 0;
    bool readyAfterFirstFrame_ = false;
    std::vector<std::function<void()>> readySteps_;
    std::size_t readyNextStep_ = 0;
};

}  // namespace toolkit::qt
