/*
 * Draws a window's title bar and turns mouse events into window actions. Painting and hit testing
 * both take button positions from buttonRect, so they agree. A left press records either a button
 * or a possible drag; moving far enough hands the drag to the window system, and a release over
 * the same button acts. An event filter on the window keeps the bar's width and drawing up to
 * date.
 */
#include "TitleBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace toolkit {

namespace {

constexpr int kButtonWidth = 42;
constexpr int kCaptionIndent = 10;
constexpr int kIconIndent = 8;
constexpr int kIconSide = 16;
constexpr int kCaptionPixels = 14;
constexpr int kGlyph = 10;  // the side of a button's drawing
const QColor kBar(0x3a, 0x3a, 0x3a);
const QColor kHover(0x55, 0x55, 0x55);
const QColor kPress(0x6a, 0x6a, 0x6a);
const QColor kCloseHover(0xc4, 0x2b, 0x1c);
const QColor kInk(0xf0, 0xf0, 0xf0);

}  // namespace

TitleBar::TitleBar(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("TitleBar"));
    // Without tracking, moves arrive only while a mouse button is held, and hovering would go
    // unseen.
    setMouseTracking(true);
    // paintEvent fills the whole bar, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, window->width(), kHeight);
    window->installEventFilter(this);
}

// Buttons are counted from the right edge: in a bar 400 pixels wide, Close starts at 358, Maximise
// at 316 and Minimise at 274. None gives an empty rectangle, which contains no point.
QRect TitleBar::buttonRect(Button button) const {
    int fromRight = 0;
    switch (button) {
        case Button::Close:
            fromRight = 1;
            break;
        case Button::Maximise:
            fromRight = 2;
            break;
        case Button::Minimise:
            fromRight = 3;
            break;
        case Button::None:
            return {};
    }
    return {width() - fromRight * kButtonWidth, 0, kButtonWidth, kHeight};
}

TitleBar::Button TitleBar::buttonAt(QPoint at) const {
    for (const Button b : {Button::Minimise, Button::Maximise, Button::Close}) {
        if (buttonRect(b).contains(at)) {
            return b;
        }
    }
    return Button::None;
}

// The bar spans its window and shows the window's caption and whether it is maximised.
bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        switch (event->type()) {
            case QEvent::Resize:
                setGeometry(0, 0, parentWidget()->width(), kHeight);
                break;
            case QEvent::WindowTitleChange:
            case QEvent::WindowIconChange:
            case QEvent::WindowStateChange:
                update();
                break;
            default:
                break;
        }
    }
    // The events are only observed here; the window still handles them itself.
    return QWidget::eventFilter(watched, event);
}

void TitleBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), kBar);
    QFont caption = font();
    caption.setPixelSize(kCaptionPixels);
    painter.setFont(caption);
    painter.setPen(kInk);
    // The window's icon at the left end, as window managers draw it in their title bars.
    int captionLeft = kCaptionIndent;
    const QIcon icon = window()->windowIcon();
    if (!icon.isNull()) {
        const QRect iconRoom(kIconIndent, (kHeight - kIconSide) / 2, kIconSide, kIconSide);
        icon.paint(&painter, iconRoom);
        // QRect's right() is the last pixel inside, here 8 + 16 - 1 = 23, so the caption starts at
        // 23 + 1 + 8 = 32.
        captionLeft = iconRoom.right() + 1 + kIconIndent;
    }
    // The caption stops 10 pixels short of Minimise: in a bar 400 pixels wide with an icon, the
    // room is 274 - 10 - 32 = 232 pixels, and longer text is elided.
    const QRect room(captionLeft, 0,
                     buttonRect(Button::Minimise).left() - kCaptionIndent - captionLeft, kHeight);
    painter.drawText(
        room, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(caption).elidedText(window()->windowTitle(), Qt::ElideRight, room.width()));
    for (const Button b : {Button::Minimise, Button::Maximise, Button::Close}) {
        paintButton(painter, b);
    }
}

void TitleBar::paintButton(QPainter& painter, Button button) const {
    const QRect area = buttonRect(button);
    // The pressed look shows only while the pointer is over the pressed button, where a release
    // would act. While one button is held, no other lights up.
    if (button == pressed_ && button == hovered_) {
        painter.fillRect(area, button == Button::Close ? kCloseHover.darker(120) : kPress);
    } else if (button == hovered_ && pressed_ == Button::None) {
        painter.fillRect(area, button == Button::Close ? kCloseHover : kHover);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1.0));
    painter.setBrush(Qt::NoBrush);
    // The half pixel puts the one-pixel lines on pixel centres, so antialiasing does not smear the
    // straight ones over two rows or columns.
    const QRectF glyph(area.center().x() - kGlyph / 2.0 + 0.5,
                       area.center().y() - kGlyph / 2.0 + 0.5, kGlyph, kGlyph);
    switch (button) {
        case Button::Minimise:
            painter.drawLine(QPointF(glyph.left(), glyph.center().y()),
                             QPointF(glyph.right(), glyph.center().y()));
            break;
        case Button::Maximise:
            if (window()->isMaximized()) {
                // Restore: two overlapping squares.
                const QRectF front = glyph.adjusted(0, 2, -2, 0);
                // The path traces only the part of the back square that the front one, 8 by 8,
                // leaves showing: above it and to its right.
                QPainterPath back;
                back.moveTo(front.left() + 2, front.top());
                back.lineTo(front.left() + 2, glyph.top());
                back.lineTo(glyph.right(), glyph.top());
                back.lineTo(glyph.right(), front.bottom() - 2);
                back.lineTo(front.right(), front.bottom() - 2);
                painter.drawPath(back);
                painter.drawRect(front);
            } else {
                painter.drawRect(glyph);
            }
            break;
        case Button::Close:
            painter.drawLine(glyph.topLeft(), glyph.bottomRight());
            painter.drawLine(glyph.topRight(), glyph.bottomLeft());
            break;
        case Button::None:
            break;
    }
    painter.restore();
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pressed_ = buttonAt(event->position().toPoint());
    dragging_ = pressed_ == Button::None;
    dragFrom_ = event->position().toPoint();
    update();
}

// The move starts once the pointer has gone a little way, so that a double click is not
// taken for the start of a move.
void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (dragging_ && (event->buttons() & Qt::LeftButton) &&
        (at - dragFrom_).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the move is handed over, so that one press starts at most one move.
        dragging_ = false;
        if (QWindow* handle = window()->windowHandle()) {
            handle->startSystemMove();
        }
    }
    hover(at);
}

void TitleBar::hover(QPoint at) {
    const Button now = buttonAt(at);
    if (now != hovered_) {
        hovered_ = now;
        update();
    }
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The button is kept in a local and the state cleared first, so the bar is already at rest
    // when press acts on the window.
    const Button was = pressed_;
    pressed_ = Button::None;
    dragging_ = false;
    update();
    if (was != Button::None && buttonAt(event->position().toPoint()) == was) {
        press(was);
    }
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends the second press of a double click here instead of to mousePressEvent, so the
    // release that follows finds no pressed button and does nothing more.
    if (event->button() == Qt::LeftButton &&
        buttonAt(event->position().toPoint()) == Button::None) {
        dragging_ = false;
        toggleMaximised();
    }
}

void TitleBar::leaveEvent(QEvent* /*event*/) {
    // No hover moves arrive once the pointer is outside, so the highlight has to be cleared here.
    hovered_ = Button::None;
    update();
}

void TitleBar::press(Button button) {
    switch (button) {
        case Button::Minimise:
            window()->showMinimized();
            break;
        case Button::Maximise:
            toggleMaximised();
            break;
        case Button::Close:
            window()->close();
            break;
        case Button::None:
            break;
    }
}

void TitleBar::toggleMaximised() {
    if (window()->isMaximized()) {
        window()->showNormal();
    } else {
        window()->showMaximized();
    }
}

}  // namespace toolkit
