// Where the main window opens and what size it remembers, on a 1280 x 800
// screen whose windows have a frame: the whole frame, title bar included,
// must open on the screen, and the size written at close must open the same
// window again.

#include "mainwindow/mainwindow.h"
#include "support/gui/programfixture.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {
struct StoredSize {
    int width = 0;
    int height = 0;
};

StoredSize storedSize(const QByteArray& ini) {
    StoredSize s;
    for (QByteArray line : ini.split('\n')) {
        line = line.trimmed();
        if (line.startsWith("WIDTH="))
            s.width = line.mid(6).toInt();
        else if (line.startsWith("HEIGHT="))
            s.height = line.mid(7).toInt();
    }
    return s;
}

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// One run of the program on the given ini: checks the placement, closes,
// and returns what ini it left behind.
QByteArray runOnce(const QByteArray& ini, QRect* frame = nullptr, bool maximise = false) {
    ProgramFixture f;
    if (!ini.isEmpty())
        f.writeFile(QStringLiteral("dishpoint.ini"), ini);
    f.start();
    MainWindow& w = f.main();
    const QRect g = w.frameGeometry();
    if (frame)
        *frame = g;
    if (maximise) {
        w.showMaximized();
        QTest::qWait(20);
    }
    if (!f.close())
        qWarning("main window refused to close");
    return f.readFile(QStringLiteral("dishpoint.ini"));
}
} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void frameOpensOnTheScreen_data();
    void frameOpensOnTheScreen();
    void afterAMaximisedRun();
};

void TestPlacement::frameOpensOnTheScreen_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QSize>("frameSize"); // empty: the available area
    QTest::newRow("no ini") << QByteArray() << QSize(804, 600);
    QTest::newRow("fits") << QByteArray("[FORM]\nWIDTH=1000\nHEIGHT=700\n") << QSize(1000, 700);
    QTest::newRow("below the minimum")
        << QByteArray("[FORM]\nWIDTH=300\nHEIGHT=200\n") << QSize(804, 404);
    QTest::newRow("larger than the screen")
        << QByteArray("[FORM]\nWIDTH=1600\nHEIGHT=1000\n") << QSize();
    QTest::newRow("damaged") << QByteArray("[FORM]\nWIDTH=99999\nHEIGHT=99999\n") << QSize();
    QTest::newRow("wider only") << QByteArray("[FORM]\nWIDTH=5000\nHEIGHT=500\n")
                                << QSize(1280, 500);
}

void TestPlacement::frameOpensOnTheScreen() {
    QFETCH(QByteArray, ini);
    QFETCH(QSize, frameSize);
    if (frameSize.isEmpty())
        frameSize = available().size();
    const QRect area = available();

    QRect frame;
    const QByteArray first = runOnce(ini, &frame);
    QCOMPARE(frame.size(), frameSize);
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    // Centred by the outer window.
    QCOMPARE(frame.left() - area.left(), (area.width() - frame.width()) / 2);
    QCOMPARE(frame.top() - area.top(), (area.height() - frame.height()) / 2);

    // What was written is the outer size, and it opens the same window again.
    const StoredSize stored = storedSize(first);
    QCOMPARE(QSize(stored.width, stored.height), frameSize);
    QRect again;
    const QByteArray second = runOnce(first, &again);
    QCOMPARE(again, frame);
    const StoredSize storedAgain = storedSize(second);
    QCOMPARE(QSize(storedAgain.width, storedAgain.height), frameSize);
}

void TestPlacement::afterAMaximisedRun() {
    const QByteArray maximised = runOnce(QByteArray(), nullptr, true);
    const StoredSize stored = storedSize(maximised);
    QCOMPARE(QSize(stored.width, stored.height), available().size());
    QRect frame;
    const QByteArray next = runOnce(maximised, &frame);
    QCOMPARE(frame, available());
    const StoredSize storedNext = storedSize(next);
    QCOMPARE(QSize(storedNext.width, storedNext.height), available().size());
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" DISHPOINT_TEST_DATA "/offscreen-1280x800-framed.json");
    QApplication app(argc, argv);
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
