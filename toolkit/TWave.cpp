/*
 * Plays one WAV sound through a Qt audio sink that is opened on the first Play and kept until the
 * sound changes. setSound parses the bytes and fills buffer_, from which the sink pulls; Play
 * rewinds that buffer and restarts the sink. If there is no output device, silent_ stops later
 * attempts.
 */
#include "TWave.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <cstdio>

namespace toolkit {

TWave::TWave(QObject* owner, const QString& name) : QObject(owner) {
    setObjectName(name);
}

TWave::~TWave() {
    if (sink_) {
        sink_->stop();
    }
}

void TWave::setSound(const QByteArray& wavBytes) {
    // The sink reads from buffer_ and was built for the old sound's format, so it goes before
    // either changes; the next Play opens a new one.
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
    // QBuffer ignores setData while it is open.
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
    if (sink_) {
        return true;
    }
    if (silent_ || !wave_) {
        return false;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setChannelCount(wave_->channels);
    format.setSampleRate(wave_->sampleRate);
    format.setSampleFormat(wave_->bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (device.isNull()) {
        silent_ = true;
        std::fprintf(stderr, "No sound output is available; the game plays silently.\n");
        return false;
    }
    sink_ = std::make_unique<QAudioSink>(device, format);
    // A sound server that goes away stops the sink with an error. Say so once; each later
    // Play tries again, and is heard if the server comes back.
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        const QAudio::Error error = sink_->error();
        if (state == QAudio::StoppedState && error != QAudio::NoError &&
            error != QAudio::UnderrunError && !lost_) {
            lost_ = true;
            std::fprintf(stderr, "The sound output was lost; the game plays on silently.\n");
        }
    });
    return true;
}

void TWave::Play() {
    // Counted before the output is tried, so silent plays count too.
    ++timesPlayed_;
    if (!openOutput()) {
        return;
    }
    // Stopping cuts off a sound still playing, and the rewind is needed because the last run left
    // the buffer's position where reading ended.
    sink_->stop();
    buffer_.seek(0);
    sink_->start(&buffer_);
}

}  // namespace toolkit
