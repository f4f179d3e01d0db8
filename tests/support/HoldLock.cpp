// SPDX-License-Identifier: GPL-3.0-or-later

// hx-hold-lock SIMULATOR: another Hangarix program writing that simulator, as the tests need one. It takes
// the simulator's writer lock as every write path does, says "held" on standard output, and keeps the
// lock until its standard input ends (or it is killed). When it cannot have the lock it prints why on
// standard error and ends with 1.
#include "platform/FileError.h"
#include "platform/WriterLock.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: hx-hold-lock SIMULATOR\n", stderr);
        return 2;
    }
    try {
        const hx::WriterLock lock = hx::WriterLock::ofSimulator(QString::fromLocal8Bit(argv[1]));
        std::puts("held");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    } catch (const hx::FileError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
