#include "mainwindow/dishpointapplication.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStringList>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before any window, so it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("dishpoint (Dishpoint PC Software) " DISHPOINT_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
        }
    }
    QApplication app(argc, argv);
    // Calibri where installed, else its metric twin.
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    // QApplication has taken its own options out of argv.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]); // the file system's bytes
    DishpointApplication program(QCoreApplication::applicationDirPath());
    program.start(true, FileToOpen(arguments));
    return app.exec();
}
