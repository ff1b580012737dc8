// The real program in a home folder of the test's own, as a new player's or one with the sound
// server's cookie: a head hit at full height is heard with its bang, and the home holds
// afterwards what it held before (libpulse writes a cookie into a home that has none, but not
// for the game). A cookie file that the player's client.conf names is libpulse's to read, or to
// write where it is missing, as for any other program.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "RealGame.h"
#include "RecordedBangs.h"

namespace {

// Every file and folder under the home, with a digest of each file's bytes.
std::map<QString, QByteArray> contents(const QString& home) {
    std::map<QString, QByteArray> found;
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        found[path.mid(home.size())] =
            file.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                : QByteArray("folder");
    }
    return found;
}

QString describe(const std::map<QString, QByteArray>& files) {
    QStringList names;
    for (const auto& [name, digest] : files) {
        names << name;
    }
    return names.join(QStringLiteral(", "));
}

// Waits until a screenshot shows some slot at full height; returns the slot, or 0.
int waitForAHeadAtFullHeight(const RealGame& game, int timeoutMs) {
    const QImage full(QStringLiteral(":/assets/Image8.bmp"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QImage shot = game.grab();
        for (int k = 1; k <= 12; ++k) {
            if (RealGame::shows(shot, k, full)) {
                return k;
            }
        }
        QTest::qWait(30);
    }
    return 0;
}

}  // namespace

class FreshHome : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER") &&
                     qEnvironmentVariableIsSet("TEST_SOUND_SINK"),
                 "run by the test command, which starts the X and sound servers");
    }

    void theBangIsHeardAndTheHomeIsLeftAsItWas_data() {
        QTest::addColumn<bool>("withCookie");
        QTest::addColumn<QString>("clientConf");
        QTest::newRow("a new player's home") << false << QString();
        QTest::newRow("a home with its cookie") << true << QString();
        // Blanks about the key, as libpulse's configuration files allow; the file is missing,
        // so libpulse makes it, which it only does where the game left it the player's cookie.
        QTest::newRow("a client.conf naming a cookie file")
            << false << QStringLiteral("# the player's own\n \tcookie-file\t= %1/named-cookie\n");
    }
    void theBangIsHeardAndTheHomeIsLeftAsItWas() {
        QFETCH(bool, withCookie);
        QFETCH(QString, clientConf);
        QTemporaryDir home;
        if (!clientConf.isEmpty()) {
            QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".config/pulse")));
            QFile conf(home.filePath(QStringLiteral(".config/pulse/client.conf")));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write(clientConf.arg(home.path()).toUtf8());
        }
        if (withCookie) {
            QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".config/pulse")));
            QFile cookie(home.filePath(QStringLiteral(".config/pulse/cookie")));
            QVERIFY(cookie.open(QIODevice::WriteOnly));
            QByteArray bytes(256, '\0');
            for (int i = 0; i < bytes.size(); ++i) {
                bytes[i] = static_cast<char>(i * 37 + 11);
            }
            cookie.write(bytes);
        }
        const auto before = contents(home.path());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                                 "XDG_STATE_HOME", "PULSE_COOKIE", "PULSE_CLIENTCONFIG"}) {
            env.remove(QString::fromLatin1(name));
        }
        // A desktop names its session bus; without one named, D-Bus would start one for the
        // game and note it in the home.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home.path() + QStringLiteral("-no-bus"));
        RealGame game(env);
        QString why;
        QVERIFY2(game.start(&why), qPrintable(why));

        QProcess recorder;
        recorder.start(QStringLiteral("parec"),
                       {"--device=" + qEnvironmentVariable("TEST_SOUND_SINK") + ".monitor",
                        "--format=s16le", "--rate=11025", "--channels=1", "--latency-msec=20"});
        QVERIFY(recorder.waitForStarted());
        const int k = waitForAHeadAtFullHeight(game, 30000);
        QVERIFY2(k != 0, "no head reached full height in 30 s");
        game.clickSlot(k);
        QTest::qWait(3500);  // the whole bang
        recorder.terminate();
        QVERIFY(recorder.waitForFinished(5000));

        QVERIFY(game.closeWindow());
        QVERIFY(game.process().waitForFinished(10000));
        QCOMPARE(game.process().exitCode(), 0);
        QVERIFY2(game.said().isEmpty(), game.said().constData());

        QFile bangFile(QStringLiteral(":/assets/boom.wav"));
        QVERIFY(bangFile.open(QIODevice::ReadOnly));
        const BangMatch m = bestMatch(recordedSamples(recorder.readAllStandardOutput()),
                                      bangSamples(bangFile.readAll()));
        QVERIFY2(m.correlation > 0.9, qPrintable(QString("correlation %1").arg(m.correlation)));

        auto after = contents(home.path());
        if (!clientConf.isEmpty()) {
            QVERIFY2(after.erase(QStringLiteral("/named-cookie")) == 1,
                     "libpulse did not make the cookie file that client.conf names");
        }
        QVERIFY2(after == before, qPrintable(QStringLiteral("before: [%1]; after: [%2]")
                                                 .arg(describe(before), describe(after))));
    }
};

QTEST_MAIN(FreshHome)
#include "tst_fresh_home.moc"
