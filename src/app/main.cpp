#include "mainwindow/application.h"

#include <QApplication>
#include <QFile>
#include <QFont>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before any window, so it works without a display. Of the
    // rest, the first argument that is not an option names a file to open.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("dishpoint (Dishpoint PC Software) " DISHPOINT_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
        }
    }
    QApplication app(argc, argv);
    // Calibri where installed, else its metric twin.
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    QString fileToOpen;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-') {
            // The file system's own bytes, whatever the locale says.
            fileToOpen = QFile::decodeName(argv[i]);
            break;
        }
    }
    DishpointApplication program(QCoreApplication::applicationDirPath());
    program.start(true, fileToOpen);
    return app.exec();
}
