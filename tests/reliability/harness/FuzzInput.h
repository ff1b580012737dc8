#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "DrawTape.h"
#include "Event.h"

// A run decoded from raw bytes, as the fuzzer makes them: the first byte says how many listed
// draws follow (up to 32), then those draws, then four bytes of seed for the rest of the tape,
// then events, each an opcode byte and its arguments, up to 1000 events and two minutes of
// game time (later advances are dropped). Every byte string decodes to some run.
struct FuzzInput {
    DrawTape tape{0};
    QString tapeText;  // the listed draws and the seed, for counterexamples
    std::vector<Event> events;
};

FuzzInput decodeFuzzInput(const std::uint8_t* data, std::size_t size);

// Plays the decoded run through a checked run. Returns the counterexample, or an empty string
// when every check held. events, when given, grows by the number of events played.
QString playFuzzInput(const std::uint8_t* data, std::size_t size, long long* events = nullptr);
