#include "FormWindow.h"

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

#include "ButtonWidget.h"
#include "ClientArea.h"
#include "DrawnIconSizes.h"
#include "EmbeddedFont.h"
#include "IconFile.h"
#include "ImageWidget.h"
#include "LabelWidget.h"
#include "PictureSets.h"
#include "TForm.h"
#include "TWave.h"
#include "TitleBar.h"
#include "WaylandDecoration.h"
#include "X11Window.h"

namespace toolkit::qt {

namespace {

constexpr int kSettleMs = 100;
// At most this many undone resizes within the span.
constexpr int kUndoTries = 3;
constexpr qint64 kUndoSpanMs = 2000;
// How often and how long the frame of a newly mapped window is looked at.
constexpr int kFrameCheckMs = 50;
constexpr int kFrameChecks = 40;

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

FormWindow::FormWindow(TForm& form) : form_(form), client_(new ClientArea(form, this)) {
    setObjectName(QString::fromStdString(form.Name()));
    client_->setObjectName(QStringLiteral("ClientArea"));
    if (windowDrawsOwnTitleBar()) {
        titleBar_ = new TitleBar(this);
        client_->move(0, TitleBar::kHeight);
    }
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &FormWindow::keepClientSize);
    framed_.setInterval(kFrameCheckMs);
    connect(&framed_, &QTimer::timeout, this, &FormWindow::placeAgainForItsFrame);
}

void FormWindow::changed(Change what) {
    switch (what) {
        case Change::Caption:
            setCaption();
            break;
        case Change::Bounds:
            setClientSize(form_.ClientWidth(), form_.ClientHeight());
            break;
        default:
            setLook();
            break;
    }
}

std::unique_ptr<ControlPeer> FormWindow::createPeer(TImage& image) {
    return std::make_unique<ImageWidget>(image, client_);
}

std::unique_ptr<ControlPeer> FormWindow::createPeer(TLabel& label) {
    return std::make_unique<LabelWidget>(label, client_);
}

std::unique_ptr<ControlPeer> FormWindow::createPeer(TButton& button) {
    return std::make_unique<ButtonWidget>(button, client_);
}

void FormWindow::showWindow() {
    drawFirstFramePicturesAside();
    readyComponentsAfterFirstFrame();
    show();
}

void FormWindow::setCaption() {
    const QString caption = QString::fromStdString(form_.Caption());
    setWindowTitle(caption);
    if (onX11()) {
        setX11WmName(*this, caption);
    }
}

void FormWindow::setClientSize(int width, int height) {
    clientSize_ = QSize(width, height);
    client_->setFixedSize(clientSize_);
    resize(normalSize());
}

void FormWindow::setLook() {
    if (!coloured_ || form_.Colour() != colour_) {
        coloured_ = true;
        colour_ = form_.Colour();
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(colour_.r, colour_.g, colour_.b));
        setPalette(p);
        setAutoFillBackground(true);
    }
    if (form_.Font() != font_) {
        font_ = form_.Font();
        setFont(qtFont(font_));
        // Controls without a font of their own take the form's.
        for (const auto& component : form_.Components()) {
            if (const auto* control = dynamic_cast<const TControl*>(component.get());
                control != nullptr && control->peer() != nullptr) {
                control->peer()->changed(Change::Look);
            }
        }
    }
    if (form_.Icon() != icon_) {
        icon_ = form_.Icon();
        iconSet_ = 0;
        setIcon();
    }
}

// The icon file and, on a scaled screen, the same icon drawn for the sets up to the screen's,
// so that the window system picks the sizes it shows from pictures drawn for them. At scale 1
// the larger sets stay unread. Once the first frame is up, the sizes drawn in 32-bit colour
// for task bars and switchers join them.
void FormWindow::setIcon() {
    const int set = core::pictureSetFor(devicePixelRatioF());
    if (set == iconSet_) {
        return;
    }
    iconSet_ = set;
    QIcon icon;
    for (int n = 1; n <= set && !icon_.empty(); ++n) {
        addIconFile(icon, QStringLiteral(":/assets/") +
                              QString::fromStdString(core::pictureFileInSet(icon_, n)));
    }
    if (drawnIconSizes_ && !icon_.empty()) {
        icon = withDrawnSizes(icon, QStringLiteral(":/assets/") + QString::fromStdString(icon_));
    }
    setWindowIcon(icon);
}

void FormWindow::addDrawnIconSizes() {
    drawnIconSizes_ = true;
    iconSet_ = 0;
    setIcon();
}

void FormWindow::drawFirstFramePicturesAside() {
    for (ImageWidget* image : client_->findChildren<ImageWidget*>()) {
        if (!image->isHidden()) {
            image->startDrawingAside();
        }
    }
}

// One component a pass of the event loop, the sound output last: the window system's
// events (a compositor's configure, a click) are answered between them.
void FormWindow::readyComponents() {
    std::vector<std::function<void()>> steps;
    for (ImageWidget* image : client_->findChildren<ImageWidget*>()) {
        steps.push_back([image = QPointer<ImageWidget>(image)] {
            if (image) {
                image->prepareDrawing();
            }
        });
    }
    steps.push_back([this] { addDrawnIconSizes(); });
#ifdef __GLIBC__
    // Decoding, keying and scaling leave freed copies in the middle of the heap; hand their
    // pages back.
    steps.push_back([] { malloc_trim(0); });
#endif
    // The sounds live as long as the form, and so longer than this window's steps.
    for (const auto& component : form_.Components()) {
        if (auto* wave = dynamic_cast<TWave*>(component.get())) {
            steps.push_back([wave] { wave->openOutput(); });
        }
    }
    readySteps_ = std::move(steps);
    readyNextStep_ = 0;
    readyNext();
}

void FormWindow::readyNext() {
    if (readyNextStep_ >= readySteps_.size()) {
        readySteps_.clear();
        return;
    }
    readySteps_[readyNextStep_++]();
    QTimer::singleShot(0, this, &FormWindow::readyNext);
}

// The window's own paint comes first in a frame; the timer's zero wait runs once the whole
// frame has been painted and flushed.
void FormWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (readyAfterFirstFrame_) {
        readyAfterFirstFrame_ = false;
        QTimer::singleShot(0, this, &FormWindow::readyComponents);
    }
}

// The native window exists here and is not yet mapped: the moment to tell an X window
// manager what Qt does not, and to place the window where its frame will be.
void FormWindow::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        if (onX11()) {
            setX11WmName(*this, windowTitle());
        }
        centreOnScreen();
        if (onX11()) {
            framedChecks_ = 0;
            framed_.start();
        }
    }
    QWidget::showEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!clientSize_.isEmpty()) {
        settle_.start();
    }
}

void FormWindow::changeEvent(QEvent* event) {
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

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
        setIcon();
    }
    return QWidget::event(event);
}

// A window that is neither maximised, full screen nor minimised has its client size. A window
// system that keeps giving another size (a tiling one, say) has it after a few tries, so that
// the two never take turns for ever.
void FormWindow::keepClientSize() {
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

QSize FormWindow::normalSize() const {
    return titleBar_ != nullptr ? clientSize_ + QSize(0, TitleBar::kHeight) : clientSize_;
}

// The whole framed window centred on the screen's available area; where it does not fit, its
// frame's top-left at the area's top-left, so that the title bar stays on the screen.
void FormWindow::centreOnScreen() {
    const QScreen* s = screen();
    if (s == nullptr) {
        return;
    }
    const QMargins device = onX11() ? x11FrameExtents(*this) : QMargins();
    const QMargins frame = logical(device, devicePixelRatioF());
    const QRect area = s->availableGeometry();
    const QSize outer = size().grownBy(frame);
    const int x = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    const int y = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    placedAt_ = QPoint(x + frame.left(), y + frame.top());
    placedFrame_ = device;
    setGeometry(QRect(placedAt_, size()));
}

// A window manager that said nothing of its frame before the window was mapped (fluxbox) puts
// the frame where the window was to be: once it has said, the window is centred again for that
// frame, unless the user or the window manager has moved it meanwhile.
void FormWindow::placeAgainForItsFrame() {
    QMargins frame;
    if (++framedChecks_ >= kFrameChecks || (windowState() & ~Qt::WindowActive) != 0 ||
        geometry().topLeft() != placedAt_) {
        framed_.stop();
        return;
    }
    if (!x11FrameExtentsSet(*this, &frame)) {
        return;
    }
    framed_.stop();
    if (frame != placedFrame_) {
        centreOnScreen();
    }
}

}  // namespace toolkit::qt

namespace toolkit::frontend {

std::unique_ptr<FormPeer> createFormPeer(TForm& form) {
    return std::make_unique<qt::FormWindow>(form);
}

}  // namespace toolkit::frontend
