/*
 * Applies each event to the real window and to the model, moves both to the same points in time,
 * and calls check() after each step. The first check that fails fills failure_, which is also what
 * failed() tests, so from then on apply() refuses events and both sides stay as they were at the
 * failure. report() joins that text with the recent events into the counterexample.
 */
#include "Lockstep.h"

#include <algorithm>

#include "Invariants.h"

namespace {

// A counterexample lists at most this many of the last events (all of a fuzzer's input); the
// seed or the input file replays the whole run.
constexpr std::size_t kEventsKept = 1000;

}  // namespace

Lockstep::Lockstep(const DrawTape& tape, QString origin)
    : game_(tape), model_(tape), origin_(std::move(origin)) {
    game_.random().keepLog(false);  // a day of play draws millions of numbers
    // The state before any input is checked as event 0, so a run may already have failed when the
    // constructor returns.
    check("start");
}

bool Lockstep::apply(const Event& e) {
    if (failed()) {
        return false;
    }
    // The event is counted and stored before it is applied, so a failure names the event that
    // caused it and the list ends with it.
    ++events_;
    recent_.push_back(e);
    if (recent_.size() > kEventsKept) {
        recent_.pop_front();
    }
    switch (e.kind) {
        case Event::Kind::Advance:
            return advance(e.ms);
        case Event::Kind::Click:
            game_.click(e.at);
            model_.click(e.at);
            break;
        case Event::Kind::DoubleClick:
            game_.doubleClick(e.at);
            // The model has no double click of its own and takes it as two clicks, the second
            // acting on what the first left behind: on the pause button the game pauses and
            // resumes.
            model_.click(e.at);
            model_.click(e.at);
            break;
        case Event::Kind::Space:
            game_.pressSpace();
            model_.pressSpace();
            break;
    }
    return check("input");
}

bool Lockstep::advance(int ms) {
    using toolkit::Millis;
    toolkit::TimerService& clock = game_.clock();
    const Millis target = clock.now() + Millis{std::max(ms, 0)};
    // Stops at each moment when either side has a tick due, so a tick that only one side expects
    // shows up at its own time. From 1000 ms, an advance of 250 with ticks due at 1100 and 1200
    // stops at 1100, 1200 and 1250. A tick due exactly at the target shares its stop, and an
    // advance of 0 still checks once.
    for (;;) {
        const Millis t = std::min({clock.nextDue(), model_.nextDue(), target});
        clock.advance(t - clock.now());
        model_.advanceTo(t);
        ++moments_;
        if (!check("ticks")) {
            return false;
        }
        if (t == target) {
            return true;
        }
    }
}

bool Lockstep::check(const char* after) {
    const Observation game = observer_.observe();
    QStringList broken = invariantBreaches(game);
    // Needs the counts of the previous check, which a single observation does not hold. Equal
    // counts pass.
    if (game.hits < lastHits_ || game.misses < lastMisses_) {
        broken << QStringLiteral("a count went down (hits %1 to %2, misses %3 to %4)")
                      .arg(lastHits_)
                      .arg(game.hits)
                      .arg(lastMisses_)
                      .arg(game.misses);
    }
    lastHits_ = game.hits;
    lastMisses_ = game.misses;
    const QStringList differ = differences(game, model_.observation());
    if (broken.isEmpty() && differ.isEmpty()) {
        return true;
    }
    failure_ = QStringLiteral("at %1 ms, after the %2 of event %3:\n")
                   .arg(game.now.count())
                   .arg(after)
                   .arg(events_);
    for (const QString& line : broken) {
        failure_ += QStringLiteral("  invariant broken: ") + line + '\n';
    }
    for (const QString& line : differ) {
        failure_ += QStringLiteral("  differs from the rules: ") + line + '\n';
    }
    return false;
}

QString Lockstep::report() const {
    if (!failed()) {
        return {};
    }
    QString out = QStringLiteral("Counterexample (%1)\n").arg(origin_) + failure_;
    // The number of the oldest event kept: after 1200 events with 1000 kept, the list starts at
    // 201. If nothing was dropped this is 1 and the shorter heading is used.
    const long long first = events_ - static_cast<long long>(recent_.size()) + 1;
    out += first > 1
               ? QStringLiteral("events (the last %1 of %2):\n").arg(recent_.size()).arg(events_)
               : QStringLiteral("events:\n");
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        out += QStringLiteral("  %1: %2\n")
                   .arg(first + static_cast<long long>(i))
                   .arg(recent_[i].describe());
    }
    return out;
}
