// The Windows program under Wine, in the test command's X server and with its sound server:
// seen through screenshots, clicked and keyed with xdotool, its bang recorded, as a player on
// Windows would meet it. The pictures are drawn pixel for pixel as in the generator's files;
// the texts, which Windows draws with its own rasteriser, are compared by their place.
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "DrawnPixels.h"
#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"
#include "RecordedBangs.h"
#include "Watch.h"
#include "WinePrefix.h"

namespace {

const QRect kHitText = facts::kHitsTextRows;
const QRect kPauseButton = facts::component(QStringLiteral("PauseButton")).box;
const QRect kShotView = facts::component(QStringLiteral("BaxAll")).box;
const QColor kBlue = QColor::fromRgb(facts::kWindowColour);
const QString& kHitCaption = facts::kHitsText;
// A point of the game's area where nothing lies but its blue.
const QPoint kBlueSpot(20, 300);
// 100 ms of the recording (at the bang's rate), and the loudest sample that counts as silence
// there: one step of the bang's 8-bit samples.
constexpr std::size_t kAfterBang = 1102;
constexpr double kSilence = 1.0;

// The game's face, from the very file the program carries, at a pixel height.
QFont gameFont(int pixelHeight) {
    static const QString family =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(GAME_FONT))
            .value(0);
    QFont font(family);
    font.setPixelSize(pixelHeight);
    return font;
}

// The columns and rows that hold the text's ink (pixels far from the blue ground).
QRect ink(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 128 && c.green() > 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The hit text as Qt draws it in the same face, from the top-left of the label's box.
QImage hitTextByQt(int hits) {
    QImage image(kHitText.size(), QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter p(&image);
    p.setFont(gameFont(facts::kLabelFontPixels));
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), facts::component(QStringLiteral("Label1")).box.size()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, kHitCaption.arg(hits));
    return image;
}

// The columns of the label that the count takes, by the face's advances.
std::pair<int, int> countColumns(int hits) {
    const QFontMetrics metrics(gameFont(facts::kLabelFontPixels));
    const QString before = kHitCaption.left(kHitCaption.indexOf("%1"));
    const int left = metrics.horizontalAdvance(before);
    return {left, left + metrics.horizontalAdvance(QString::number(hits))};
}

// The figure of the window's design keyed and scaled into its box as the window's own code
// does, over the window's blue as the window blends it, cut at the client area's bottom edge.
QImage figureOverBlue(const QString& name) {
    const QRect box = facts::component(name).box;
    const QImage picture = generatedPicture(name).convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> decoded;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        decoded.insert(decoded.end(), line, line + picture.width());
    }
    const auto drawn = toolkit::win32::drawnPixels(
        std::move(decoded), picture.width(), picture.height(), box.width(), box.height(), true);
    const QRect shown = box & facts::kClientArea;
    QImage expected(shown.size(), QImage::Format_RGB32);
    const QRgb blue = kBlue.rgb();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const std::uint32_t s = drawn[static_cast<std::size_t>(y * box.width() + x)];
            const std::uint32_t alpha = s >> 24;
            std::uint32_t out = 0xff000000u;
            for (int c = 0; c < 24; c += 8) {
                const std::uint32_t sc = (s >> c) & 0xffu;
                const std::uint32_t dc = (blue >> c) & 0xffu;
                out |= std::min<std::uint32_t>(255, sc + (dc * (255 - alpha) + 127) / 255) << c;
            }
            expected.setPixel(x, y, out);
        }
    }
    return expected;
}

// The columns where two images differ; empty if they are the same.
std::pair<int, int> differingColumns(const QImage& a, const QImage& b) {
    int first = a.width(), last = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

}  // namespace

class WindowsProgram : public QObject {
    Q_OBJECT
    RealGame game;

    // The space bar pauses the game, the button's caption changing, and again resumes it.
    void spacePausesAndResumes() {
        const QImage running = game.grab(kPauseButton);
        game.xdotool({"key", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(game.grab(kPauseButton) != running, 1500);
        QTest::qWait(300);
        QVERIFY2(game.grab(kPauseButton) != running, "the caption did not stay changed");
        QVERIFY(!slotsMoveWithin(game, 2500));
        game.xdotool({"key", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(game.grab(kPauseButton), running, 1500);
        QVERIFY(slotsMoveWithin(game, 10000));
    }

    // The window minimised or restored as by a click on its title bar's button or its task bar
    // button.
    static bool windowCommand(const char* command) {
        return wine::run({QStringLiteral(WINDOW_COMMAND), QString::fromLatin1(command)}, 30000);
    }

  private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER") &&
                     qEnvironmentVariableIsSet("TEST_SOUND_SINK"),
                 "run by the test command, which starts the X and sound servers");
        QVERIFY2(QFile::exists(QStringLiteral(WINDOWS_PROGRAM)),
                 "build the program first: bash scripts/build-windows.sh build/windows");
        QVERIFY2(wine::makePrefix(), "no Wine prefix for the program");
        QString why;
        QVERIFY2(game.start(&why, {}, 60000), qPrintable(why));
        // Painted once the gun at rest shows.
        QTRY_VERIFY_WITH_TIMEOUT(game.grab(kShotView) == generatedPicture(facts::kShotPicture[0]),
                                 10000);
    }

    void theWindowHasItsCaptionSizeAndIcon() {
        const QSize size = facts::kClientArea.size();
        QCOMPARE(game.xdotool({"getwindowname", game.windowId()}), facts::kWindowCaption);
        QVERIFY(game.xdotool({"getwindowgeometry", game.windowId()})
                    .contains(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        const QImage shot = game.grab();
        QCOMPARE(shot.size(), size);
        QCOMPARE(shot.pixelColor(kBlueSpot), kBlue);
        // Water, or the first step of a rise.
        for (int k = 1; k <= facts::kSlotCount; ++k) {
            QVERIFY(RealGame::shows(shot, k, generatedPicture(facts::kRisePicture[0])) ||
                    RealGame::shows(shot, k, generatedPicture(facts::kRisePicture[2])));
        }
        // Both sizes of the icon file, as they are drawn there.
        const auto icons = windowIcons(game.windowId());
        QImageReader file(generatedPath(QStringLiteral("MAINICON.ico")));
        std::set<int> sizes;
        for (int i = 0; i < file.imageCount(); ++i) {
            file.jumpToImage(i);
            const QImage expected = file.read().convertToFormat(QImage::Format_ARGB32);
            sizes.insert(expected.width());
            QVERIFY2(icons.count(expected.width()) == 1,
                     qPrintable(QStringLiteral("no %1 px icon").arg(expected.width())));
            QCOMPARE(icons.at(expected.width()), expected);
        }
        QCOMPARE(sizes, (std::set<int>{16, 32}));
    }

    void theStandingFigureIsKeyedAndScaledWithoutAFringe() {
        // The figure's box, cut at the client area's bottom edge.
        const QImage figure =
            game.grab(facts::component(QStringLiteral("Zorp1")).box & facts::kClientArea);
        int white = 0, dark = 0;
        for (int y = 0; y < figure.height(); ++y) {
            for (int x = 0; x < figure.width(); ++x) {
                const QColor c = figure.pixelColor(x, y);
                // The white ground never shows, nor does it tint the edges towards white.
                white += c.red() > 200 && c.green() > 200 && c.blue() > 200;
                dark += c.red() < 60 && c.green() < 60 && c.blue() < 60;
            }
        }
        QCOMPARE(figure.pixelColor(2, 2), kBlue);
        QVERIFY2(white < 150, qPrintable(QStringLiteral("%1 whitish pixels").arg(white)));
        QVERIFY2(dark > 5000, "the figure dressed in black is missing");
    }

    // Pixel for pixel as the window's keying, smooth scaling and blending make it, whether the
    // program draws it itself or carries it drawn ahead for the screen's scale.
    void theStandingFigureIsTheWindowsOwnKeyingAndScaling() {
        const QRect shown = facts::component(QStringLiteral("Zorp1")).box & facts::kClientArea;
        QCOMPARE(game.grab(shown), figureOverBlue(QStringLiteral("Zorp1")));
    }

    void theSpaceBarPausesAsSoonAsTheWindowHasTheFocus() {
        game.xdotool({"windowfocus", "--sync", game.windowId()});
        QTest::qWait(300);
        spacePausesAndResumes();
    }

    // Minimised and restored, as by its title bar's button and its task bar button (the
    // messages Windows sends for them), the window gives the focus back to the button: the
    // space bar pauses; after a click on the game's area, still.
    void theSpaceBarPausesOnceTheWindowIsMinimisedAndRestored() {
        QVERIFY2(QFile::exists(QStringLiteral(WINDOW_COMMAND)), WINDOW_COMMAND
                 " is missing: the test command builds it (cmake --build "
                 "build/windows --target windows-test-helpers)");
        QVERIFY(windowCommand("minimise"));
        QTest::qWait(300);
        QVERIFY(windowCommand("restore"));
        QTest::qWait(300);
        spacePausesAndResumes();
        QVERIFY2(!QTest::currentTestFailed(), "no pause by the space bar once restored");
        game.click(kBlueSpot);
        QTest::qWait(300);
        spacePausesAndResumes();
        QVERIFY2(!QTest::currentTestFailed(),
                 "no pause by the space bar after a click on the game");
    }

    // A hit: the splat, the gun's shot frames, the count in the hit text, and the whole bang
    // each time, a second play starting it afresh.
    void realClicksOnHeadsAtFullHeightScoreHitsEachWithItsBang() {
        QProcess recorder;
        startRecording(recorder, qEnvironmentVariable("TEST_SOUND_SINK"));
        QVERIFY(recorder.waitForStarted());
        // Recording once its first samples come, so that no bang starts before it.
        QVERIFY2(recorder.waitForReadyRead(10000), "the sound server's sink is not recorded");

        std::vector<QImage> shotFrames;
        for (int n = 1; n <= 10; ++n) {
            shotFrames.push_back(generatedPicture(QStringLiteral("Bax%1").arg(n)));
        }
        for (int hit = 1; hit <= 2; ++hit) {
            const QImage textBefore = game.grab(kHitText);
            const int k = waitForAHeadAtFullHeight(game, 30000);
            QVERIFY2(k != 0, "no head reached full height in 30 s");
            if (hit == 1) {
                // The right and the middle button do nothing.
                const QPoint at = RealGame::slotBox(k).center();
                game.xdotool({"mousemove", "--window", game.windowId(), QString::number(at.x()),
                              QString::number(at.y()), "click", "3", "click", "2"});
                QTest::qWait(150);
                QCOMPARE(game.grab(kShotView), shotFrames[0]);
                QVERIFY(
                    !RealGame::shows(game.grab(), k, generatedPicture(facts::kDeathPicture[1])));
            }
            game.clickSlot(k);

            // The shot runs in about 160 ms: every look at the gun shows one of its frames.
            std::set<int> seen;
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 600) {
                const QImage gun = game.grab(kShotView);
                const auto it = std::find(shotFrames.begin(), shotFrames.end(), gun);
                QVERIFY2(it != shotFrames.end(), "the gun shows no frame of the shot");
                seen.insert(static_cast<int>(it - shotFrames.begin()) + 1);
            }
            QVERIFY2(std::any_of(seen.begin(), seen.end(), [](int n) { return n >= 2 && n <= 9; }),
                     "no frame of the shot was seen");
            QCOMPARE(game.grab(kShotView), shotFrames[0]);

            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    const QImage shot = game.grab();
                    for (int step = 1; step <= 4; ++step) {
                        if (RealGame::shows(shot, k,
                                            generatedPicture(facts::kDeathPicture[step]))) {
                            return true;
                        }
                    }
                    return false;
                }(),
                1500);

            // The count changes and nothing else of the text; the text starts where Qt's
            // drawing of it in the same face starts, as high, and as long but for the whole
            // pixels that Windows rounds each letter's advance to.
            QTRY_VERIFY_WITH_TIMEOUT(game.grab(kHitText) != textBefore, 2500);
            const QImage textAfter = game.grab(kHitText);
            const auto [first, last] = differingColumns(textBefore, textAfter);
            const auto [left, right] = countColumns(hit);
            QVERIFY2(first >= left - 3 && last <= right + 3,
                     qPrintable(QStringLiteral("columns %1-%2 changed; the count is at %3-%4")
                                    .arg(first)
                                    .arg(last)
                                    .arg(left)
                                    .arg(right)));
            const QRect drawn = ink(textAfter);
            const QRect byQt = ink(hitTextByQt(hit));
            QVERIFY2(std::abs(drawn.left() - byQt.left()) <= 2 &&
                         std::abs(drawn.right() - byQt.right()) <= 3 + byQt.width() * 3 / 100 &&
                         std::abs(drawn.top() - byQt.top()) <= 2 &&
                         std::abs(drawn.bottom() - byQt.bottom()) <= 2,
                     qPrintable(QStringLiteral("ink at %1,%2 %3x%4; Qt's at %5,%6 %7x%8")
                                    .arg(drawn.x())
                                    .arg(drawn.y())
                                    .arg(drawn.width())
                                    .arg(drawn.height())
                                    .arg(byQt.x())
                                    .arg(byQt.y())
                                    .arg(byQt.width())
                                    .arg(byQt.height())));
            QTest::qWait(3500);  // the whole bang
        }
        recorder.terminate();
        QVERIFY(recorder.waitForFinished(5000));
        const QByteArray raw = recorder.readAllStandardOutput();
        const std::vector<double> recorded = recordedSamples(raw);
        const std::vector<double> bang = bangSamples(bangFile());
        // The best match is one bang; silenced there, the recording must hold the other.
        for (const BangMatch& m : twoBangs(recorded, bang)) {
            qInfo("a recorded bang matches the embedded one with a correlation of %.3f",
                  m.correlation);
            QVERIFY2(m.correlation > 0.9, qPrintable(QString("correlation %1 over %2 samples")
                                                         .arg(m.correlation)
                                                         .arg(recorded.size())));
            // The bang fades out to silence, and silence follows it: no click once it ends.
            QVERIFY2(m.lag + bang.size() + kAfterBang <= recorded.size(),
                     "the recording ends before 100 ms after the bang");
            const double after = loudestIn(recorded, m.lag + bang.size(), kAfterBang);
            qInfo("the 100 ms after it peak at %.2f of 128", after);
            QVERIFY2(after <= kSilence,
                     qPrintable(QString("a click of %1 of 128 after the bang").arg(after)));
        }
    }

    // A press on Kivo2 dragged into the strip of its box that Kivo1 lies over and released
    // there hits Kivo2: the release clicks the control pressed when it lands in that control's
    // own box, whatever lies above it.
    void aPressOnAHeadReleasedWhereAnotherSlotLiesAboveItStillHitsIt() {
        const QRect kivo1 = facts::component(QStringLiteral("Kivo1")).box;
        const QRect kivo2 = facts::component(QStringLiteral("Kivo2")).box;
        const QPoint press(kivo1.right() + 3, 10);
        const QPoint release(kivo2.left() + 1, 10);
        QVERIFY(kivo2.contains(press) && !kivo1.contains(press));
        QVERIFY(kivo2.contains(release) && kivo1.contains(release));

        QVERIFY2(waitForAHeadAtFullHeight(game, 90000, 2) == 2,
                 "Kivo2's head did not come up to full height in 90 s");
        const QImage textBefore = game.grab(kHitText);
        game.drag(press, release);
        const auto splatIn = [&](int k) {
            const QImage shot = game.grab();
            return std::any_of(facts::kDeathPicture.begin() + 1, facts::kDeathPicture.begin() + 5,
                               [&](const char* splat) {
                                   return RealGame::shows(shot, k, generatedPicture(splat));
                               });
        };
        QTRY_VERIFY_WITH_TIMEOUT(splatIn(2), 1500);
        QVERIFY(!splatIn(1));
        QTRY_VERIFY_WITH_TIMEOUT(game.grab(kHitText) != textBefore, 2500);
        QTest::qWait(3500);  // the bang ends before the next check clicks
    }

    void thePauseButtonFreezesTheSlots() {
        const QImage button = game.grab(kPauseButton);
        game.clickPause();
        QTRY_VERIFY_WITH_TIMEOUT(game.grab(kPauseButton) != button, 1500);
        const QImage paused = game.grab(kPauseButton);
        QVERIFY(!slotsMoveWithin(game, 2500));
        game.clickPause();
        QTRY_VERIFY_WITH_TIMEOUT(game.grab(kPauseButton) != paused, 1500);
        QVERIFY(slotsMoveWithin(game, 10000));
    }

    void closingTheWindowEndsTheProgram() {
        QVERIFY(game.closeWindow());
        QVERIFY2(game.process().waitForFinished(15000), "the program did not end");
        QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.process().exitCode(), 0);
    }

    // With no sound server Wine finds no sound device: the shot runs in silence, and no
    // dialog or other window of the program appears.
    void withoutASoundDeviceTheGamePlaysSilently() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pulse"));
        env.insert(QStringLiteral("ALSA_CONFIG_PATH"), QStringLiteral("/nonexistent"));
        RealGame silent(env);
        QString why;
        QVERIFY2(silent.start(&why, {}, 60000), qPrintable(why));
        const int k = waitForAHeadAtFullHeight(silent, 30000);
        QVERIFY2(k != 0, "no head reached full height in 30 s");
        silent.clickSlot(k);
        QTRY_VERIFY_WITH_TIMEOUT(
            RealGame::shows(silent.grab(), k, generatedPicture(facts::kDeathPicture[3])), 2000);
        QTest::qWait(500);
        QVERIFY(silent.running());
        const QString windows = silent.xdotool({"search", "--all", "--onlyvisible", "--pid",
                                                QString::number(silent.pid()), "--name", "."});
        QCOMPARE(windows, silent.windowId());
        QCOMPARE(silent.grab(kShotView), generatedPicture(facts::kShotPicture[0]));
    }
};

QTEST_MAIN(WindowsProgram)
#include "tst_windows_program.moc"
