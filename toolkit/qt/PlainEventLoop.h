#pragma once

namespace toolkit::qt {

// Has the application object take Qt's own event loop on poll() rather than GLib's: the
// program adds no GLib sources, and Qt's own loop does less work on each timer's wake-up. A
// player's own choice (QT_NO_GLIB set either way) stands. Called before any thread starts,
// as it sets an environment variable for the program's life.
void choosePlainEventLoop();

}  // namespace toolkit::qt
