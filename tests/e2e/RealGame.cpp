/*
 * Launches the game as a child process and acts on its window from outside: input goes through
 * xdotool, and what it shows is read back as pixels. A successful start() must come first, since
 * it finds the window id that clicks and screenshots use. Slot positions come from the slot table,
 * so clicks and image checks share the same boxes.
 */
#include "RealGame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "SlotTable.h"

namespace {

// The middle of a slot, which no other slot overlaps.
QRect slotMiddle(int k) {
    return RealGame::slotBox(k).adjusted(10, 5, -10, -5);
}

}  // namespace

QString xdotool(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

RealGame::RealGame() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

RealGame::~RealGame() {
    // Asks politely first and kills after 5 seconds, so a hung game cannot outlive the test.
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
}

bool RealGame::start(QString* why) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A platform plugin chosen for the test process must not be inherited by the game.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(GAME_PROGRAM), {});
    if (!process_.waitForStarted()) {
        *why = QStringLiteral("the game did not start");
        return false;
    }
    const QString pid = QString::number(process_.processId());
    // The window appears some time after the process starts, so this polls up to 100 times, 100 ms
    // apart; the pattern "." matches any non-empty title, and only the first id listed is kept.
    for (int i = 0; i < 100 && windowId_.isEmpty(); ++i) {
        windowId_ =
            xdotool({"search", "--onlyvisible", "--pid", pid, "--name", "."}).section('\n', 0, 0);
        if (windowId_.isEmpty()) {
            QTest::qWait(100);
        }
    }
    if (windowId_.isEmpty()) {
        *why = QStringLiteral("no window of the game appeared");
        return false;
    }
    QTest::qWait(300);  // let it paint
    return true;
}

QImage RealGame::grab() const {
    return QGuiApplication::primaryScreen()
        ->grabWindow(windowId_.toULongLong())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void RealGame::click(QPoint at) const {
    xdotool({"mousemove", "--window", windowId_, QString::number(at.x()), QString::number(at.y()),
             "click", "1"});
}

void RealGame::clickSlot(int k) const {
    click(slotBox(k).center());
}

void RealGame::clickPause() const {
    click({78, 404});
}

QRect RealGame::slotBox(int k) {
    const SlotRow& row = slotRow(k);
    return QRect(row.left, row.top, kSlotWidth, kSlotHeight);
}

bool RealGame::shows(const QImage& shot, int k, const QImage& frame) {
    const QRect middle = slotMiddle(k);
    const QImage seen = shot.copy(middle);
    // The frame has its origin at the slot's corner, so a slot at (100, 50) has its middle at
    // (110, 55) in the shot and (10, 5) in the frame. QImage equality also compares formats, so
    // the shot must be RGB32, as grab() returns it.
    const QImage expected =
        frame.convertToFormat(QImage::Format_RGB32).copy(middle.translated(-slotBox(k).topLeft()));
    return seen == expected;
}
