#pragma once

#include <QPalette>
#include <QWidget>

// The empty window both floors open: the game's size and background, nothing in it.
inline void makeBlueWindow(QWidget& window) {
    window.setFixedSize(595, 423);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}
