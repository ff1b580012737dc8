#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

#include "TPicture.h"

namespace toolkit {

// A picture component. Draws its picture at natural size from the top-left corner, or scaled
// into its box with Stretch; with Transparent, pixels of the picture's bottom-left colour are
// left undrawn. A left press and release over it is a click.
class TImage : public QWidget {
    Q_OBJECT
  public:
    TImage(QWidget* owner, const QString& name);

    const TPicture& Picture() const { return picture_; }
    void setPicture(const TPicture& picture);

    // The component's own visibility flag, independent of whether its window is shown.
    bool Visible() const { return !isHidden(); }

    void setAutoSize(bool on);
    void setStretch(bool on);
    void setTransparent(bool on);

    std::function<void()> OnClick;

    // Decodes the picture and makes it ready in the form it is drawn in, so that the first
    // frame showing it costs no more than any other.
    void prepareDrawing();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void pictureOrLayoutChanged();
    const QPixmap& drawable();

    TPicture picture_;
    QPixmap drawable_;  // the picture keyed and scaled as drawn; rebuilt only on change
    bool drawableValid_ = false;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
    bool pressed_ = false;
};

}  // namespace toolkit
