#pragma once

#include <QPixmap>
#include <QWidget>
#include <future>
#include <optional>

#include "FrontEnd.h"
#include "TPicture.h"

namespace toolkit::qt {

class QtPicture;

// A picture component's widget on its form's client area. Draws the picture at natural size
// from the top-left corner, or scaled into its box with Stretch; with Transparent, pixels of
// the picture's bottom-left colour are left undrawn. The mouse goes through it to the client
// area.
//
// On a scaled screen it draws the picture set drawn for that scale into the box's device
// pixels: pixel for pixel where the scale is the set's, smoothly scaled down where the scale
// lies between sets; its size and place stay the component's.
class ImageWidget : public QWidget, public ControlPeer {
    Q_OBJECT
  public:
    ImageWidget(TImage& image, QWidget* clientArea);

    void changed(Change what) override;

    // Decodes the picture and makes it ready in the form it is drawn in, so that the first
    // frame showing it costs no more than any other.
    void prepareDrawing();

    // Starts drawing a keyed or stretched picture that waits in its file on a thread of its
    // own, for the widget's first paint to take (the window is still being built meanwhile).
    // Nothing is started for a picture drawn as it is or already decoded; a picture, box or
    // screen changed meanwhile is drawn afresh.
    void startDrawingAside();
    // Whether a drawing made aside waits for the widget's next paint.
    bool drawingAside() const { return aside_.has_value(); }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // A picture being drawn on a thread of its own, and what for.
    struct DrawingAside {
        TPicture picture;  // holds the picture's file for the thread
        qreal ratio = 1.0;
        QSize device;
        bool transparent = false;
        std::future<QImage> image;  // destroyed first: waits for the thread
    };

    QtPicture* picture() const;
    void pictureOrLayoutChanged();
    const QPixmap& drawable();
    struct DrawnSize {
        qreal drawnFor;
        QSize device;
    };
    DrawnSize drawnSize(const QtPicture& picture, const QtPicture& source, qreal ratio) const;
    QPixmap draw(qreal ratio) const;
    bool takeDrawingAside(qreal ratio);

    TImage& image_;
    QPixmap drawable_;  // the picture keyed and scaled as drawn; rebuilt only on change
    bool drawableValid_ = false;
    qreal drawnFor_ = 1.0;  // the device pixel ratio that drawable_ is drawn for
    std::optional<DrawingAside> aside_;
};

}  // namespace toolkit::qt
