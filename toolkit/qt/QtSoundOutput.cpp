/*
 * Plays samples through a Qt Multimedia audio sink on the system's default output device. The
 * opener translates the sound format into Qt's and builds an output around its own sink. A handler
 * on the sink's state changes tells the caller, through onLost, when playing stopped because of an
 * error.
 */
#include "QtSoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace toolkit {

namespace {

class QtSoundOutput final : public SoundOutput {
  public:
    QtSoundOutput(const QAudioDevice& device, const QAudioFormat& format,
                  std::function<void()> onLost)
        : sink_(device, format) {
        // A sound server that goes away stops the sink with an error; an underrun is only the
        // end of the samples.
        QObject::connect(&sink_, &QAudioSink::stateChanged, &sink_,
                         [this, onLost = std::move(onLost)](QAudio::State state) {
                             const QAudio::Error error = sink_.error();
                             // The state alone is not enough: an ordinary stop() ends in
                             // StoppedState too.
                             if (state == QAudio::StoppedState && error != QAudio::NoError &&
                                 error != QAudio::UnderrunError) {
                                 onLost();
                             }
                         });
    }
    ~QtSoundOutput() override { sink_.stop(); }

    void start(QIODevice* samples) override { sink_.start(samples); }
    void stop() override { sink_.stop(); }

  private:
    QAudioSink sink_;
};

}  // namespace

std::unique_ptr<SoundOutput> openQtSoundOutput(const SoundFormat& format,
                                               std::function<void()> onLost) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // Without a default device the caller gets a null pointer, and onLost is never called.
    if (device.isNull()) {
        return nullptr;
    }
    QAudioFormat qtFormat;
    qtFormat.setChannelCount(format.channels);
    qtFormat.setSampleRate(format.sampleRate);
    // Any depth other than 8 is taken as 16-bit signed.
    qtFormat.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return std::make_unique<QtSoundOutput>(device, qtFormat, std::move(onLost));
}

}  // namespace toolkit
