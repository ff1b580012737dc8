/*
 * Plays a WAV sound held in memory: setSound parses the bytes into a buffer, openOutput opens an
 * output in that sound's format, and Play rewinds the buffer and starts the output on it. The
 * output is kept between plays and dropped when the sound changes.
 */
#include "TWave.h"

#include <cstdio>

#include "SoundModule.h"

namespace toolkit {

TWave::TWave(QObject* owner, const QString& name) : QObject(owner) {
    setObjectName(name);
}

TWave::~TWave() {
    if (output_) {
        output_->stop();
    }
}

void TWave::setSound(const QByteArray& wavBytes) {
    // The output reads from the buffer and was opened for the old format, so it goes before either
    // changes.
    if (output_) {
        output_->stop();
        output_.reset();
    }
    // QBuffer does not accept new data while open.
    buffer_.close();
    wave_ = WaveFile::parse(wavBytes);
    if (!wave_) {
        std::fprintf(stderr, "%s: the sound is not a playable WAV file; playing silently\n",
                     qPrintable(objectName()));
        return;
    }
    buffer_.setData(wave_->samples);
    buffer_.open(QIODevice::ReadOnly);
}

bool TWave::openOutput() {
    if (output_) {
        return true;
    }
    if (silent_ || !wave_) {
        return false;
    }
    const SoundOutputSource& source = soundOutputSource();
    if (!source.open) {
        silent_ = true;
        std::fprintf(stderr, "%s\n", qPrintable(source.whyNot));
        return false;
    }
    // A sound server that goes away stops the output with an error. Say so once; each later
    // Play tries again, and is heard if the server comes back.
    output_ = source.open({wave_->channels, wave_->sampleRate, wave_->bitsPerSample}, [this] {
        if (!lost_) {
            lost_ = true;
            std::fprintf(stderr, "The sound output was lost; the game plays on silently.\n");
        }
    });
    if (!output_) {
        silent_ = true;
        std::fprintf(stderr, "No sound output is available; the game plays silently.\n");
        return false;
    }
    return true;
}

void TWave::Play() {
    ++timesPlayed_;
    if (!openOutput()) {
        return;
    }
    // Stopping first ends a sound still playing before its buffer is rewound.
    output_->stop();
    buffer_.seek(0);
    output_->start(&buffer_);
}

}  // namespace toolkit
