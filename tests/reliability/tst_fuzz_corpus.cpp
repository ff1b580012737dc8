// The fuzzer's seed corpus, and any input it has found and that was added there, replayed
// through the same checked run as the fuzzer's, in every build.
#include <QDir>
#include <QTest>

#include "FuzzInput.h"

class FuzzCorpus : public QObject {
    Q_OBJECT
  private slots:
    void everyInputOfTheCorpusKeepsEveryRule_data() {
        QTest::addColumn<QString>("path");
        const QDir corpus(QStringLiteral(FUZZ_CORPUS));
        const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
        if (names.isEmpty()) {
            qFatal("no inputs in %s", FUZZ_CORPUS);
        }
        for (const QString& name : names) {
            QTest::newRow(qPrintable(name)) << corpus.filePath(name);
        }
    }
    void everyInputOfTheCorpusKeepsEveryRule() {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        long long events = 0;
        const QString failure =
            playFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()), &events);
        if (!failure.isEmpty()) {
            std::fputs(qPrintable(failure), stderr);
        }
        QVERIFY2(failure.isEmpty(), "the checked run failed: counterexample above");
        QVERIFY(events > 0);
    }
};

QTEST_MAIN(FuzzCorpus)
#include "tst_fuzz_corpus.moc"
