#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <array>
#include <cstddef>
#include <vector>

// The bang heard in a recording of the sound server, told apart by its shape.

// The bang's WAV file as the asset generator wrote it, which every program carries.
QByteArray bangFile();

// Starts parec recording what a sound server's sink plays (16-bit signed mono at the bang's
// rate), until terminated; the server is the environment's PULSE_SERVER.
void startRecording(QProcess& recorder, const QString& sink,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// The bang's samples around 0, from its WAV file (8-bit unsigned PCM after a 44-byte header
// of two chunks).
std::vector<double> bangSamples(const QByteArray& wavFile);

// What parec wrote (16-bit signed mono), on the bang's 8-bit scale.
std::vector<double> recordedSamples(const QByteArray& raw);

struct BangMatch {
    std::size_t lag = 0;
    double correlation = 0;
};

// The best normalised correlation of the bang with the recording at any lag.
BangMatch bestMatch(const std::vector<double>& recorded, const std::vector<double>& bang);

// A recording of two bangs: the best match, then the best once that one is silenced.
std::array<BangMatch, 2> twoBangs(std::vector<double> recorded, const std::vector<double>& bang);

// The loudest sample (its size, on the bang's 8-bit scale) of the recording's span of samples
// from first on, as far as the recording goes.
double loudestIn(const std::vector<double>& recorded, std::size_t first, std::size_t span);
