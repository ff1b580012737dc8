/*
 * Paints one line of text for a label, over the label's colour unless it is transparent. The
 * caption and font are copies renewed in changed(), while colours and transparency are read from
 * the label at each paint, so a change to those needs only a repaint.
 */
#include "LabelWidget.h"

#include <QPainter>

#include "ControlPlace.h"
#include "EmbeddedFont.h"
#include "TLabel.h"
#include "WakePaint.h"

namespace toolkit::qt {

LabelWidget::LabelWidget(TLabel& label, QWidget* clientArea)
    : QWidget(clientArea),
      label_(label),
      caption_(QString::fromStdString(label.Caption())),
      font_(label.Font()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);  // the client area takes its clicks
    placeControl(*this, label);
}

void LabelWidget::changed(Change what) {
    switch (what) {
        case Change::Bounds:
            setGeometry(rectOf(label_));
            break;
        case Change::Visible:
            setVisible(label_.Visible());
            break;
        case Change::Caption:
            caption_ = QString::fromStdString(label_.Caption());
            WakePaint::update(*this);
            break;
        default:
            // Other kinds of change land here too; comparing first spares them another font
            // lookup.
            if (label_.Font() != font_) {
                font_ = label_.Font();
                setFont(qtFont(font_));
            }
            WakePaint::update(*this);
            break;
    }
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!label_.Transparent()) {
        const TColour c = label_.Colour();
        painter.fillRect(rect(), QColor(c.r, c.g, c.b));
    }
    const TColour f = label_.FontColour();
    painter.setPen(QColor(f.r, f.g, f.b));
    painter.setFont(font());
    // Line breaks in the caption are drawn as spaces, and text beyond the box is cut off.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

}  // namespace toolkit::qt
