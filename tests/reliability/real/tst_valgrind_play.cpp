// A minute of the real program under valgrind, played on the real clock with random clicks:
// no read or write of memory it does not own.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "Play.h"
#include "PrivateDisplayMain.h"
#include "RealGame.h"
#include "WindowReader.h"

// The game runs as valgrind's child while real X clicks play it, and the verdict comes from the
// log left behind. The order matters: sound server before game, hits read while the window is up,
// process ended before the log is opened.
class ValgrindPlay : public QObject {
    Q_OBJECT
    QTemporaryDir runtime_;
    PrivateSoundServer sound_;

  private slots:
    void aMinuteOfPlayMakesNoInvalidAccess() {
        std::string why;
        QVERIFY2(sound_.start(&why), why.c_str());
        const QString log = runtime_.filePath(QStringLiteral("valgrind.log"));
        RealGame game(gameEnvironment(runtime_.path(), QString::fromStdString(sound_.address())));
        QString failed;
        // The list goes in front of the game's own command. Without --error-limit=no valgrind
        // stops reporting after very many errors, and a late invalid access could go unseen.
        QVERIFY2(
            game.start(&failed,
                       {"valgrind", "--error-limit=no", "--num-callers=30", "--log-file=" + log},
                       180000),
            qPrintable(failed));
        // A fixed seed repeats the same random numbers each run, though the real clock still
        // varies what the clicks meet.
        std::mt19937 rng(60);
        QVERIFY(game.xdotoolScript(randomClicks(game, 60, rng), 180000));
        QTest::qWait(2000);  // the last score tick, slow under valgrind
        WindowReader reader(game.windowId());
        const QImage shot = reader.grab();
        const int hits = reader.hits(shot);
        QVERIFY(game.running());
        game.process().terminate();
        // Valgrind writes its error summary as the process exits, so the log is complete after
        // this wait.
        QVERIFY(game.process().waitForFinished(120000));

        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(file.readAll());
        // Captures the rest of the line too, such as "Invalid read of size 4". Other kinds, such
        // as uninitialised values, are listed below but do not fail the test.
        static const QRegularExpression invalid(
            QStringLiteral("(Invalid (read|write|free)|Mismatched free|Source and destination "
                           "overlap|points to unaddressable)[^\\n]*"));
        QStringList found;
        for (auto m = invalid.globalMatch(text); m.hasNext();) {
            found << m.next().captured(0);
        }
        // Every kind of error valgrind saw, for the log: an error's first line comes right
        // before its first stack frame.
        static const QRegularExpression kind(
            QStringLiteral("==\\d+== (\\S[^\\n]*)\\n==\\d+==    at "));
        QStringList kinds;
        for (auto m = kind.globalMatch(text); m.hasNext();) {
            const QString k = m.next().captured(1);
            if (!kinds.contains(k)) {
                kinds << k;
            }
        }
        static const QRegularExpression summary(QStringLiteral("ERROR SUMMARY: [^\\n]*"));
        qInfo("%d hits under valgrind; %s; kinds: %s", hits,
              qPrintable(summary.match(text).captured(0)), qPrintable(kinds.join("; ")));
        // An empty list of findings proves nothing if the log was cut short, so the summary must
        // be there.
        QVERIFY2(text.contains(QStringLiteral("ERROR SUMMARY")), "valgrind wrote no summary");
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n') + "\n(see " + log + ")"));
        QVERIFY2(hits > 0, "no hit in a minute of play");
    }
};

int main(int argc, char** argv) {
    return runOnPrivateDisplay<ValgrindPlay>(argc, argv);
}
#include "tst_valgrind_play.moc"
