#include "mainwindow/application.h"

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before any window, so it works without a display; the rest
    // of the command line is ignored.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("dishpoint (Dishpoint PC Software) " DISHPOINT_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
        }
    }
    QApplication app(argc, argv);
    // Calibri where installed, else its metric twin.
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    DishpointApplication program(QCoreApplication::applicationDirPath());
    program.start();
    return app.exec();
}
