#pragma once

#include <unistd.h>

#include <QProcess>

#include "real/ParentDeath.h"

// Makes what the process starts end with the test, even when the test dies without stopping
// it. The test must start it from its main thread, which lives as long as the test.
inline void endWithTest(QProcess& process) {
    const pid_t test = getpid();
    process.setChildProcessModifier([test] { dieWithParent(test); });
}
