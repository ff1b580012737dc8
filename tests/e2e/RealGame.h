#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

// The real game program running in the test's X server, looked at through screenshots of its
// window and driven with xdotool, as a player would.
class RealGame {
public:
    RealGame();
    ~RealGame();

    bool start(QString* why);
    QString windowId() const { return windowId_; }

    // A screenshot of the window's client area.
    QImage grab() const;
    void click(QPoint at) const;
    void clickSlot(int k) const;
    void clickPause() const;

    // The slot's box in the window, and whether a screenshot shows a given store frame there.
    static QRect slotBox(int k);
    static bool shows(const QImage& shot, int k, const QImage& frame);

    QProcess& process() { return process_; }

private:
    QProcess process_;
    QString windowId_;
};

// Runs xdotool with the arguments and returns what it printed, trimmed.
QString xdotool(const QStringList& arguments);
