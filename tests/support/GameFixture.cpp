/*
 * Runs the game window for tests on a manual clock and a scripted random source, sends it mouse
 * and key events, and reads back what it shows. Pictures are identified by pixels: the shown image
 * is compared with the generated files, and the name found is kept in known_ under the pixmap's
 * cache key. The frame numbers are then parsed from those names. startRise plans a draw for the
 * moment a slot's wait timer is due and moves the clock there, and riseTo builds on it. A failed
 * lookup or a broken precondition ends the program through qFatal.
 */
#include "GameFixture.h"

#include <QTest>

#include <string>

#include "QtFrontEnd.h"
#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "TTimer.h"

namespace {

template <typename T>
T& find(const TKiller_Kivotrin& form, std::string_view name) {
    // qFatal does not return, so the dereference at the end is never reached with a null pointer.
    auto* found = form.find<T>(name);
    if (found == nullptr) {
        qFatal("the window has no component %s of the expected kind", std::string(name).c_str());
    }
    return *found;
}

// QImage equality needs equal formats, and generatedPicture returns RGB32, so a shown image is
// converted before it is compared.
QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QString shownCaption(const toolkit::TLabel& label) {
    return toolkit::qt::widget(label).caption();
}

QString shownCaption(const toolkit::TButton& button) {
    return toolkit::qt::widget(button).text();
}

namespace {

// The generated file of those named whose pixels the image shows, or an empty string.
QString matchingFile(const QImage& shown, const QString& prefix, int count) {
    // Files are numbered from 1 and the first match wins: if two files had the same pixels, the
    // lower number would be reported.
    for (int n = 1; n <= count; ++n) {
        const QString name = prefix + QString::number(n);
        if (shown == generatedPicture(name)) {
            return name;
        }
    }
    return {};
}

QString fileShown(const toolkit::TPicture& picture, bool shot) {
    const QImage shown = rgb(toolkit::qt::pixmap(picture).toImage());
    return shot ? matchingFile(shown, QStringLiteral("Bax"), facts::kShotTicks)
                : matchingFile(shown, QStringLiteral("Image"), 18);
}

}  // namespace

GameFixture::GameFixture(DrawTape tape) : random_(timers_, std::move(tape)) {
    // timers_ and random_ are declared before form_, so both exist by the time the form is given
    // them.
    form_ = createKiller_Kivotrin(timers_, random_);
    QWidget& shown = window();
    shown.show();
    shown.activateWindow();
    if (!QTest::qWaitForWindowActive(&shown)) {
        qFatal("the game window was never shown and activated");
    }
    // Names the pictures present at the start, so that later copies with the same cache key need
    // no comparison.
    for (const facts::Component& c : facts::components()) {
        if (c.kind == facts::Kind::Picture) {
            const auto& picture = image(c.name).Picture();
            if (!picture.isEmpty()) {
                const QString name = QString::fromLatin1(c.name);
                known_.insert(toolkit::qt::pixmap(picture).cacheKey(),
                              fileShown(picture, name.startsWith(QLatin1String("Bax"))));
            }
        }
    }
}

GameFixture::~GameFixture() {
    form_.reset();  // its timers go before the service
}

toolkit::TImage& GameFixture::image(std::string_view name) const {
    return find<toolkit::TImage>(*form_, name);
}

toolkit::TTimer& GameFixture::timer(std::string_view name) const {
    return find<toolkit::TTimer>(*form_, name);
}

toolkit::TLabel& GameFixture::label(std::string_view name) const {
    return find<toolkit::TLabel>(*form_, name);
}

void GameFixture::click(QPoint at) {
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, at);
}

void GameFixture::doubleClick(QPoint at) {
    QTest::mouseDClick(window().windowHandle(), Qt::LeftButton, {}, at);
}

void GameFixture::clickSlot(int k) {
    // The middle of the slot's box, where no other slot overlaps it.
    click(facts::component(facts::slot(k).picture).box.center());
}

void GameFixture::pressSpace() {
    QTest::keyClick(window().windowHandle(), Qt::Key_Space);
}

void GameFixture::clickPause() {
    click(facts::component(QStringLiteral("PauseButton")).box.center());
}

QString GameFixture::pictureShown(std::string_view component) const {
    return pictureShown(image(component));
}

QString GameFixture::pictureShown(const toolkit::TImage& component) const {
    const auto& picture = component.Picture();
    if (picture.isEmpty()) {
        return {};
    }
    const qint64 key = toolkit::qt::pixmap(picture).cacheKey();
    // An empty name is stored like any other, so a picture that matched no file is not compared
    // again under the same key.
    if (auto it = known_.find(key); it != known_.end()) {
        return *it;
    }
    const QString name = fileShown(picture, component.Name().starts_with("Bax"));
    known_.insert(key, name);
    return name;
}

int GameFixture::frameShown(int k) const {
    const QString name = pictureShown(facts::slot(k).picture);
    // Dropping the five letters of "Image12" leaves 12. 0 can stand for no match because the file
    // numbers start at 1.
    return name.isEmpty() ? 0 : name.mid(5).toInt();
}

int GameFixture::shotFrameShown() const {
    const QString name = pictureShown(std::string_view("BaxAll"));
    return name.isEmpty() ? 0 : name.mid(3).toInt();
}

void GameFixture::startRise(int k) {
    const auto& wait = timer(facts::slot(k).waitTimer);
    if (!wait.isTicking()) {
        qFatal("slot %d is not waiting", k);
    }
    // A planned number is matched by the exact clock time of the draw, so it is filed under the
    // due time before the clock moves there.
    random_.plan(wait.dueAt(), facts::slot(k).triggerNumber);
    timers_.advance(wait.dueAt() - timers_.now());
}

void GameFixture::riseTo(int k, int step) {
    startRise(k);
    // Step 8 needs eight times kStepMs after the tick that started the rise; the check then stops
    // a test whose slot ended up on another step.
    advance(step * facts::kStepMs);
    if (state().SlotFrame[k] != step) {
        qFatal("slot %d reached step %d, not %d", k, state().SlotFrame[k], step);
    }
}

QImage GameFixture::screen() {
    return rgb(window().grab().toImage());
}

QWidget& GameFixture::window() const {
    return toolkit::qt::widget(*form_);
}

QWidget& GameFixture::widget(std::string_view component) const {
    auto* control = form_->find<toolkit::TControl>(component);
    if (control == nullptr) {
        qFatal("the window has no control %s", std::string(component).c_str());
    }
    return toolkit::qt::widget(*control);
}
