#pragma once

// The real window of the in-process fixture on a scaled X screen, as the X server holds it and
// as a player's pointer reaches it: what the Qt front end's scale tests read and click.
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "GameFixture.h"
#include "QtFrontEnd.h"
#include "Xdotool.h"

namespace xscreen {

// A box of the client area in the screen's pixels, as the window system places it.
inline QRect onDevice(const QRect& box, qreal s) {
    return {QPoint(qRound(box.left() * s), qRound(box.top() * s)),
            QSize(qRound(box.width() * s), qRound(box.height() * s))};
}

inline QPoint clientPos(GameFixture& f) {
    return toolkit::qt::widget(f.form()).clientArea()->pos();
}

// The client area as the X server holds it, in its own pixels, once painted.
inline QImage clientOnScreen(GameFixture& f, qreal s) {
    QCoreApplication::processEvents();
    QTest::qWait(50);  // the frame's pixels reach the server
    QWidget& window = f.window();
    const QImage whole =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    return whole.copy(onDevice(QRect(clientPos(f), facts::kClientArea.size()), s));
}

// The player's click through the X server at a point of the client area, in its units.
inline bool clickThroughX(GameFixture& f, QPointF at, qreal s) {
    const QPointF device = (at + QPointF(clientPos(f))) * s;
    return xdo::succeeds({QStringLiteral("mousemove"), QStringLiteral("--window"),
                          QString::number(f.window().winId()), QString::number(qRound(device.x())),
                          QString::number(qRound(device.y())), QStringLiteral("click"),
                          QStringLiteral("1")});
}

}  // namespace xscreen
