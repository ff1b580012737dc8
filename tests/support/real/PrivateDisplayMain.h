#pragma once

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "PrivateServers.h"

// The main of a test that drives the real program on an X server of its own: the server
// starts first, then the test's Qt application joins it (to take screenshots), so that the
// test runs beside any other on the machine and can do with its server what it must.
// `prepare`, when given, readies the server (and the environment) before Qt joins it. The test
// and every program it starts have no D-Bus session bus (kNoDBus).
using PrepareDisplay = std::function<bool(const std::string& display, std::string* why)>;

template <typename Test>
int runOnPrivateDisplay(int argc, char** argv, const PrivateDisplay::Options& options = {},
                        const PrepareDisplay& prepare = {}) {
    PrivateDisplay display;
    std::string why;
    if (!display.start(&why, options) || (prepare && !prepare(display.name(), &why))) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", kNoDBus, 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
