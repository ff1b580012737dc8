#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

namespace toolkit {

// What the window needs from an X11 window manager that Qt does not do itself. Each does
// nothing when the program does not run on X11 or the window has no native window yet.

// The frame the window manager will draw around the window, in device pixels, asked for
// before the window is mapped (_NET_REQUEST_FRAME_EXTENTS) and read from _NET_FRAME_EXTENTS.
// Zero margins when no window manager answers within a moment.
QMargins x11FrameExtents(const QWidget& window);

// The frame the window manager has said it draws, in device pixels, without waiting: false
// while it has said none.
bool x11FrameExtentsSet(const QWidget& window, QMargins* margins);

// Writes the old-style WM_NAME as compound text, which every X client decodes in any locale
// (Qt writes it in the encoding of the program's locale, which under LANG=C garbles any
// character outside ASCII).
void setX11WmName(const QWidget& window, const QString& title);

}  // namespace toolkit
