#include "Looks.h"

#include <array>

#include "SlotTable.h"

namespace looks {

namespace {

constexpr QRgb kBlue = 0xff0000ffu;

// The middle of each slot (at its place in the slot table), which no other slot overlaps.
constexpr QRect kSlotMiddleInSlot{10, 5, 80, 65};
constexpr QRect kGunBox{156, 293, 200, 130};

QImage asset(const char* name) {
    return QImage(QString(":/assets/") + name).convertToFormat(QImage::Format_RGB32);
}

const QImage& pond() {
    static const QImage image = asset("Image1.bmp");
    return image;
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

QRect slotMiddle(int k) {
    return kSlotMiddleInSlot.translated(slotRow(k).left, slotRow(k).top);
}

bool showsPond(XDisplay& display, xcb_window_t window, int k) {
    const QImage seen = display.grab(window, slotMiddle(k));
    return !seen.isNull() && seen == pond().copy(kSlotMiddleInSlot);
}

}  // namespace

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

bool gamePainted(XDisplay& display, xcb_window_t window) {
    static const QImage gun = asset("Bax1.bmp");
    if (!allBlue(display.grab(window, QRect(20, 270, 100, 100)))) {
        return false;
    }
    for (int k = 1; k <= 12; ++k) {
        if (!showsPond(display, window, k)) {
            return false;
        }
    }
    return display.grab(window, kGunBox) == gun;
}

SlotLook lookAtSlots(XDisplay& display, xcb_window_t window) {
    SlotLook look;
    for (int k = 1; k <= 12; ++k) {
        const QImage seen = display.grab(window, slotMiddle(k));
        if (seen.isNull()) {
            return {};
        }
        look.notPond[k - 1] = seen != pond().copy(kSlotMiddleInSlot);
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
