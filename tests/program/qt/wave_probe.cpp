// Plays a short sound three times, each cutting off the last, then exits. The sound-output
// test runs it against a sound server, or none.
#include <QApplication>
#include <QTimer>
#include <QtEndian>

#include "MessageFilter.h"
#include "TForm.h"
#include "TWave.h"
#include "TimerService.h"

int main(int argc, char** argv) {
    // A sound component belongs to a form, whose window the probe never shows.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    toolkit::installMessageFilter();
    QByteArray pcm(11025, '\x80');
    for (int i = 0; i < pcm.size(); ++i) {
        pcm[i] = static_cast<char>(128 + ((i / 20) % 2 ? 60 : -60));
    }
    QByteArray file("RIFF....WAVEfmt ");
    const auto put32 = [&](quint32 v) {
        char raw[4];
        qToLittleEndian(v, raw);
        file.append(raw, 4);
    };
    put32(16);
    file.append("\x01\x00\x01\x00", 4);
    put32(11025);
    put32(11025);
    file.append("\x01\x00\x08\x00", 4);
    file.append("data");
    put32(static_cast<quint32>(pcm.size()));
    file += pcm;
    qToLittleEndian(static_cast<quint32>(file.size() - 8), file.data() + 4);

    toolkit::TimerService timers(toolkit::TimerService::ClockKind::Manual);
    toolkit::TForm form(timers, "probe");
    toolkit::TWave& wave = *form.add<toolkit::TWave>("probe");
    wave.setSound(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()),
                            static_cast<std::size_t>(file.size())));
    int plays = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (plays++ == 3) {
            app.quit();
            return;
        }
        wave.Play();
    });
    timer.start(150);
    return app.exec();
}
