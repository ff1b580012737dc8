// The picture keying rule on plain pixel buffers.
#include <QTest>
#include <cstdint>
#include <vector>

#include "Keying.h"

using toolkit::core::keyColour;
using toolkit::core::keyOut;
using toolkit::core::Pixels;

namespace {

using Buffer = std::vector<std::uint32_t>;

constexpr std::uint32_t kPad = 0xdeadbeefu;  // beyond each row's width: never touched

}  // namespace

class Keying : public QObject {
    Q_OBJECT
  private slots:
    // A 3 x 2 picture in rows of 4: the key is the bottom-left pixel's colour, and every
    // pixel of that colour goes, whatever its alpha; other colours and the padding stay.
    void pixelsOfTheBottomLeftColourAreKeyedOut() {
        Buffer b = {
            0xff00ff00u, 0x8000ff00u, 0xff00ff01u, kPad,  // top row
            0x0000ff00u, 0xffff0000u, 0xff00ff00u, kPad,  // bottom row: key 00ff00 first
        };
        const Pixels picture{b.data(), 3, 2, 4};
        const std::uint32_t key = keyColour(picture);
        QCOMPARE(key, 0xff00ff00u);
        keyOut(picture, key);
        QCOMPARE(b, (Buffer{0, 0, 0xff00ff01u, kPad, 0, 0xffff0000u, 0, kPad}));
    }

    void aKeyGivenWithAnyAlphaMatchesTheColour() {
        Buffer b = {0xff123456u, 0xff654321u};
        keyOut({b.data(), 2, 1, 2}, 0x00123456u);
        QCOMPARE(b, (Buffer{0, 0xff654321u}));
    }

    void anEmptyPictureHasNoKeyAndNothingToKey() {
        Buffer b = {0xff123456u};
        const Pixels empty{b.data(), 0, 0, 0};
        QCOMPARE(keyColour(empty), 0u);
        keyOut(empty, 0xff123456u);
        QCOMPARE(b, (Buffer{0xff123456u}));
    }
};

QTEST_APPLESS_MAIN(Keying)
#include "tst_keying.moc"
