// The game window's design: every component with its place, size, stacking order and
// properties, the timers with their intervals, and the binding of events to handlers.
#include "Killer_KivotrinDesign.h"

#include <QFile>

#include "Fonts.h"
#include "IconFile.h"

using toolkit::TButton;
using toolkit::TImage;
using toolkit::TLabel;
using toolkit::TPicture;
using toolkit::TTimer;
using toolkit::TWave;

namespace {

constexpr QColor kBlue{0, 0, 255};
constexpr int kStoreTop = 430;  // store pictures sit below the client area, never shown

// Decoded when first drawn or looked at, or once the first frame is up, whichever is first.
TPicture embedded(const QString& file) {
    return TPicture::fromFile(":/assets/" + file, TPicture::Decode::OnFirstUse);
}

TImage* slot(TKiller_Kivotrin& f, const SlotRow& row) {
    auto* image = new TImage(&f, QStringLiteral("Kivo%1").arg(row.slot));
    image->setGeometry(row.left, row.top, kSlotWidth, kSlotHeight);
    image->setAutoSize(true);
    return image;
}

TImage* store(TKiller_Kivotrin& f, const QString& name) {
    auto* image = new TImage(&f, name);
    image->move(0, kStoreTop);
    image->setAutoSize(true);
    image->setPicture(embedded(name + ".bmp"));
    image->hide();
    return image;
}

TImage* figure(TKiller_Kivotrin& f, const QString& name, int top, bool visible) {
    auto* image = new TImage(&f, name);
    image->setGeometry(392, top, 201, 233);
    image->setStretch(true);
    image->setTransparent(true);
    image->setPicture(embedded(name + ".bmp"));
    image->setVisible(visible);
    return image;
}

TLabel* scoreLabel(TKiller_Kivotrin& f, const QString& name, int top, int width) {
    auto* label = new TLabel(&f, name);
    label->setGeometry(30, top, width, 27);
    label->setTransparent(true);
    label->setFont(sansFont(20));
    label->setFontColour(Qt::white);
    return label;
}

TTimer* timer(TKiller_Kivotrin& f, const QString& name, int interval) {
    auto* t = new TTimer(&f, f.timers(), name);
    t->setInterval(interval);
    return t;
}

void layOut(TKiller_Kivotrin& f) {
    f.setCaption(QStringLiteral("Убейте Кивотрин Дрымбасо!!!"));
    f.setClientSize(595, 423);
    f.setColour(kBlue);
    f.setFont(sansFont(11));
    f.setIcon(toolkit::iconFromFile(QStringLiteral(":/assets/MAINICON.ico")));

    // From the bottom of the stacking order to the top; where slots overlap, the later one
    // takes the click.
    const auto fromTheBottom = slotsFromTheBottom();
    for (int rank = 1; rank <= kSlotCount; ++rank) {
        const int k = fromTheBottom[static_cast<std::size_t>(rank - 1)];
        f.Kivo[k] = slot(f, slotRow(k));
        if (rank == kSlotsBelowStore) {
            for (int n = kShotFrameCount; n >= 1; --n) {
                f.Bax[n] = store(f, QStringLiteral("Bax%1").arg(n));
            }
            for (int n = 1; n <= kTargetFrameCount; ++n) {
                f.Image[n] = store(f, QStringLiteral("Image%1").arg(n));
            }
        }
    }

    f.BaxAll = new TImage(&f, QStringLiteral("BaxAll"));
    f.BaxAll->setGeometry(156, 293, 200, 130);
    f.BaxAll->setAutoSize(true);
    f.BaxAll->setPicture(embedded(QStringLiteral("Bax1.bmp")));  // its own copy of the gun at rest

    f.Label2 = scoreLabel(f, QStringLiteral("Label2"), 226, 347);
    f.Label1 = scoreLabel(f, QStringLiteral("Label1"), 200, 355);
    f.Zorp1 = figure(f, QStringLiteral("Zorp1"), 192, true);
    f.Zorp2 = figure(f, QStringLiteral("Zorp2"), 190, false);

    f.PauseButton = new TButton(&f, QStringLiteral("PauseButton"));
    f.PauseButton->setGeometry(2, 392, 153, 25);
    f.PauseButton->setCaption(QStringLiteral("Пауза"));

    // Timers, in the order in which simultaneous ticks run.
    for (const SlotRow& row : kSlotTable) {
        f.Timer[row.waitTimer] =
            timer(f, QStringLiteral("Timer%1").arg(row.waitTimer), row.waitPeriodMs);
        f.Timer[row.riseTimer] = timer(f, QStringLiteral("Timer%1").arg(row.riseTimer), 0);
        f.Timer[row.deathTimer] = timer(f, QStringLiteral("Timer%1").arg(row.deathTimer), 0);
    }
    f.TimerBax = timer(f, QStringLiteral("TimerBax"), 0);
    f.Timer_chet = timer(f, QStringLiteral("Timer_chet"), 1000);

    f.boom = new TWave(&f, QStringLiteral("boom"));
    QFile bang(QStringLiteral(":/assets/boom.wav"));
    if (bang.open(QIODevice::ReadOnly)) {
        f.boom->setSound(bang.readAll());
    }
}

// Slot k's handlers are bound to Timer(3k-2)Timer, Timer(3k-1)Timer, Timer(3k)Timer and
// Kivo(k)Click by the slot table.
void bind(TKiller_Kivotrin& f) {
    for (const SlotRow& row : kSlotTable) {
        const int k = row.slot;
        f.Timer[row.waitTimer]->OnTimer = [&f, k] { f.SlotWaitTimer(k); };
        f.Timer[row.riseTimer]->OnTimer = [&f, k] { f.SlotRiseTimer(k); };
        f.Timer[row.deathTimer]->OnTimer = [&f, k] { f.SlotDeathTimer(k); };
        f.Kivo[k]->OnClick = [&f, k] { f.KivoClick(k); };
    }
    f.TimerBax->OnTimer = [&f] { f.TimerBaxTimer(); };
    f.Timer_chet->OnTimer = [&f] { f.Timer_chetTimer(); };
    f.PauseButton->OnClick = [&f] { f.PauseButtonClick(); };
    f.OnCreate = [&f] { f.FormCreate(); };
}

}  // namespace

std::unique_ptr<TKiller_Kivotrin> createKiller_Kivotrin(toolkit::TimerService& timers,
                                                        toolkit::RandomSource& random) {
    auto form = std::make_unique<TKiller_Kivotrin>(timers, random);
    layOut(*form);
    bind(*form);
    form->Created();
    return form;
}
