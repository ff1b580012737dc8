#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "PrivateServers.h"

// A desktop of the test's own: a private X server (Xvfb) with a real window manager on it
// (openbox; fluxbox, which says how big its frame is only once a window is mapped), or
// a real Wayland compositor (Weston) shown in a window of that X server, so that xdotool can
// click what the compositor shows. Everything it started ends with it (or with its X server,
// when the test dies first); no program on it has a D-Bus session bus.
class DesktopSession {
  public:
    enum class Kind { Openbox, Fluxbox, Weston };

    DesktopSession() = default;
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool start(Kind kind, QSize screen, QString* why);

    // The environment for a program on this desktop, with the NAME=VALUE pairs in extra.
    QProcessEnvironment environment(const QStringList& extra = {}) const;
    // Runs a tool (xdotool, xprop, wmctrl...) on this desktop and returns what it printed.
    QString run(const QString& tool, const QStringList& arguments,
                const QStringList& extraEnvironment = {}) const;
    // What the X server's screen shows (for Weston: its output window at the top-left).
    QImage screenshot() const;

  private:
    bool startProcess(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& env, QString* why);

    QTemporaryDir runtime_;
    PrivateDisplay xvfb_;
    QString display_;  // ":N"
    QString waylandSocket_;
    std::vector<std::unique_ptr<QProcess>> processes_;  // on the X server, in the order started
};

// Where the game's client area is in a screenshot, found by the gun at rest, which the game
// draws at (156, 293) of its client area; a null point when the screenshot does not show it.
QPoint findClientArea(const QImage& shot);

// Whether the screenshot shows the game's layout with its client area at origin: the gun, and
// in each of the twelve slots one of the target frames.
bool showsLayout(const QImage& shot, QPoint origin, QString* why);

// Whether every pixel of rect in the screenshot is the window's blue.
bool allBlue(const QImage& shot, const QRect& rect);
