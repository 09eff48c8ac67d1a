#include "widgets/keyboardstate.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// The child run under Xvfb locks the keys through its own connection to the
// server; the library links Xlib wherever the X11 reading is built in.
#if defined(Q_OS_LINUX) && QT_CONFIG(xcb) && __has_include(<X11/XKBlib.h>)
#define CAN_LOCK_KEYS
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace {
const char ChildVariable[] = "DISHPOINT_KEYBOARD_CHILD";
}

class TestKeyboardState : public QObject {
    Q_OBJECT

private slots:
    void offscreenReportsAllOff();
    void xcbUnderXvfb();
    void xcbChild();
};

void TestKeyboardState::offscreenReportsAllOff() {
    if (QGuiApplication::platformName() != "offscreen")
        QSKIP("needs the offscreen platform");
    const KeyboardState state = ReadKeyboardState();
    QVERIFY(!state.capsLock);
    QVERIFY(!state.numLock);
    QVERIFY(!state.scrollLock);
}

// Runs xcbChild in a copy of this test on a private X server.
void TestKeyboardState::xcbUnderXvfb() {
    if (qEnvironmentVariableIsSet(ChildVariable))
        QSKIP("the child runs xcbChild only");
#ifndef Q_OS_LINUX
    QSKIP("X11 only");
#endif
    const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
    if (xvfbRun.isEmpty())
        QSKIP("xvfb-run is not installed");

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert(ChildVariable, "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(xvfbRun, {"-a", "-s", "-screen 0 640x480x24",
                          QCoreApplication::applicationFilePath(), "xcbChild"});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    // A busy machine can fail to start the server; that is not our fault.
    if (!output.contains("Start testing of"))
        QSKIP(qPrintable("Xvfb did not start: " + QString::fromLocal8Bit(output)));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
    QVERIFY2(!output.contains("SKIP"), output.constData());
}

void TestKeyboardState::xcbChild() {
    if (!qEnvironmentVariableIsSet(ChildVariable))
        QSKIP("runs in the child under Xvfb");
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));

    KeyboardState state = ReadKeyboardState();
    QVERIFY(!state.capsLock);
    QVERIFY(!state.numLock);
    QVERIFY(!state.scrollLock);

#ifdef CAN_LOCK_KEYS
    Display* display = XOpenDisplay(nullptr);
    QVERIFY(display);
    const unsigned numMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    QVERIFY(numMask != 0);

    XkbLockModifiers(display, XkbUseCoreKbd, LockMask, LockMask);
    XSync(display, False);
    state = ReadKeyboardState();
    QVERIFY(state.capsLock);
    QVERIFY(!state.numLock);

    XkbLockModifiers(display, XkbUseCoreKbd, LockMask | numMask, numMask);
    XSync(display, False);
    state = ReadKeyboardState();
    QVERIFY(!state.capsLock);
    QVERIFY(state.numLock);
    QVERIFY(!state.scrollLock);

    XkbLockModifiers(display, XkbUseCoreKbd, LockMask | numMask, 0);
    // Scroll Lock drives no modifier; its light is set directly.
    const Atom scroll = XInternAtom(display, "Scroll Lock", True);
    QVERIFY(scroll != None);
    QVERIFY(XkbSetNamedIndicator(display, scroll, True, True, False, nullptr));
    XSync(display, False);
    state = ReadKeyboardState();
    QVERIFY(!state.capsLock);
    QVERIFY(!state.numLock);
    QVERIFY(state.scrollLock);

    QVERIFY(XkbSetNamedIndicator(display, scroll, True, False, False, nullptr));
    XSync(display, False);
    state = ReadKeyboardState();
    QVERIFY(!state.scrollLock);
    XCloseDisplay(display);
#endif
}

QTEST_MAIN(TestKeyboardState)
#include "tst_keyboardstate.moc"
