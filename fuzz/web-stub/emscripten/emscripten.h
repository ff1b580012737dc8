#pragma once

// Enough of emscripten's header for the web front end's pack reader to build natively, for its
// fuzz target: what the page calls stays exported code.
#define EMSCRIPTEN_KEEPALIVE
