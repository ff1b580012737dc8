#pragma once

// What the game must be, written down once for the tests from the game's description and never
// taken from the game's own code: the slots and their timers, the window's components, the
// pictures each step shows and the texts. Tests find the components by these names.

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <array>

namespace facts {

struct Slot {
    const char* picture;  // the component the player clicks
    const char* waitTimer;
    const char* riseTimer;
    const char* deathTimer;
    int waitPeriodMs;
    int triggerNumber;  // the draw from 0 to 9 that starts the rise
};

inline constexpr std::array<Slot, 12> kSlots{{
    {"Kivo1", "Timer1", "Timer2", "Timer3", 1100, 2},
    {"Kivo2", "Timer4", "Timer5", "Timer6", 1000, 3},
    {"Kivo3", "Timer7", "Timer8", "Timer9", 900, 2},
    {"Kivo4", "Timer10", "Timer11", "Timer12", 1009, 4},
    {"Kivo5", "Timer13", "Timer14", "Timer15", 1050, 6},
    {"Kivo6", "Timer16", "Timer17", "Timer18", 950, 8},
    {"Kivo7", "Timer19", "Timer20", "Timer21", 930, 9},
    {"Kivo8", "Timer22", "Timer23", "Timer24", 920, 1},
    {"Kivo9", "Timer25", "Timer26", "Timer27", 910, 9},
    {"Kivo10", "Timer28", "Timer29", "Timer30", 980, 8},
    {"Kivo11", "Timer31", "Timer32", "Timer33", 985, 5},
    {"Kivo12", "Timer34", "Timer35", "Timer36", 923, 1},
}};
inline constexpr int kSlotCount = 12;

inline constexpr const Slot& slot(int k) {
    return kSlots[static_cast<std::size_t>(k - 1)];
}

inline constexpr int kStepMs = 300;         // rise and death steps
inline constexpr int kShotInterval = 1;     // the shot timer's Interval while a shot runs
inline constexpr int kScoreMs = 1000;       // the score texts are rewritten once a second
inline constexpr int kShortestTickMs = 16;  // no timer ticks faster than one display frame

// The store picture that each rise step 0 to 18 leaves in the slot: step 0 (the nineteenth
// tick) changes nothing, so the water of step 18 stays.
inline constexpr std::array<const char*, 19> kRisePicture{
    "Image1", "Image1", "Image2", "Image3", "Image4", "Image5", "Image6",
    "Image7", "Image8", "Image9", "Image9", "Image8", "Image7", "Image6",
    "Image5", "Image4", "Image3", "Image2", "Image1"};
inline constexpr int kRiseSteps = 19;
inline constexpr int kMissStep = 18;
inline constexpr int kFirstHittableStep = 8;
inline constexpr int kLastHittableStep = 11;

// The picture after each death step 1 to 9: the splat, then the water, and the slot waits.
inline constexpr std::array<const char*, 10> kDeathPicture{
    nullptr,   "Image10", "Image11", "Image12", "Image13",
    "Image14", "Image15", "Image16", "Image17", "Image1"};
inline constexpr int kDeathSteps = 9;

// The picture BaxAll shows after each of the shot's ten ticks.
inline constexpr std::array<const char*, 11> kShotPicture{
    "Bax1", "Bax1", "Bax2", "Bax3", "Bax4", "Bax5", "Bax6", "Bax7", "Bax8", "Bax9", "Bax1"};
inline constexpr int kShotTicks = 10;

enum class Kind { Picture, Label, Button };

struct Component {
    const char* name;
    Kind kind;
    QRect box;  // in client-area pixels; empty for the hidden store, whose place is not seen
    bool visible;
};

// Every component with a place, from the bottom of the stacking order to the top.
inline const std::array<Component, 46>& components() {
    static const std::array<Component, 46> all = [] {
        std::array<Component, 46> c{};
        std::size_t i = 0;
        const auto kivo = [&](const char* name, int left, int top) {
            c[i++] = {name, Kind::Picture, QRect(left, top, 100, 75), true};
        };
        kivo("Kivo12", 496, 74);
        kivo("Kivo2", 96, 0);
        static const char* const bax[] = {"Bax10", "Bax9", "Bax8", "Bax7", "Bax6",
                                          "Bax5",  "Bax4", "Bax3", "Bax2", "Bax1"};
        for (const char* name : bax) {
            c[i++] = {name, Kind::Picture, QRect(), false};
        }
        static const char* const image[] = {"Image1",  "Image2",  "Image3",  "Image4",  "Image5",
                                            "Image6",  "Image7",  "Image8",  "Image9",  "Image10",
                                            "Image11", "Image12", "Image13", "Image14", "Image15",
                                            "Image16", "Image17", "Image18"};
        for (const char* name : image) {
            c[i++] = {name, Kind::Picture, QRect(), false};
        }
        kivo("Kivo1", -2, 0);
        kivo("Kivo3", 196, 0);
        kivo("Kivo4", 296, 0);
        kivo("Kivo5", 396, 0);
        kivo("Kivo6", 496, 0);
        kivo("Kivo7", 0, 74);
        kivo("Kivo8", 100, 74);
        kivo("Kivo9", 200, 74);
        kivo("Kivo10", 300, 74);
        kivo("Kivo11", 400, 74);
        c[i++] = {"BaxAll", Kind::Picture, QRect(156, 293, 200, 130), true};
        c[i++] = {"Label2", Kind::Label, QRect(30, 226, 347, 27), true};
        c[i++] = {"Label1", Kind::Label, QRect(30, 200, 355, 27), true};
        c[i++] = {"Zorp1", Kind::Picture, QRect(392, 192, 201, 233), true};
        c[i++] = {"Zorp2", Kind::Picture, QRect(392, 190, 201, 233), false};
        c[i++] = {"PauseButton", Kind::Button, QRect(2, 392, 153, 25), true};
        return c;
    }();
    return all;
}

// The component of that name among those with a place.
inline const Component& component(const QString& name) {
    for (const Component& c : components()) {
        if (name == QLatin1String(c.name)) {
            return c;
        }
    }
    qFatal("no component %s with a place in the window", qPrintable(name));
}

inline const QRect kClientArea(0, 0, 595, 423);
inline constexpr int kLabelFontPixels = 20;
inline constexpr int kWindowFontPixels = 11;

inline const QString kWindowCaption = QStringLiteral("Убейте Кивотрин Дрымбасо!!!");
inline const QString kHitsText = QStringLiteral("Вы разможили бошку - %1 Дрымбасо");
inline const QString kMissesText = QStringLiteral("Вы пожалели - %1 Дрымбасо");
inline const QString kPauseCaption = QStringLiteral("Пауза");
inline const QString kResumeCaption = QStringLiteral("Снять паузу");

// The window as a screenshot shows it: both rows of slots edge to edge, the form's blue, and
// the rows that each score text has to itself (Label1's box overlaps Label2's first row).
inline const QRect kSlotRows(0, 0, 595, 149);
inline constexpr quint32 kWindowColour = 0xff0000ff;  // as a QRgb
inline const QRect kHitsTextRows(30, 200, 355, 26);
inline const QRect kMissesTextRows(30, 227, 347, 26);
inline constexpr int kStorePictures = 18;  // Image1 to Image18

// The lines the program says when it meets a fault, and then goes on or ends.
inline const QString kNoSoundLine =
    QStringLiteral("No sound output is available; the game plays silently.\n");
inline const QString kSoundLostLine =
    QStringLiteral("The sound output was lost; the game plays on silently.\n");
inline const QString kNoDisplayLineStart = QStringLiteral("Cannot open a display");
inline const QString kDamagedPictureLine = QStringLiteral(
    "The program's picture %1 is damaged (its data is damaged); %2 is shown enlarged instead.");
inline constexpr int kWindowRgb = kWindowColour & 0xffffff;  // the same blue as 0xRRGGBB
// The icon's pictures, by their side in pixels.
inline constexpr std::array<int, 7> kIconSizes{16, 24, 32, 48, 64, 128, 256};

}  // namespace facts
