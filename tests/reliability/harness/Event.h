#pragma once

#include <QPoint>
#include <QString>

// One thing that happens to the game in a checked run: time passes on the manual clock, or
// the player clicks, double-clicks or presses the space bar.
struct Event {
    enum class Kind { Advance, Click, DoubleClick, Space };

    Kind kind = Kind::Advance;
    int ms = 0;  // Advance
    QPoint at;   // Click, DoubleClick: window coordinates

    static Event advance(int ms) { return {Kind::Advance, ms, {}}; }
    static Event click(QPoint at) { return {Kind::Click, 0, at}; }
    static Event doubleClick(QPoint at) { return {Kind::DoubleClick, 0, at}; }
    static Event space() { return {Kind::Space, 0, {}}; }

    // A line such as "click 150,37 (Kivo2)", for counterexamples.
    QString describe() const;
    // Reads a line as describe() writes it, so that a counterexample can be replayed; a click
    // may also name its target ("click Kivo3", "click PauseButton": the middle of it). Returns
    // false for a line that is none of these.
    static bool parse(const QString& line, Event* out);
};

// A point of the client area, clamped to it, that a click can be sent to. QTest takes (0, 0)
// for "the middle of the window", so that one corner pixel becomes its neighbour (1, 0).
inline QPoint clickablePoint(int x, int y) {
    x = x < 0 ? 0 : x > 594 ? 594 : x;
    y = y < 0 ? 0 : y > 422 ? 422 : y;
    return x == 0 && y == 0 ? QPoint(1, 0) : QPoint(x, y);
}

// The middle of the pause button, where a player clicks it.
inline constexpr QPoint kPauseButtonCentre{78, 404};
