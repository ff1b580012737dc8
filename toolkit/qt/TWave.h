#pragma once

#include <QBuffer>
#include <QObject>
#include <memory>

#include "SoundOutput.h"
#include "WaveFile.h"

namespace toolkit {

// A sound held in memory and played asynchronously: Play() returns at once, and playing
// again while the sound plays cuts it off and starts it from the beginning. Without a sound
// output the program goes on in silence.
class TWave : public QObject {
    Q_OBJECT
  public:
    TWave(QObject* owner, const QString& name);
    ~TWave() override;

    // Takes the bytes of a WAV file; a file that cannot be played leaves the sound empty.
    void setSound(const QByteArray& wavBytes);
    bool hasSound() const { return wave_.has_value(); }
    void Play();
    // Opens the sound output ahead of the first Play, which opens it otherwise, loading the
    // sound module if need be. False when there is none (said once).
    bool openOutput();
    // How often Play() was called, heard or not.
    int timesPlayed() const { return timesPlayed_; }

  private:
    std::optional<WaveFile> wave_;
    QBuffer buffer_;
    std::unique_ptr<SoundOutput> output_;
    int timesPlayed_ = 0;
    bool silent_ = false;  // no output could be opened; said once, not again
    bool lost_ = false;    // the output went away while playing; said once, not again
};

}  // namespace toolkit
