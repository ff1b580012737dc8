#include "GameFixture.h"

#include <QTest>

GameFixture::GameFixture() {
    form_ = createKiller_Kivotrin(timers_, random_);
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) {
        qFatal("the game window was never shown");
    }
    baxAtStart_ = form_->BaxAll->Picture();
}

GameFixture::~GameFixture() {
    form_.reset();
}

void GameFixture::click(QPoint at) {
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, at);
}

void GameFixture::doubleClick(QPoint at) {
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, at);
}

void GameFixture::clickSlot(int k) {
    click(form_->Kivo[k]->geometry().center());
}

void GameFixture::clickPause() {
    click(form_->PauseButton->geometry().center());
}

int GameFixture::frameShown(int k) const {
    for (int n = 1; n <= 18; ++n) {
        if (form_->Kivo[k]->Picture().sameAs(form_->Image[n]->Picture())) {
            return n;
        }
    }
    return 0;
}

int GameFixture::shotFrameShown() const {
    const auto& shown = form_->BaxAll->Picture();
    if (shown.sameAs(baxAtStart_)) {
        return 1;
    }
    for (int n = 1; n <= 10; ++n) {
        if (shown.sameAs(form_->Bax[n]->Picture())) {
            return n;
        }
    }
    return 0;
}

void GameFixture::startRise(int k) {
    const auto& wait = *form_->Timer[slotRow(k).waitTimer];
    if (!wait.isTicking()) {
        qFatal("slot %d is not waiting", k);
    }
    random_.plan(wait.dueAt(), slotRow(k).triggerNumber);
    timers_.advance(wait.dueAt() - timers_.now());
}

void GameFixture::riseTo(int k, int step) {
    startRise(k);
    advance(step * kStepPeriodMs);
    if (state().SlotFrame[k] != step) {
        qFatal("slot %d reached step %d, not %d", k, state().SlotFrame[k], step);
    }
}
