// The game window's design: every component with its place, size, stacking order and
// properties, the timers with their intervals, and the binding of events to handlers.
#include "Killer_KivotrinDesign.h"

#include <string>

#include "FrontEnd.h"
#include "Fonts.h"

using toolkit::TButton;
using toolkit::TImage;
using toolkit::TLabel;
using toolkit::TPicture;
using toolkit::TTimer;
using toolkit::TWave;

namespace {

constexpr int kStoreTop = 430;  // store pictures sit below the client area, never shown

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

TPicture embedded(const std::string& name) {
    return TPicture::fromFile(name + ".bmp");
}

// Sets up one slot's image from its table row, without a picture. The component's name carries the
// slot number: slot 3 is "Kivo3".
TImage* slot(TKiller_Kivotrin& f, const SlotRow& row) {
    auto* image = f.add<TImage>(numbered("Kivo", row.slot));
    image->setBounds(row.left, row.top, kSlotWidth, kSlotHeight);
    image->setAutoSize(true);
    return image;
}

// Makes a hidden image that only holds a picture. The component's name is also the file's: "Bax2"
// loads Bax2.bmp, so renaming one means renaming the other.
TImage* store(TKiller_Kivotrin& f, const std::string& name) {
    auto* image = f.add<TImage>(name);
    image->move(0, kStoreTop);
    image->setAutoSize(true);
    image->setPicture(embedded(name));
    image->hide();
    return image;
}

// Both figures share the same left edge and size and differ only in top and visibility; the
// picture is stretched to the 201 by 233 box.
TImage* figure(TKiller_Kivotrin& f, const std::string& name, int top, bool visible) {
    auto* image = f.add<TImage>(name);
    image->setBounds(392, top, 201, 233);
    image->setStretch(true);
    image->setTransparent(true);
    image->setPicture(embedded(name));
    image->setVisible(visible);
    return image;
}

TLabel* scoreLabel(TKiller_Kivotrin& f, const std::string& name, int top, int width) {
    auto* label = f.add<TLabel>(name);
    label->setBounds(30, top, width, 27);
    label->setTransparent(true);
    label->setFont(sansFont(20));
    label->setFontColour(toolkit::clWhite);
    return label;
}

TTimer* timer(TKiller_Kivotrin& f, const std::string& name, int interval) {
    auto* t = f.add<TTimer>(name);
    t->setInterval(interval);
    return t;
}

// The order of the add calls is part of the design: it sets which component lies on top and which
// of several simultaneous ticks runs first. Moving a block here changes behaviour, not just
// layout.
void layOut(TKiller_Kivotrin& f) {
    f.setCaption("Убейте Кивотрин Дрымбасо!!!");
    f.setClientSize(595, 423);
    f.setColour(toolkit::clBlue);
    f.setFont(sansFont(11));
    f.setIcon("MAINICON.ico");

    // From the bottom of the stacking order to the top; where slots overlap, the later one
    // takes the click.
    const auto fromTheBottom = slotsFromTheBottom();
    for (int rank = 1; rank <= kSlotCount; ++rank) {
        // Ranks count from 1 and the array from 0, hence the - 1. The result k is a slot number,
        // so Kivo is indexed by slot and not by stacking rank.
        const int k = fromTheBottom[static_cast<std::size_t>(rank - 1)];
        f.Kivo[k] = slot(f, slotRow(k));
        // The store pictures go in once, right after this many slots, which puts them above those
        // slots and below the rest. The Bax frames are added from the last to the first, the Image
        // frames from the first to the last.
        if (rank == kSlotsBelowStore) {
            for (int n = kShotFrameCount; n >= 1; --n) {
                f.Bax[n] = store(f, numbered("Bax", n));
            }
            for (int n = 1; n <= kTargetFrameCount; ++n) {
                f.Image[n] = store(f, numbered("Image", n));
            }
        }
    }

    f.BaxAll = f.add<TImage>("BaxAll");
    f.BaxAll->setBounds(156, 293, 200, 130);
    f.BaxAll->setAutoSize(true);
    f.BaxAll->setPicture(embedded("Bax1"));  // its own copy of the gun at rest

    // Label1 covers rows 200 to 226 and Label2 starts at 226, so they share one row, where Label1,
    // added later, lies on top.
    f.Label2 = scoreLabel(f, "Label2", 226, 347);
    f.Label1 = scoreLabel(f, "Label1", 200, 355);
    f.Zorp1 = figure(f, "Zorp1", 192, true);
    // Added after Zorp1, which it almost covers, and hidden at first, so only Zorp1 shows when the
    // window opens.
    f.Zorp2 = figure(f, "Zorp2", 190, false);

    f.PauseButton = f.add<TButton>("PauseButton");
    f.PauseButton->setBounds(2, 392, 153, 25);
    f.PauseButton->setCaption("Пауза");

    // Timers, in the order in which simultaneous ticks run.
    for (const SlotRow& row : kSlotTable) {
        // Each slot adds its wait, rise and death timers together, so at a shared moment one
        // slot's timers run before the next row's. TimerBax and Timer_chet follow all of them.
        f.Timer[row.waitTimer] = timer(f, numbered("Timer", row.waitTimer), row.waitPeriodMs);
        f.Timer[row.riseTimer] = timer(f, numbered("Timer", row.riseTimer), 0);
        f.Timer[row.deathTimer] = timer(f, numbered("Timer", row.deathTimer), 0);
    }
    f.TimerBax = timer(f, "TimerBax", 0);
    f.Timer_chet = timer(f, "Timer_chet", 1000);

    f.boom = f.add<TWave>("boom");
    f.boom->setSound(toolkit::frontend::embeddedFile("boom.wav"));
}

// Slot k's handlers are bound to Timer(3k-2)Timer, Timer(3k-1)Timer, Timer(3k)Timer and
// Kivo(k)Click by the slot table.
void bind(TKiller_Kivotrin& f) {
    for (const SlotRow& row : kSlotTable) {
        // The handlers take k by copy, as it ends with each round of the loop, but the form by
        // reference: the form must not be moved or destroyed while a handler can still run.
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

// Builds the form in a fixed order: components first, then their handlers, then Created(), so that
// whatever Created() sets off finds every component in place and OnCreate already bound. The
// caller owns the form.
std::unique_ptr<TKiller_Kivotrin> createKiller_Kivotrin(toolkit::TimerService& timers,
                                                        toolkit::RandomSource& random) {
    auto form = std::make_unique<TKiller_Kivotrin>(timers, random);
    layOut(*form);
    bind(*form);
    form->Created();
    return form;
}
