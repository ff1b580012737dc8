// libFuzzer target: each input is a run of events (time passing, clicks anywhere, double
// clicks, the pause button and the space bar) played on a fresh real window in lockstep with
// the reference model; any broken rule aborts with the counterexample.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "FuzzInput.h"

namespace {

long long eventsPlayed = 0;
long long inputsPlayed = 0;

void reportTotals() {
    std::fprintf(stderr, "fuzzed %lld events in %lld runs\n", eventsPlayed, inputsPlayed);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The application lives until the process ends: libFuzzer leaves through exit(), by which
    // time Qt's own globals are gone, and destroying the application then would crash.
    static QApplication* const app = new QApplication(*argc, *argv);
    Q_UNUSED(app)
    std::atexit(reportTotals);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ++inputsPlayed;
    const QString failure = playFuzzInput(data, size, &eventsPlayed);
    if (!failure.isEmpty()) {
        std::fputs(qPrintable(failure), stderr);
        std::abort();
    }
    return 0;
}
