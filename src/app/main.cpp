#include "mainwindow/application.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Calibri where installed, else its metric twin.
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    DishpointApplication program(QCoreApplication::applicationDirPath());
    program.start();
    return app.exec();
}
