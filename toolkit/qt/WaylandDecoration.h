#pragma once

namespace toolkit {

// Who draws the window's title bar on Wayland. Qt draws its own only through a graphics
// buffer integration, which loads a whole OpenGL stack (tens of megabytes) into a program
// that draws in software; so the program turns Qt's off and, where the compositor does not
// decorate windows itself, draws a title bar of its own.

// Called before the QApplication exists: turns Qt's Wayland title bar off, unless the user
// has set QT_WAYLAND_DISABLE_WINDOWDECORATION, whose word then stands.
void takeOverWaylandTitleBar();

// Whether the window must draw its own title bar: on the Wayland platform, with Qt's turned
// off by the program, under a compositor that offers no server-side decorations
// (zxdg_decoration_manager_v1). Asked once; the answer then stays.
bool windowDrawsOwnTitleBar();

}  // namespace toolkit
