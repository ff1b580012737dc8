#pragma once

#include <QIcon>
#include <QString>

namespace toolkit::qt {

// The icon with the sizes drawn for it in 32-bit colour beside its ICO file
// ("MAINICON-256.png" beside "MAINICON.ico") added where the icon lacks them. The drawn sizes
// are read from their files each time a window system asks for them, not held: a window's
// icon is handed over once, and the largest sizes would otherwise stay in memory for good.
QIcon withDrawnSizes(const QIcon& icon, const QString& iconFile);

}  // namespace toolkit::qt
