/*
 * Writes an event as one line of text and reads such a line back. For clicks, describe() adds the
 * name of what lies under the point; parse() accepts that bracketed name but ignores it, since the
 * coordinates decide.
 */
#include "Event.h"

#include <QRegularExpression>

#include "GameModel.h"

namespace {

QString target(QPoint at) {
    if (const int k = GameModel::slotAt(at)) {
        return QStringLiteral(" (Kivo%1)").arg(k);
    }
    return GameModel::onPauseButton(at) ? QStringLiteral(" (PauseButton)") : QString();
}

}  // namespace

QString Event::describe() const {
    switch (kind) {
        case Kind::Advance:
            return QStringLiteral("advance %1 ms").arg(ms);
        case Kind::Click:
            return QStringLiteral("click %1,%2").arg(at.x()).arg(at.y()) + target(at);
        case Kind::DoubleClick:
            return QStringLiteral("double-click %1,%2").arg(at.x()).arg(at.y()) + target(at);
        case Kind::Space:
            return QStringLiteral("space bar");
    }
    return {};
}

bool Event::parse(const QString& line, Event* out) {
    static const QRegularExpression advanceLine(QStringLiteral("^advance (\\d+) ms$"));
    // Group 1 is the kind of click, 2 and 3 the coordinates, 4 a slot number, 5 the pause button;
    // the branches below tell the forms apart by which group is filled.
    static const QRegularExpression clickLine(QStringLiteral(
        "^(click|double-click) (?:(\\d+),(\\d+)|Kivo(\\d+)|(PauseButton))(?: \\(.*\\))?$"));
    const QString text = line.trimmed();
    if (text == QLatin1String("space bar")) {
        *out = space();
        return true;
    }
    if (const auto m = advanceLine.match(text); m.hasMatch()) {
        *out = advance(m.captured(1).toInt());
        return true;
    }
    const auto m = clickLine.match(text);
    if (!m.hasMatch()) {
        return false;
    }
    QPoint at;
    if (!m.captured(2).isEmpty()) {
        at = {m.captured(2).toInt(), m.captured(3).toInt()};
    } else if (!m.captured(4).isEmpty()) {
        const int k = m.captured(4).toInt();
        // Slots count from 1, so "click Kivo0" is refused. As with the other refusal, *out is
        // still untouched here.
        if (k < 1 || k > kSlotCount) {
            return false;
        }
        at = GameModel::slotBox(k).adjusted(10, 5, -10, -5).center();
    } else {
        at = kPauseButtonCentre;
    }
    *out = m.captured(1) == QLatin1String("click") ? click(at) : doubleClick(at);
    return true;
}
