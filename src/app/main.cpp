#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dishpoint PC Software"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("DVB-S2 HD PC Software"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
