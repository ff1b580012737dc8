#pragma once

#include <QString>
#include <cstdio>
#include <deque>

#include "Event.h"
#include "GameFixture.h"
#include "GameModel.h"
#include "Observer.h"

// A checked run: the real window and the reference model, fed the same events and the same
// draws. After every moment at which ticks run, and after every input, it compares the two
// whole states and checks the invariants on the window; the first failure stops the run and
// leaves a counterexample: what broke, where, and the events that led there.
class Lockstep {
  public:
    // origin says how to replay the run (a seed, an input file); it heads the counterexample.
    Lockstep(const DrawTape& tape, QString origin);

    // Applies one event; false once a check has failed.
    bool apply(const Event& e);
    bool failed() const { return !failure_.isEmpty(); }
    QString report() const;

    GameFixture& game() { return game_; }
    const GameModel& model() const { return model_; }
    long long events() const { return events_; }
    long long moments() const { return moments_; }

  private:
    bool advance(int ms);
    bool check(const char* after);

    GameFixture game_;
    Observer observer_{game_};
    GameModel model_;
    QString origin_;
    std::deque<Event> recent_;  // the last events, for the counterexample
    long long events_ = 0;
    long long moments_ = 0;
    int lastHits_ = 0;
    int lastMisses_ = 0;
    QString failure_;
};

// Fails the current QtTest function if the checked run failed, printing the whole
// counterexample first, since QtTest cuts long messages short.
#define QVERIFY_CHECKED_RUN(run)                                                   \
    do {                                                                           \
        if ((run).failed()) {                                                      \
            std::fputs(qPrintable((run).report()), stderr);                        \
        }                                                                          \
        QVERIFY2(!(run).failed(), "the checked run failed: counterexample above"); \
    } while (false)
