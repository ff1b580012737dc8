/*
 * Builds the failure line by matching Qt's English messages against patterns and rewording them.
 * Reasons come from the plugin lines first, and from a fatal text only when those gave none. The
 * list of available plugins is added when one was missing, and what else Qt said comes last.
 * Nothing is kept between calls but the compiled patterns.
 */
#include "PlatformFailure.h"

#include <QRegularExpression>

namespace toolkit {

namespace {

QString oneLine(const QString& text) {
    return text.simplified();
}

}  // namespace

QString platformFailure(const QByteArray& platforms, const PlatformTalk& said,
                        const QString& fatal) {
    static const QRegularExpression notFound(
        QStringLiteral(R"re(^Could not find the Qt platform plugin "([^"]*)")re"));
    static const QRegularExpression notStarted(
        QStringLiteral(R"re(^Could not load the Qt platform plugin "([^"]*)")re"));
    // Qt's own fatal line when no plugin started, and the plugins it lists there.
    static const QRegularExpression noneStarted(
        QStringLiteral("^This application failed to start because no Qt platform plugin"));
    // The lazy group leaves the closing full stop out of the last name: "Available platform
    // plugins are: wayland, xcb." captures "wayland, xcb".
    static const QRegularExpression available(
        QStringLiteral(R"re(Available platform plugins are: ([^\n]*?)\.?\s*$)re"));

    QStringList reasons;
    bool missing = false;
    for (const QString& line : said.pluginLines) {
        if (const auto m = notFound.match(line); m.hasMatch()) {
            reasons << QStringLiteral("Qt has no plugin for \"%1\"").arg(m.captured(1));
            missing = true;
        } else if (const auto n = notStarted.match(line); n.hasMatch()) {
            reasons << QStringLiteral("the plugin for \"%1\" was found but did not start")
                           .arg(n.captured(1));
        }
    }
    const bool qtsOwnFatal = noneStarted.match(fatal).hasMatch();
    // No fatal text means a platform did start, so this reason is added even after plugin lines,
    // which may concern another platform tried before it.
    if (fatal.isEmpty()) {
        reasons << QStringLiteral("it started without a screen");
    } else if (reasons.isEmpty()) {
        reasons << (qtsOwnFatal ? QStringLiteral("no plugin started")
                                : QStringLiteral("its plugin stopped"));
    }
    // One arg() call with both values replaces in a single pass: a "%2" inside the environment's
    // text stays as it is, where chained calls would fill it in.
    QString line = QStringLiteral("Cannot start the display platform (QT_QPA_PLATFORM=\"%1\"): %2")
                       .arg(QString::fromLocal8Bit(platforms), reasons.join(QStringLiteral("; ")));
    if (const auto list = available.match(fatal); missing && list.hasMatch()) {
        QStringList plugins = list.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
        plugins.sort();
        line +=
            QStringLiteral(" (Qt's platform plugins: %1)").arg(plugins.join(QStringLiteral(", ")));
    }
    line += QLatin1Char('.');
    QStringList told;
    for (const QString& text : said.otherLines) {
        if (!told.contains(oneLine(text))) {
            told << oneLine(text);
        }
    }
    // Qt's own fatal text is already covered by the reasons; any other is quoted, as "its plugin
    // stopped" alone would not say why.
    if (!fatal.isEmpty() && !qtsOwnFatal) {
        told << oneLine(fatal);
    }
    if (!told.isEmpty()) {
        line += QStringLiteral(" Qt said: ") + told.join(QStringLiteral("; "));
        if (!line.endsWith(QLatin1Char('.')) && !line.endsWith(QLatin1Char('!'))) {
            line += QLatin1Char('.');
        }
    }
    return line;
}

}  // namespace toolkit
