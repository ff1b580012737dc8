#pragma once

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "PrivateServers.h"

// The main of a test that drives the real program on an X server of its own: the server
// starts first, then the test's Qt application joins it (to take screenshots), so that the
// test runs beside any other on the machine and can do with its server what it must.
template <typename Test>
int runOnPrivateDisplay(int argc, char** argv) {
    PrivateDisplay display;
    std::string why;
    if (!display.start(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
