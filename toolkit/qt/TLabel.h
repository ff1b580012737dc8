#pragma once

#include <QColor>
#include <QWidget>

namespace toolkit {

// A line of text in a fixed box, drawn from the top-left corner; text longer than the box is
// cut off at its right edge. A transparent label draws no background of its own.
class TLabel : public QWidget {
    Q_OBJECT
  public:
    TLabel(QWidget* owner, const QString& name);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);

    void setTransparent(bool on);
    void setFontColour(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    QColor fontColour_ = Qt::black;
    QColor colour_ = Qt::lightGray;  // the background, drawn only when not transparent
    bool transparent_ = false;
};

}  // namespace toolkit
