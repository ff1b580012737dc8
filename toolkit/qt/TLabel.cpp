/*
 * Paints one line of text in the widget's box. Each setter stores its value and asks for a
 * repaint, which fills the background first and then draws the text.
 */
#include "TLabel.h"

#include "TForm.h"

#include <QPainter>

namespace toolkit {

// The caption starts as the component's name, so that shows until another is set.
TLabel::TLabel(QWidget* owner, const QString& name)
    : QWidget(TForm::placeFor(owner)), caption_(name) {
    setObjectName(name);
}

void TLabel::setCaption(const QString& caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    update();
}

void TLabel::setTransparent(bool on) {
    transparent_ = on;
    update();
}

void TLabel::setFontColour(const QColor& colour) {
    fontColour_ = colour;
    update();
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!transparent_) {
        painter.fillRect(rect(), colour_);
    }
    painter.setPen(fontColour_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

}  // namespace toolkit
