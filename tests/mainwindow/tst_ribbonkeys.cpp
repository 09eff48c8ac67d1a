// The ribbon by keyboard, driven through the window as the keys come: each
// command's letter with Alt in every shipped language, F10 and the keys
// within the ribbon, the drop-downs, Shift+F10 as the Menu key, and where
// the keys are at the start and after a recent file.

#include "database/dbfile.h"
#include "database/names.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbonbutton.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QShortcut>
#include <QTest>
#include <QTimer>

namespace {

const QString ShippedFolder =
    QStringLiteral(DISHPOINT_SOURCE_DIR) + QStringLiteral("/resources/translations");

// The ribbon's commands in its order.
const char* const Commands[] = {"dxBarLargeButton1", "dxBLB_Save",        "dxBLB_Undo",
                                "dxBLB_Redo",        "dxBarLargeButton6", "dxBarLargeButton5",
                                "dxBLB_Tools",       "dxBLB_Settings",    "dxBarLargeButton2",
                                "dxBarLargeButton3", "dxBarLargeButton4"};

Database keysDatabase() {
    Database db;
    db.LnbCount = 1;
    PackName(QStringLiteral("Universal"), db.LnbList[0].Name);
    db.SatCount = 2;
    for (int i = 0; i < 2; ++i)
        PackName(QStringLiteral("Sat %1").arg(i + 1), db.SatList[size_t(i)].Name);
    db.TpCount = 2;
    for (int i = 0; i < 2; ++i) {
        db.TpList[size_t(i)].SatIndex = uint8_t(i);
        db.TpList[size_t(i)].Frequency = uint16_t(11000 + i);
        db.TpList[size_t(i)].SymbolRate = 27500;
    }
    db.ChannelCount = 3;
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < 3; ++i) {
        db.ChannelList[size_t(i)].TpIndex = uint16_t(i / 2);
        PackName(QLatin1String(names[i]), db.ChannelList[size_t(i)].Name);
    }
    return db;
}

RibbonButton* command(const MainWindow& w, const char* name) {
    return MainWindowParts::part<RibbonButton>(w, name);
}

// "Alt+L", "Shift+F10", "Down": one key as the window gets it.
void press(MainWindow& w, const QString& key) {
    const QKeyCombination k = QKeySequence::fromString(key)[0];
    QTest::keyClick(w.windowHandle(), k.key(), k.keyboardModifiers());
}

// The key of a letter as a keyboard gives it: the letter's upper case.
Qt::Key keyOf(QChar letter) {
    return Qt::Key(letter.toUpper().unicode());
}

// Where the keys are in the window, once it is active again.
QString focusName(const MainWindow& w) {
    QWidget* f = w.focusWidget();
    return f ? f->objectName() : QString();
}

// What one key did, as the user sees it: a dialog it opened ("dialog
// F_Settings"), a file dialog ("open *.db5"), "help", "undo", "redo", a
// menu it opened ("menu pmTools", left open), "closed", or "".
class Outcome {
public:
    Outcome(ProgramFixture& f, MainWindow& w) : m_f(f), m_w(w) {
        w.openDocument = [this](const QString&) { m_help = true; };
    }
    QString after(const std::function<void()>& keys) {
        m_help = false;
        m_f.prompts.clear();
        const QString redoBefore = m_w.document().redoText();
        // A dialog the keys open is noted and closed, whenever it comes.
        QString dialog;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&dialog] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog = d->objectName();
                d->reject();
            }
        });
        closer.start(0);
        keys();
        QApplication::processEvents();
        closer.stop();
        if (!dialog.isEmpty())
            return QStringLiteral("dialog ") + dialog;
        if (!m_w.isVisible())
            return QStringLiteral("closed");
        if (!m_f.prompts.asked.isEmpty()) {
            const ScriptedPrompts::Asked& a = m_f.prompts.asked.back();
            return a.kind + QLatin1Char(' ') + a.dialogSpec.pattern;
        }
        if (m_help)
            return QStringLiteral("help");
        if (QWidget* popup = QApplication::activePopupWidget())
            return QStringLiteral("menu ") + popup->objectName();
        const QString redoAfter = m_w.document().redoText();
        if (redoAfter != redoBefore)
            return redoAfter.isEmpty() ? QStringLiteral("redo") : QStringLiteral("undo");
        return QString();
    }

private:
    ProgramFixture& m_f;
    MainWindow& m_w;
    bool m_help = false;
};

void activate(MainWindow& w) {
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
}

} // namespace

class TestRibbonKeys : public QObject {
    Q_OBJECT
private slots:
    void everyCommandByItsLetter_data();
    void everyCommandByItsLetter();
    void lettersShownWhileAltIsHeld();
    void keysInTheRibbon_data();
    void keysInTheRibbon();
    void menuKeyOfAList_data();
    void menuKeyOfAList();
    void recentFileByMouseGivesTheKeysToTheList();
};

void TestRibbonKeys::everyCommandByItsLetter_data() {
    QTest::addColumn<QString>("file");    // empty: the built-in English
    QTest::addColumn<QString>("letters"); // the commands' letters, where the manual names them
    QTest::newRow("English") << QString() << QStringLiteral("lsurietdhax");
    const QStringList files =
        QDir(ShippedFolder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 3);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file << QString();
}

// Each command has a letter of its own caption, none twice and none
// another key of the window's: Alt with it does what a click does.
void TestRibbonKeys::everyCommandByItsLetter() {
    QFETCH(QString, file);
    QFETCH(QString, letters);
    ProgramFixture f;
    f.writeFile(QStringLiteral("help.pdf"), "%PDF");
    if (!file.isEmpty())
        QVERIFY(QFile::copy(QDir(ShippedFolder).filePath(file), f.path(file)));
    MainWindow& w = f.startWith(keysDatabase());
    languageBox(w)->setCurrentIndex(languageBox(w)->count() - 1);
    MarkModified(w.document());
    activate(w);

    QString chosen;
    for (const char* name : Commands) {
        const RibbonButton* b = command(w, name);
        const QChar letter = b->mnemonicLetter();
        QVERIFY2(!letter.isNull(), name);
        QVERIFY2(b->text().toLower().contains(letter), qPrintable(b->text() + letter));
        QVERIFY2(!chosen.contains(letter), qPrintable(b->text()));
        chosen += letter;
    }
    if (!letters.isEmpty())
        QCOMPARE(chosen, letters);
    QList<QKeySequence> keys;
    for (const QAction* a : w.findChildren<QAction*>())
        keys += a->shortcuts();
    for (const QShortcut* s : w.findChildren<QShortcut*>())
        keys += s->keys();
    for (QChar letter : chosen)
        QVERIFY2(!keys.contains(QKeySequence(Qt::ALT | keyOf(letter))), qPrintable(letter));

    const QStringList outcomes = {
        "open *.db5", "save *.db5",      "undo",         "redo",
        "open *.lgd", "save *.xls",      "menu pmTools", "dialog F_Settings",
        "help",       "dialog F_Splash", "closed"};
    Outcome outcome(f, w);
    for (int i = 0; i < outcomes.size(); ++i) {
        const QChar letter = chosen.at(i);
        const QString did = outcome.after(
            [&] { QTest::keyClick(w.windowHandle(), keyOf(letter), Qt::AltModifier); });
        QVERIFY2(did == outcomes.at(i), qPrintable(QStringLiteral("%1 Alt+%2: %3")
                                                       .arg(QLatin1String(Commands[i]))
                                                       .arg(letter)
                                                       .arg(did)));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

// Held Alt underlines the letters; let go, the ribbon looks as before.
void TestRibbonKeys::lettersShownWhileAltIsHeld() {
    ProgramFixture f;
    MainWindow& w = *f.start().mainWindow();
    activate(w);
    QWidget* band = ribbon(w);
    const QImage plain = band->grab().toImage();
    QTest::keyPress(w.windowHandle(), Qt::Key_Alt);
    QApplication::processEvents();
    for (const char* name : Commands)
        QVERIFY2(command(w, name)->mnemonicShown(), name);
    for (const char* name : {"dxBarLargeButton1", "dxBLB_Undo"}) {
        // Each button's own picture changes: its caption gets the line.
        RibbonButton* b = command(w, name);
        b->setMnemonicShown(false);
        const QImage without = b->grab().toImage();
        b->setMnemonicShown(true);
        QVERIFY2(b->grab().toImage() != without, name);
    }
    QTest::keyRelease(w.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QApplication::processEvents();
    for (const char* name : Commands)
        QVERIFY2(!command(w, name)->mnemonicShown(), name);
    QCOMPARE(band->grab().toImage(), plain);
}

void TestRibbonKeys::keysInTheRibbon_data() {
    QTest::addColumn<QString>("state"); // "", "modified", "undone", "recent"
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("focus");   // afterwards
    QTest::addColumn<QString>("outcome"); // of the last key, as Outcome says it
    QTest::addColumn<bool>("shown");      // the letters afterwards

    const QString load = QStringLiteral("dxBarLargeButton1");
    const QString list = QStringLiteral("cxGTV_Channel");
    auto keys = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    QTest::newRow("at the start the keys are in the list")
        << "" << QStringList() << list << "" << false;
    QTest::newRow("typing searches the list") << "" << keys("G") << list << "" << false;
    QTest::newRow("Enter edits") << "" << keys("Return") << list << "dialog F_Channels" << false;
    QTest::newRow("F10 enters at Load") << "" << keys("F10") << load << "" << true;
    QTest::newRow("F10 again goes back") << "" << keys("F10 F10") << list << "" << false;
    QTest::newRow("Esc goes back") << "" << keys("F10 Esc") << list << "" << false;
    QTest::newRow("Right skips what is grey") << "" << keys("F10 Right") << "dxBarLargeButton6"
                                              << "" << true;
    QTest::newRow("Right to Save when modified") << "modified" << keys("F10 Right") << "dxBLB_Save"
                                                 << "" << true;
    QTest::newRow("Left wraps to Exit") << "" << keys("F10 Left") << "dxBarLargeButton4"
                                        << "" << true;
    QTest::newRow("Tab moves on") << "" << keys("F10 Tab Tab") << "dxBarLargeButton5"
                                  << "" << true;
    QTest::newRow("End, Home") << "" << keys("F10 End Home") << load << "" << true;
    QTest::newRow("Down from Undo to Redo")
        << "undone" << keys("F10 Right Right Down") << "dxBLB_Redo"
        << "" << true;
    QTest::newRow("Up from Redo to Undo")
        << "undone" << keys("F10 Right Right Right Up") << "dxBLB_Undo"
        << "" << true;
    QTest::newRow("Enter starts the command")
        << "" << keys("F10 Return") << list << "open *.db5" << false;
    QTest::newRow("Space starts it too")
        << "" << keys("F10 Right Space") << list << "open *.lgd" << false;
    QTest::newRow("the letter alone in the ribbon")
        << "" << keys("F10 H") << list << "help" << false;
    QTest::newRow("Enter on Device Settings")
        << "" << keys("F10 End Left Left Left Return") << list << "dialog F_Settings" << false;
    QTest::newRow("Down opens the recent files")
        << "recent" << keys("F10 Down") << load << "menu pmRecent" << true;
    QTest::newRow("Esc closes them back to Load")
        << "recent" << keys("F10 Down Esc") << load << "" << true;
    QTest::newRow("a recent file chosen, the keys are in the list")
        << "recent" << keys("F10 Down Return") << list << "" << false;
    QTest::newRow("Space opens Tools")
        << "" << keys("F10 Left Left Left Left Left Space") << "dxBLB_Tools"
        << "menu pmTools" << true;
    QTest::newRow("Down opens Tools")
        << "" << keys("F10 Left Left Left Left Left Down") << "dxBLB_Tools"
        << "menu pmTools" << true;
    QTest::newRow("Alt+T opens Tools from the list")
        << "" << keys("Alt+T") << list << "menu pmTools" << false;
    QTest::newRow("Tools starts at Check") << "" << keys("Alt+T Return") << ""
                                           << "" << false;
    QTest::newRow("Alt+L from the ribbon")
        << "" << keys("F10 Right Alt+L") << list << "open *.db5" << false;
}

void TestRibbonKeys::keysInTheRibbon() {
    QFETCH(QString, state);
    QFETCH(QStringList, keys);
    QFETCH(QString, focus);
    QFETCH(QString, outcome);
    QFETCH(bool, shown);
    ProgramFixture f;
    f.writeFile(QStringLiteral("help.pdf"), "%PDF");
    f.writeFile(QStringLiteral("other.db5"), SerializeDB5(NamedSatellites(5)));
    MainWindow& w = f.startWith(keysDatabase());
    if (state == QLatin1String("recent")) {
        f.prompts.fileNames.enqueue(f.path(QStringLiteral("other.db5")));
        action(w, "aLoadDatabase")->trigger();
        QCOMPARE(int(w.db().SatCount), 5);
        // Changed since: the entry reads it anew.
        f.writeFile(QStringLiteral("other.db5"), SerializeDB5(NamedSatellites(4)));
    }
    if (state == QLatin1String("modified") || state == QLatin1String("undone"))
        MarkModified(w.document());
    if (state == QLatin1String("undone"))
        w.document().undo();
    activate(w);

    Outcome did(f, w);
    QString last;
    for (const QString& key : keys)
        last = did.after([&] { press(w, key); });
    if (focus.isEmpty()) // Check: the panel shows
        QVERIFY(part<QDockWidget>(w, "dpCheck")->isVisible());
    else
        QCOMPARE(focusName(w), focus);
    QCOMPARE(last, outcome);
    QCOMPARE(command(w, "dxBarLargeButton1")->mnemonicShown(), shown);
    if (outcome == QLatin1String("menu pmTools")) // opened by the keys: on its first item
        QCOMPARE(popupMenu(w, "pmTools")->activeAction(), action(w, "aCheck"));
    if (keys.join(QLatin1Char(' ')) == QLatin1String("G"))
        QCOMPARE(grid(w, "cxGTV_Channel")->focusedRecordIndex(), 2);
    if (state == QLatin1String("recent") && keys.endsWith(QStringLiteral("Return")))
        QCOMPARE(int(w.db().SatCount), 4); // the first entry read
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void TestRibbonKeys::menuKeyOfAList_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("menuKey"); // the Menu key, or Shift+F10
    QTest::addColumn<QString>("menu"); // the popup that opens
    const struct {
        int page;
        const char* grid;
        const char* menu;
    } lists[] = {{0, "cxGTV_Channel", "pmChannels"},
                 {1, "cxGTV_TP", "pmTPs"},
                 {2, "cxGTV_SAT", "pmSatellites"},
                 {3, "cxGTV_LNB", ""}};
    for (const auto& l : lists) {
        for (bool menuKey : {true, false}) {
            QTest::addRow("%s %s", l.grid, menuKey ? "Menu key" : "Shift+F10")
                << l.page << QString::fromLatin1(l.grid) << menuKey << QString::fromLatin1(l.menu);
        }
    }
}

// Shift+F10 opens a list's popup menu where the Menu key does: at the
// focused row.
void TestRibbonKeys::menuKeyOfAList() {
    QFETCH(int, page);
    QFETCH(QString, grid);
    QFETCH(bool, menuKey);
    QFETCH(QString, menu);
    ProgramFixture f;
    MainWindow& w = f.startWith(keysDatabase());
    activate(w);
    pages(w)->setCurrentIndex(page);
    GridView* g = ::grid(w, qPrintable(grid));
    g->setFocus();
    g->focusRecord(1);
    QApplication::processEvents();
    if (menuKey) {
        // As the window system delivers the Menu key.
        const QPoint at = g->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent e(QContextMenuEvent::Keyboard, at, g->mapToGlobal(at));
        QApplication::sendEvent(g, &e);
    } else {
        press(w, QStringLiteral("Shift+F10"));
    }
    QApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    QCOMPARE(popup ? popup->objectName() : QString(), menu);
    if (!popup)
        return;
    const QRect row = g->visualRect(g->currentIndex());
    const QPoint corner = g->viewport()->mapFromGlobal(popup->pos());
    QVERIFY2(corner.y() >= row.top() && corner.y() <= row.bottom() + 1,
             qPrintable(QStringLiteral("menu at %1, row %2..%3")
                            .arg(corner.y())
                            .arg(row.top())
                            .arg(row.bottom())));
    popup->close();
}

// Chosen by mouse, wherever the keys were, a recent file gives them to
// the list it is read into.
void TestRibbonKeys::recentFileByMouseGivesTheKeysToTheList() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("other.db5"), SerializeDB5(NamedSatellites(5)));
    MainWindow& w = f.startWith(keysDatabase());
    f.prompts.fileNames.enqueue(f.path(QStringLiteral("other.db5")));
    action(w, "aLoadDatabase")->trigger();
    activate(w);
    languageBox(w)->setFocus(Qt::MouseFocusReason); // a language chosen by mouse
    QCOMPARE(focusName(w), QStringLiteral("cxCB_Lang"));
    QMenu* recent = popupMenu(w, "pmRecent");
    LargeButton* load = button(w, "dxBarLargeButton1");
    recent->popup(load->mapToGlobal(QPoint(0, load->height())));
    QVERIFY(QTest::qWaitForWindowExposed(recent));
    QAction* entry = recent->actions().first();
    QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(entry).center());
    QApplication::processEvents();
    QCOMPARE(int(w.db().SatCount), 5);
    QCOMPARE(focusName(w), QStringLiteral("cxGTV_Channel"));
}

QTEST_MAIN(TestRibbonKeys)
#include "tst_ribbonkeys.moc"
