#include "Looks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "GeneratedAssets.h"
#include "ScaledPictures.h"
#include "SlotTable.h"

namespace looks {

namespace {

constexpr QRgb kBlue = 0xff0000ffu;

// The middle of each slot (at its place in the slot table), which no other slot overlaps.
constexpr QRect kSlotMiddleInSlot{10, 5, 80, 65};
constexpr QRect kGunBox{156, 293, 200, 130};

// The picture of the set for the scale as a box of that many device pixels shows it.
QImage drawn(const QString& name, const Device& device, QSize size) {
    const int set = sets::setFor(device.scale);
    static std::map<std::pair<QString, int>, QImage> files;
    QImage& file = files[{name, set}];
    if (file.isNull()) {
        file = generatedPicture(name, set);
    }
    return file.size() == size ? file
                               : file.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Whether what the screen shows is the picture: exactly at a whole scale; at a fractional
// one, as near as two smooth scalings of the same pixels come.
bool same(const QImage& seen, const QImage& expected, const Device& device) {
    if (seen.isNull() || seen.size() != expected.size()) {
        return false;
    }
    if (device.scale == std::floor(device.scale)) {
        return seen == expected;
    }
    const sets::Distance d = sets::distance(seen, expected);
    return d.worst <= 48 && d.mean <= 2.0;
}

bool allBlue(const QImage& image) {
    if (image.isNull()) {
        return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != kBlue) {
                return false;
            }
        }
    }
    return true;
}

bool anyNotBlue(const QImage& image) {
    return !image.isNull() && !allBlue(image);
}

QRect slotBox(int k) {
    return QRect(slotRow(k).left, slotRow(k).top, kSlotWidth, kSlotHeight);
}

bool showsPond(XDisplay& display, xcb_window_t window, int k, const Device& device) {
    const QRect box = device.box(slotBox(k));
    const QRect middle = device.box(kSlotMiddleInSlot.translated(slotBox(k).topLeft()));
    const QImage pond = drawn(QStringLiteral("Image1"), device, box.size());
    return same(display.grab(window, middle), pond.copy(middle.translated(-box.topLeft())), device);
}

}  // namespace

int Device::at(int unit) const {
    return static_cast<int>(std::lround(unit * scale));
}

QRect Device::box(const QRect& units) const {
    return QRect(
        QPoint(at(units.left()), at(units.top())),
        QPoint(at(units.left() + units.width()) - 1, at(units.top() + units.height()) - 1));
}

bool blueWindowPainted(XDisplay& display, xcb_window_t window) {
    // Blue away from the labels, the button and the work floor's picture at the top left...
    const int w = kWindowSize.width();
    const int h = kWindowSize.height();
    for (const QRect patch : {QRect(w - 16, 0, 16, 16), QRect(160, h - 16, 16, 16),
                              QRect(w - 16, h - 16, 16, 16), QRect(w / 2 - 8, 300, 16, 16)}) {
        if (!allBlue(display.grab(window, patch))) {
            return false;
        }
    }
    // ...and the two labels' texts and the button drawn.
    for (const QRect box :
         {QRect(30, 200, 100, 27), QRect(30, 226, 100, 27), QRect(2, 392, 153, 25)}) {
        if (!anyNotBlue(display.grab(window, box))) {
            return false;
        }
    }
    return true;
}

bool gamePainted(XDisplay& display, xcb_window_t window, const Device& device) {
    if (!allBlue(display.grab(window, device.box(QRect(20, 270, 100, 100))))) {
        return false;
    }
    for (int k = 1; k <= 12; ++k) {
        if (!showsPond(display, window, k, device)) {
            return false;
        }
    }
    const QRect gun = device.box(kGunBox);
    return same(display.grab(window, gun), drawn(QStringLiteral("Bax1"), device, gun.size()),
                device);
}

void readGamePictures(const Device& device) {
    drawn(QStringLiteral("Image1"), device, device.box(slotBox(1)).size());
    drawn(QStringLiteral("Bax1"), device, device.box(kGunBox).size());
}

SlotLook lookAtSlots(XDisplay& display, xcb_window_t window, const Device& device) {
    SlotLook look;
    for (int k = 1; k <= 12; ++k) {
        const QRect middle = device.box(kSlotMiddleInSlot.translated(slotBox(k).topLeft()));
        if (display.grab(window, middle).isNull()) {
            return {};
        }
        look.notPond[k - 1] = !showsPond(display, window, k, device);
    }
    look.read = true;
    return look;
}

int risingSlots(const SlotLook& first, const SlotLook& second) {
    if (!first.read || !second.read) {
        return -1;
    }
    int rising = 0;
    for (int i = 0; i < 12; ++i) {
        rising += (first.notPond[i] || second.notPond[i]) ? 1 : 0;
    }
    return rising;
}

}  // namespace looks
