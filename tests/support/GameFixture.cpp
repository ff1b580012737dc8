#include "GameFixture.h"

#include <QHash>
#include <QTest>

#include "TImage.h"
#include "TLabel.h"
#include "TTimer.h"

namespace {

template <typename T>
T& find(const TKiller_Kivotrin& form, const QString& name) {
    auto* found = form.findChild<T*>(name);
    if (found == nullptr) {
        qFatal("the window has no component %s of the expected kind", qPrintable(name));
    }
    return *found;
}

QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage generatedPicture(const QString& name) {
    static QHash<QString, QImage> loaded;
    auto it = loaded.find(name);
    if (it == loaded.end()) {
        const QImage file(QStringLiteral(GENERATED_ASSETS "/%1.bmp").arg(name));
        if (file.isNull()) {
            qFatal("the asset generator wrote no picture %s", qPrintable(name));
        }
        it = loaded.insert(name, rgb(file));
    }
    return *it;
}

GameFixture::GameFixture() {
    form_ = createKiller_Kivotrin(timers_, random_);
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) {
        qFatal("the game window was never shown");
    }
}

GameFixture::~GameFixture() {
    form_.reset();
}

toolkit::TImage& GameFixture::image(const QString& name) const {
    return find<toolkit::TImage>(*form_, name);
}

toolkit::TTimer& GameFixture::timer(const QString& name) const {
    return find<toolkit::TTimer>(*form_, name);
}

toolkit::TLabel& GameFixture::label(const QString& name) const {
    return find<toolkit::TLabel>(*form_, name);
}

void GameFixture::click(QPoint at) {
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, at);
}

void GameFixture::doubleClick(QPoint at) {
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, at);
}

void GameFixture::clickSlot(int k) {
    // The middle of the slot's box, where no other slot overlaps it.
    click(facts::component(facts::slot(k).picture).box.center());
}

void GameFixture::clickPause() {
    click(facts::component(QStringLiteral("PauseButton")).box.center());
}

QString GameFixture::pictureShown(const QString& component) const {
    const auto& picture = image(component).Picture();
    if (picture.isEmpty()) {
        return {};
    }
    const QImage shown = rgb(picture.pixmap().toImage());
    const bool shot = component == QLatin1String("BaxAll");
    const int count = shot ? facts::kShotTicks : 18;
    for (int n = 1; n <= count; ++n) {
        const QString name = (shot ? QStringLiteral("Bax%1") : QStringLiteral("Image%1")).arg(n);
        if (shown == generatedPicture(name)) {
            return name;
        }
    }
    return {};
}

int GameFixture::frameShown(int k) const {
    const QString name = pictureShown(facts::slot(k).picture);
    return name.isEmpty() ? 0 : name.mid(5).toInt();
}

int GameFixture::shotFrameShown() const {
    const QString name = pictureShown(QStringLiteral("BaxAll"));
    return name.isEmpty() ? 0 : name.mid(3).toInt();
}

void GameFixture::startRise(int k) {
    const auto& wait = timer(facts::slot(k).waitTimer);
    if (!wait.isTicking()) {
        qFatal("slot %d is not waiting", k);
    }
    random_.plan(wait.dueAt(), facts::slot(k).triggerNumber);
    timers_.advance(wait.dueAt() - timers_.now());
}

void GameFixture::riseTo(int k, int step) {
    startRise(k);
    advance(step * facts::kStepMs);
    if (state().SlotFrame[k] != step) {
        qFatal("slot %d reached step %d, not %d", k, state().SlotFrame[k], step);
    }
}

QImage GameFixture::screen() {
    return rgb(form_->grab().toImage());
}
