// Runs the single-instance guard like the program does, then holds the lock
// until standard input reaches its end (or the process is killed).
#include <QApplication>
#include <cstdio>

#include "platform/qt/single_instance.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // As in the program: the application name differs from the file name.
    QApplication::setApplicationName("Tranzor");
    if (!EnforceSingleInstance())
        return 0;
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
