#pragma once

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "EmbeddedFont.h"
#include "Fonts.h"

// The window both floors open: the game's size and background, with what the game shows in
// its first second besides its pictures (the two score labels in their type and boxes, and
// the pause button), so that a floor pays for the same text as the game.
inline void makeBlueWindow(QWidget& window) {
    window.setFixedSize(595, 423);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFont(toolkit::qt::qtFont(sansFont(11)));

    // Owned by the window, like the game's components.
    const auto label = [&window](const char* text, int top, int width) {
        auto* l = new QLabel(QString::fromLatin1(text), &window);
        l->setGeometry(30, top, width, 27);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setFont(toolkit::qt::qtFont(sansFont(20)));
        QPalette white = l->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(white);
    };
    label("Label2", 226, 347);
    label("Label1", 200, 355);
    auto* button = new QPushButton(QStringLiteral("Пауза"), &window);
    button->setGeometry(2, 392, 153, 25);
    button->setAutoDefault(false);
}
