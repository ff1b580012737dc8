/*
 * Turns any string of bytes into a game run and plays it. The bytes are read strictly in order: a
 * count and that many draws, four bytes of seed, then events until the bytes or the event limit
 * run out. Values are folded into range by remainder, so no input is rejected. The decoded tape
 * and events then drive a Lockstep, whose report is the result.
 */
#include "FuzzInput.h"

#include "GameModel.h"
#include "Lockstep.h"

namespace {

constexpr std::size_t kMaxListedDraws = 32;
constexpr std::size_t kMaxEvents = 1000;
// Two minutes of game time at most, so that one input plays in a fraction of a second and
// the fuzzer tries many: what longer runs find, the day-long soak looks for.
constexpr long long kMaxGameTimeMs = 120'000;

// A forward-only reader over bytes it does not own; they must outlive it.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // The next byte, or 0 past the end.
    int next() { return at_ < size_ ? data_[at_++] : 0; }
    int next16() {
        const int low = next();
        // Low byte first: 0x34, 0x12 gives 0x1234. It is read in its own statement because the
        // operands of | have no fixed order.
        return low | next() << 8;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

QPoint inSlot(Bytes& in) {
    const int k = in.next() % kSlotCount + 1;
    const QRect box = GameModel::slotBox(k);
    const int x = box.left() + in.next() % box.width();
    const int y = box.top() + in.next() % box.height();
    return clickablePoint(x, y);
}

Event decodeEvent(Bytes& in) {
    switch (in.next() % 16) {
        case 0:
        case 1:
        case 2:
        case 3:
            return Event::advance(in.next() + 1);
        case 4:
        case 5:
            return Event::advance((in.next() + 1) * 100);
        case 6:
            return Event::advance(kStepPeriodMs);
        case 7:
        case 8:
        case 9:
            return Event::click(inSlot(in));
        case 10: {
            // Read before the call, since the order in which arguments are evaluated is not fixed
            // and x must take the earlier bytes.
            const int x = in.next16() % 595;
            return Event::click(clickablePoint(x, in.next16() % 423));
        }
        case 11:
            return Event::doubleClick(inSlot(in));
        case 12:
            return Event::click(kPauseButtonCentre);
        case 13:
            return Event::space();
        case 14:
            return Event::advance(16);
        default:
            // 1 to 256 seconds; a byte of 119 gives 120000 ms, the most that fits the game time
            // limit, and larger ones are dropped by decodeFuzzInput.
            return Event::advance((in.next() + 1) * 1000);
    }
}

}  // namespace

FuzzInput decodeFuzzInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    const std::size_t listed = static_cast<std::size_t>(in.next()) % (kMaxListedDraws + 1);
    std::vector<int> first;
    for (std::size_t i = 0; i < listed; ++i) {
        first.push_back(in.next() % 10);
    }
    std::uint64_t seed = 0;
    for (int i = 0; i < 4; ++i) {
        seed |= static_cast<std::uint64_t>(in.next()) << (8 * i);
    }
    FuzzInput out;
    QStringList drawn;
    for (const int d : first) {
        drawn << QString::number(d);
    }
    out.tapeText =
        QStringLiteral("draws [%1] then seed %2").arg(drawn.join(','), QString::number(seed));
    // The move empties first, so the text of the draws has to be built before it.
    out.tape = DrawTape(seed, std::move(first));
    long long gameTime = 0;
    while (!in.empty() && out.events.size() < kMaxEvents) {
        const Event e = decodeEvent(in);
        if (e.kind == Event::Kind::Advance) {
            if (gameTime + e.ms > kMaxGameTimeMs) {
                // Drops only this advance; later clicks and shorter advances still count. The loop
                // ends because each event uses up at least one byte.
                continue;
            }
            gameTime += e.ms;
        }
        out.events.push_back(e);
    }
    return out;
}

QString playFuzzInput(const std::uint8_t* data, std::size_t size, long long* events) {
    const FuzzInput input = decodeFuzzInput(data, size);
    Lockstep run(input.tape, input.tapeText);
    for (const Event& e : input.events) {
        if (!run.apply(e)) {
            break;
        }
    }
    if (events != nullptr) {
        *events += run.events();
    }
    return run.report();
}
