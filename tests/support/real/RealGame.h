#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>

// The real game program on an X server, looked at through screenshots of its window and
// driven with xdotool, as a player would. What it writes goes to files, so that it never waits
// on a full pipe and a test can read its lines at any moment. It is killed when this goes, or
// when the test dies first.
class RealGame {
  public:
    // env: the game's environment (DISPLAY, PULSE_SERVER, ...); by default the test's own.
    // The game picks its display platform itself unless given one ("wayland").
    explicit RealGame(QProcessEnvironment env = QProcessEnvironment::systemEnvironment(),
                      const QString& platform = {});
    ~RealGame();
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    // Starts the game, behind the given wrapper command if any (valgrind), and waits for its
    // window.
    bool start(QString* why, const QStringList& wrapper = {}, int windowTimeoutMs = 20000);
    // Starts the game and waits for nothing: for a display where it has no X window.
    bool launch(QString* why, const QStringList& wrapper = {});

    QProcess& process() { return process_; }
    qint64 pid() const { return process_.processId(); }
    const QString& windowId() const { return windowId_; }
    bool running() const { return process_.state() == QProcess::Running; }

    // Everything the game has written so far (standard output and error), and its lines.
    QByteArray said() const;
    int linesSaid() const { return static_cast<int>(said().count('\n')); }

    // A screenshot of the window's client area, or of a part of it, taken by this test's Qt
    // application, which must be on the game's X server.
    QImage grab(const QRect& part = {}) const;
    void click(QPoint at) const;
    void clickSlot(int k) const;
    // A left press at one point of the window, the pointer moved to the other, released there.
    void drag(QPoint from, QPoint to) const;
    void clickPause() const;

    // The slot's box in the window, and whether a screenshot shows a given store frame in its
    // middle, where no other slot overlaps it.
    static QRect slotBox(int k);
    static bool shows(const QImage& shot, int k, const QImage& frame);

    // xdotool on the game's display: a script started (one command a line), a script run to
    // its end (true if xdotool succeeded), and a command's output.
    std::unique_ptr<QProcess> startXdotoolScript(const QStringList& lines) const;
    bool xdotoolScript(const QStringList& lines, int timeoutMs) const;
    QString xdotool(const QStringList& arguments) const;

    // A left click at a point of the window, as an xdotool script line.
    QString clickLine(QPoint at, int delayMs = 0) const;

    // Asks the window to close, as a window manager does when its close button is clicked.
    bool closeWindow() const;

    // The game's resident memory, from /proc, in kibibytes; 0 once it has gone.
    long residentKiB() const;

  private:
    QProcessEnvironment env_;
    QTemporaryDir dir_;
    QProcess process_;
    QString windowId_;
};

// The icons that a window gives the desktop (_NET_WM_ICON), by their widths.
std::map<int, QImage> windowIcons(const QString& windowId);
