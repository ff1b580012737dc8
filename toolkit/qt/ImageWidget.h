#pragma once

#include <QPixmap>
#include <QWidget>

#include "Peers.h"

namespace toolkit::qt {

class QtPicture;

// A picture component's widget on its form's client area. Draws the picture at natural size
// from the top-left corner, or scaled into its box with Stretch; with Transparent, pixels of
// the picture's bottom-left colour are left undrawn. A left press and release over it is a
// click.
class ImageWidget : public QWidget, public ControlPeer {
    Q_OBJECT
  public:
    ImageWidget(TImage& image, QWidget* clientArea);

    void changed(Change what) override;

    // Decodes the picture and makes it ready in the form it is drawn in, so that the first
    // frame showing it costs no more than any other.
    void prepareDrawing();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QtPicture* picture() const;
    void pictureOrLayoutChanged();
    const QPixmap& drawable();

    TImage& image_;
    QPixmap drawable_;  // the picture keyed and scaled as drawn; rebuilt only on change
    bool drawableValid_ = false;
    bool pressed_ = false;
};

}  // namespace toolkit::qt
