#pragma once

struct pa_context;

namespace toolkit {

// libpulse sends the sound server a cookie and, when the player has none, writes a new one to
// ~/.config/pulse/cookie, though a cookie that no server knows lets the client in nowhere (a
// local server lets the player in by their credentials). Where the player has no cookie that
// libpulse would read, this hands the context a made-up cookie in a file of memory only (its
// name under /proc/self/fd), so that libpulse writes none. A cookie the player has
// (PULSE_COOKIE, a cookie-file in a client.conf, the default files) is read as before. Call
// before the context connects.
void keepCookieUnwritten(pa_context* context);

}  // namespace toolkit
