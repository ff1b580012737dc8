#include "PulseSoundOutput.h"

#include <pulse/pulseaudio.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <span>
#include <vector>

#include "PulseCookie.h"

namespace toolkit {

namespace {

// How long opening waits for the sound server to answer before the game goes on in silence.
constexpr pa_usec_t kOpenWait = 3 * PA_USEC_PER_SEC;
// A play asked for while the connection is made again is heard if the stream is ready within
// this time; later it would no longer go with its shot.
constexpr pa_usec_t kLateness = 300 * PA_USEC_PER_MSEC;
// The latency the stream asks of the server: where the server cannot rewind what it has
// already mixed, a sound starts within it (one that can starts it at once). The server keeps
// to it while the stream is corked too, so it is no lower than a shot needs.
constexpr pa_usec_t kLatency = 100 * PA_USEC_PER_MSEC;

// Holds the mainloop's lock: libpulse's objects are shared with the mainloop's thread.
class MainloopLock {
  public:
    explicit MainloopLock(pa_threaded_mainloop* loop) : loop_(loop) {
        pa_threaded_mainloop_lock(loop_);
    }
    ~MainloopLock() { pa_threaded_mainloop_unlock(loop_); }
    MainloopLock(const MainloopLock&) = delete;
    MainloopLock& operator=(const MainloopLock&) = delete;

  private:
    pa_threaded_mainloop* loop_;
};

// Lets go of an operation whose end nobody waits for.
void forget(pa_operation* operation) {
    if (operation) {
        pa_operation_unref(operation);
    }
}

// One stream on the sound server, corked while nothing plays so that neither the game nor the
// server does any work between sounds. libpulse calls back on the mainloop's thread with the
// lock held; every member below the mainloop is guarded by that lock.
class PulseSoundOutput final : public SoundOutput {
  public:
    PulseSoundOutput(const pa_sample_spec& sampleFormat, std::function<void()> onLost)
        : sampleFormat_(sampleFormat),
          onLost_(std::move(onLost)),
          name_(QCoreApplication::applicationName().toUtf8()),
          loop_(pa_threaded_mainloop_new()) {}

    ~PulseSoundOutput() override {
        if (!loop_) {
            return;
        }
        {
            MainloopLock lock(loop_);
            releaseStream();
            releaseContext();
        }
        // Joins the mainloop's thread: no callback runs after this, so none can post to
        // receiver_ while it is destroyed.
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }

    PulseSoundOutput(const PulseSoundOutput&) = delete;
    PulseSoundOutput& operator=(const PulseSoundOutput&) = delete;

    // Connects and waits until the stream is ready, the server refuses, or the wait ends.
    bool open() {
        if (!loop_) {
            return false;
        }
        pa_threaded_mainloop_set_name(loop_, "sound");
        if (pa_threaded_mainloop_start(loop_) < 0) {
            return false;
        }
        MainloopLock lock(loop_);
        connectToServer();
        if (!context_) {
            return false;
        }
        waitEnded_ = false;
        pa_time_event* deadline = pa_context_rttime_new(
            context_, pa_rtclock_now() + kOpenWait,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
                auto* output = static_cast<PulseSoundOutput*>(self);
                output->waitEnded_ = true;
                pa_threaded_mainloop_signal(output->loop_, 0);
            },
            this);
        while (!streamReady() && connecting() && !waitEnded_) {
            pa_threaded_mainloop_wait(loop_);
        }
        if (deadline) {
            pa_threaded_mainloop_get_api(loop_)->time_free(deadline);
        }
        if (!streamReady()) {
            releaseStream();
            releaseContext();
            return false;
        }
        return true;
    }

    void start(std::span<const std::uint8_t> samples) override {
        MainloopLock lock(loop_);
        cancelDrain();
        pending_.clear();
        if (samples.empty()) {
            return;
        }
        if (streamReady()) {
            play(samples);
            return;
        }
        // The server went away: try again, and play once the new stream is ready.
        pending_.assign(samples.begin(), samples.end());
        pendingSince_ = pa_rtclock_now();
        if (connecting()) {
            return;
        }
        releaseStream();
        if (contextReady()) {
            makeStream();
        } else {
            releaseContext();
            connectToServer();
        }
    }

    void stop() override {
        MainloopLock lock(loop_);
        cancelDrain();
        pending_.clear();
        if (streamReady()) {
            forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
            forget(pa_stream_flush(stream_, nullptr, nullptr));
        }
    }

  private:
    bool contextReady() const {
        return context_ && pa_context_get_state(context_) == PA_CONTEXT_READY;
    }
    bool streamReady() const {
        return contextReady() && stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY;
    }
    // A connection or a stream is on its way.
    bool connecting() const {
        if (!context_ || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) {
            return false;
        }
        if (!contextReady()) {
            return true;
        }
        return stream_ && PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
    }

    // Without flags the client configuration decides, as for every other program, whether a
    // missing server is started; the environment names the server, if any. No cookie is
    // written for it (PulseCookie.h).
    void connectToServer() {
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_),
                                  name_.isEmpty() ? "sound" : name_.constData());
        if (!context_) {
            return;
        }
        keepCookieUnwritten(context_);
        pa_context_set_state_callback(context_, &PulseSoundOutput::contextChanged, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
            releaseContext();
        }
    }

    void makeStream() {
        stream_ = pa_stream_new(context_, "sound", &sampleFormat_, nullptr);
        if (!stream_) {
            return;
        }
        pa_stream_set_state_callback(stream_, &PulseSoundOutput::streamChanged, this);
        pa_buffer_attr buffer;
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kLatency, &sampleFormat_));
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        const auto flags =
            static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
            releaseStream();
        }
    }

    void releaseStream() {
        if (!stream_) {
            return;
        }
        cancelDrain();
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }

    void releaseContext() {
        if (!context_) {
            return;
        }
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }

    void cancelDrain() {
        if (drain_) {
            pa_operation_cancel(drain_);
            pa_operation_unref(drain_);
            drain_ = nullptr;
        }
    }

    // All the samples at once, then the stream runs until they have played, and is corked.
    // libpulse copies the samples.
    void play(std::span<const std::uint8_t> samples) {
        if (pa_stream_write(stream_, samples.data(), samples.size(), nullptr, 0, PA_SEEK_RELATIVE) <
            0) {
            return;
        }
        forget(pa_stream_cork(stream_, 0, nullptr, nullptr));
        forget(pa_stream_trigger(stream_, nullptr, nullptr));  // a sound shorter than prebuf
        drain_ = pa_stream_drain(stream_, &PulseSoundOutput::drained, this);
    }

    // The connection or the stream ended. Only one that had been ready is a loss: a failed
    // attempt to connect again is the same loss still.
    void lose() {
        if (!heard_) {
            return;
        }
        heard_ = false;
        QMetaObject::invokeMethod(
            &receiver_, [this] { onLost_(); }, Qt::QueuedConnection);
    }

    static void contextChanged(pa_context* context, void* self) {
        auto* output = static_cast<PulseSoundOutput*>(self);
        switch (pa_context_get_state(context)) {
            case PA_CONTEXT_READY:
                output->makeStream();
                break;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                output->lose();
                break;
            default:
                break;
        }
        pa_threaded_mainloop_signal(output->loop_, 0);
    }

    static void streamChanged(pa_stream* stream, void* self) {
        auto* output = static_cast<PulseSoundOutput*>(self);
        switch (pa_stream_get_state(stream)) {
            case PA_STREAM_READY:
                output->heard_ = true;
                if (!output->pending_.empty() &&
                    pa_rtclock_now() - output->pendingSince_ <= kLateness) {
                    output->play(output->pending_);
                }
                output->pending_.clear();
                break;
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED:
                output->lose();
                break;
            default:
                break;
        }
        pa_threaded_mainloop_signal(output->loop_, 0);
    }

    static void drained(pa_stream* stream, int success, void* self) {
        auto* output = static_cast<PulseSoundOutput*>(self);
        pa_operation_unref(output->drain_);
        output->drain_ = nullptr;
        if (success) {
            forget(pa_stream_cork(stream, 1, nullptr, nullptr));
        }
    }

    const pa_sample_spec sampleFormat_;
    const std::function<void()> onLost_;
    const QByteArray name_;  // the client's name on the server
    QObject receiver_;       // lives on the caller's thread, which runs onLost_ through it
    pa_threaded_mainloop* const loop_;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;      // the current sound's end, awaited to cork the stream
    std::vector<std::uint8_t> pending_;  // what to play once a new stream is ready
    pa_usec_t pendingSince_ = 0;
    bool heard_ = false;      // a stream was ready on the current connection
    bool waitEnded_ = false;  // opening waited long enough
};

}  // namespace

std::unique_ptr<SoundOutput> openPulseSoundOutput(const SoundFormat& format,
                                                  std::function<void()> onLost) {
    pa_sample_spec sampleFormat;
    sampleFormat.format =
        format.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;  // WAVE's order
    sampleFormat.rate = static_cast<std::uint32_t>(format.sampleRate);
    sampleFormat.channels = static_cast<std::uint8_t>(format.channels);
    if (format.sampleRate <= 0 || format.channels <= 0 || format.channels > int{PA_CHANNELS_MAX} ||
        !pa_sample_spec_valid(&sampleFormat)) {
        return nullptr;
    }
    auto output = std::make_unique<PulseSoundOutput>(sampleFormat, std::move(onLost));
    if (!output->open()) {
        return nullptr;
    }
    return output;
}

}  // namespace toolkit
