#include "TForm.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "TImage.h"
#include "TWave.h"
#include "TitleBar.h"
#include "WaylandDecoration.h"
#include "X11Window.h"

namespace toolkit {

namespace {

constexpr int kSettleMs = 100;
// At most this many undone resizes within the span.
constexpr int kUndoTries = 3;
constexpr qint64 kUndoSpanMs = 2000;

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Margins in device pixels as logical pixels of the window, rounded up so that the frame is
// never taken for smaller than it is.
QMargins logical(const QMargins& device, qreal ratio) {
    const auto up = [ratio](int v) { return static_cast<int>(std::ceil(v / ratio)); };
    return {up(device.left()), up(device.top()), up(device.right()), up(device.bottom())};
}

}  // namespace

TForm::TForm(TimerService& timers, const QString& name)
    : timers_(timers), client_(new QWidget(this)) {
    setObjectName(name);
    client_->setObjectName(QStringLiteral("ClientArea"));
    if (windowDrawsOwnTitleBar()) {
        titleBar_ = new TitleBar(this);
        client_->move(0, TitleBar::kHeight);
    }
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &TForm::keepClientSize);
}

QWidget* TForm::placeFor(QWidget* owner) {
    auto* form = qobject_cast<TForm*>(owner);
    return form != nullptr ? form->client_ : owner;
}

void TForm::setCaption(const QString& caption) {
    setWindowTitle(caption);
    if (onX11()) {
        setX11WmName(*this, caption);
    }
}

void TForm::setClientSize(int width, int height) {
    clientSize_ = QSize(width, height);
    client_->setFixedSize(clientSize_);
    resize(normalSize());
}

void TForm::setColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::Created() {
    if (OnCreate) {
        OnCreate();
    }
}

// The native window exists here and is not yet mapped: the moment to tell an X window
// manager what Qt does not, and to place the window where its frame will be.
// One component a pass of the event loop, the sound output last: the window system's
// events (a compositor's configure, a click) are answered between them.
void TForm::readyComponents() {
    std::vector<std::function<void()>> steps;
    for (TImage* image : findChildren<TImage*>()) {
        steps.push_back([image = QPointer<TImage>(image)] {
            if (image) {
                image->prepareDrawing();
            }
        });
    }
#ifdef __GLIBC__
    // Decoding, keying and scaling leave freed copies in the middle of the heap; hand their
    // pages back.
    steps.push_back([] { malloc_trim(0); });
#endif
    for (TWave* wave : findChildren<TWave*>()) {
        steps.push_back([wave = QPointer<TWave>(wave)] {
            if (wave) {
                wave->openOutput();
            }
        });
    }
    readySteps_ = std::move(steps);
    readyNextStep_ = 0;
    readyNext();
}

void TForm::readyNext() {
    if (readyNextStep_ >= readySteps_.size()) {
        readySteps_.clear();
        return;
    }
    readySteps_[readyNextStep_++]();
    QTimer::singleShot(0, this, &TForm::readyNext);
}

// The window's own paint comes first in a frame; the timer's zero wait runs once the whole
// frame has been painted and flushed.
void TForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (readyAfterFirstFrame_) {
        readyAfterFirstFrame_ = false;
        QTimer::singleShot(0, this, &TForm::readyComponents);
    }
}

void TForm::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        if (onX11()) {
            setX11WmName(*this, windowTitle());
        }
        centreOnScreen();
    }
    QWidget::showEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!clientSize_.isEmpty()) {
        settle_.start();
    }
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    // Full screen shows no title bar: the client area takes the window's top-left.
    if (titleBar_ != nullptr) {
        const bool full = (windowState() & Qt::WindowFullScreen) != 0;
        titleBar_->setVisible(!full);
        client_->move(0, full ? 0 : TitleBar::kHeight);
    }
    if (!clientSize_.isEmpty()) {
        settle_.start();
    }
}

// A window that is neither maximised, full screen nor minimised has its client size. A window
// system that keeps giving another size (a tiling one, say) has it after a few tries, so that
// the two never take turns for ever.
void TForm::keepClientSize() {
    const bool free =
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) == 0;
    if (!free || size() == normalSize()) {
        return;
    }
    if (!undoing_.isValid() || undoing_.elapsed() > kUndoSpanMs) {
        undoing_.start();
        undone_ = 0;
    }
    if (undone_ < kUndoTries) {
        ++undone_;
        resize(normalSize());
    }
}

QSize TForm::normalSize() const {
    return titleBar_ != nullptr ? clientSize_ + QSize(0, TitleBar::kHeight) : clientSize_;
}

// The whole framed window centred on the screen's available area; where it does not fit, its
// frame's top-left at the area's top-left, so that the title bar stays on the screen.
void TForm::centreOnScreen() {
    const QScreen* s = screen();
    if (s == nullptr) {
        return;
    }
    const QMargins frame =
        onX11() ? logical(x11FrameExtents(*this), devicePixelRatioF()) : QMargins();
    const QRect area = s->availableGeometry();
    const QSize outer = size().grownBy(frame);
    const int x = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    const int y = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    setGeometry(QRect(QPoint(x + frame.left(), y + frame.top()), size()));
}

}  // namespace toolkit
