// The recent databases on the Load Database button's drop-down: what is
// added, what the menu offers, and the list kept in dishpoint.ini across a
// restart.

#include "database/dbfile.h"
#include "localisation/messages.h"
#include "platform/filenames.h"
#include "platform/profilefile.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/lgdbytes.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

namespace {
QMenu* recentMenu(const MainWindow& w) {
    return MainWindowParts::part<QMenu>(w, "pmRecent");
}

// The menu as it opens.
QList<QAction*> recentEntries(const MainWindow& w) {
    QMenu* menu = recentMenu(w);
    emit menu->aboutToShow();
    return menu->actions();
}

QStringList texts(const QList<QAction*>& entries) {
    QStringList out;
    for (const QAction* a : entries)
        out << a->text();
    return out;
}
} // namespace

class TestRecentFiles : public QObject {
    Q_OBJECT
private slots:
    void loadButtonOffersTheMenu();
    void loadImportAndSaveThroughRestart();
    void entryOpensWithSaveQuestion_data();
    void entryOpensWithSaveQuestion();
    void missingFileDisabled();
    void failedLoadNotAdded();
    void namesNotUtf8ThroughRestart_data();
    void namesNotUtf8ThroughRestart();
};

void TestRecentFiles::loadButtonOffersTheMenu() {
    ProgramFixture f;
    MainWindow& w = *f.start().mainWindow();
    LargeButton* load = button(w, "dxBarLargeButton1");
    QCOMPARE(load->menu(), recentMenu(w));
    QCOMPARE(load->popupMode(), QToolButton::MenuButtonPopup);
    // Nothing yet: one disabled line says so.
    const QList<QAction*> entries = recentEntries(w);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->text(), QStringLiteral("No recent databases"));
    QVERIFY(!entries.first()->isEnabled());
    // And an ini without recent files gets none written.
    QVERIFY(f.close());
    QVERIFY(!f.readFile("dishpoint.ini").contains("RECENT"));
}

void TestRecentFiles::loadImportAndSaveThroughRestart() {
    ProgramFixture f;
    QVERIFY(QDir(f.folder()).mkdir(QStringLiteral("sub")));
    f.writeFile(QStringLiteral("a.db5"), SerializeDB5(NamedSatellites(1)));
    f.writeFile(QStringLiteral("sub/old.lgd"), LgdBytes(NamedSatellites(2)));
    {
        MainWindow& w = *f.start().mainWindow();
        f.prompts.fileNames.enqueue(f.path("a.db5"));
        action(w, "aLoadDatabase")->trigger();
        f.prompts.fileNames.enqueue(f.path("sub/old.lgd"));
        action(w, "aImportLGD")->trigger();
        MarkModified(f.app().document());
        f.prompts.fileNames.enqueue(f.path("saved.db5"));
        button(w, "dxBLB_Save")->click();
        // Loaded again: moves to the top, not listed twice.
        f.prompts.fileNames.enqueue(f.path("a.db5"));
        action(w, "aLoadDatabase")->trigger();
        QCOMPARE(f.prompts.texts("error"), QStringList());
        QVERIFY(f.close());
    }
    // Written with the window's keys in the same file.
    const ProfileText ini = ProfileText::parse(f.readFile("dishpoint.ini"));
    QVERIFY(ini.value(QStringLiteral("FORM"), QStringLiteral("WIDTH")));
    QCOMPARE(ini.value(QStringLiteral("RECENT"), QStringLiteral("FILE1")), f.path("a.db5"));

    MainWindow& w = *f.start().mainWindow();
    const QList<QAction*> entries = recentEntries(w);
    QCOMPARE(texts(entries), (QStringList{"a.db5", "saved.db5", "old.lgd"}));
    QCOMPARE(entries.at(2)->toolTip(), QDir::toNativeSeparators(f.path("sub")));
    for (const QAction* a : entries)
        QVERIFY(a->isEnabled());
    // The old-format file is read by its name, as Load Database reads it.
    entries.at(2)->trigger();
    QCOMPARE(f.app().db().SatCount, 2);
    QCOMPARE(w.windowTitle(), QStringLiteral("DVB-S2 HD PC Software - ") +
                                  QDir::toNativeSeparators(f.path("sub/old.lgd")));
    QCOMPARE(texts(recentEntries(w)), (QStringList{"old.lgd", "a.db5", "saved.db5"}));
}

void TestRecentFiles::entryOpensWithSaveQuestion_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("cancel"); // the answer to the question
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("satellites");
    QTest::newRow("unchanged: no question") << false << false << QStringList{} << 3;
    QTest::newRow("changed, No") << true << false << QStringList{"question"} << 3;
    // Yes, then the save dialog cancelled: read all the same, as Load
    // Database goes on to its dialog.
    QTest::newRow("changed, Yes, cancelled")
        << true << false << QStringList{"question", "save"} << 3;
    // Cancel: nothing read, the changes and their undo kept.
    QTest::newRow("changed, Cancel") << true << true << QStringList{"question"} << 4;
}

void TestRecentFiles::entryOpensWithSaveQuestion() {
    QFETCH(bool, modified);
    QFETCH(bool, cancel);
    QFETCH(QStringList, expected);
    QFETCH(int, satellites);
    ProgramFixture f;
    f.writeFile(QStringLiteral("other.db5"), SerializeDB5(NamedSatellites(3)));
    MainWindow& w = *f.start().mainWindow();
    f.prompts.fileNames.enqueue(f.path("other.db5"));
    action(w, "aLoadDatabase")->trigger();
    if (modified)
        f.app().document().insertSatellite();
    f.prompts.clear();
    if (cancel)
        f.prompts.choices.enqueue(Prompts::Answer::Cancel);
    f.prompts.answers.enqueue(expected.contains(QStringLiteral("save")));
    recentEntries(w).first()->trigger();
    QCOMPARE(f.prompts.kinds(), expected);
    QCOMPARE(int(f.app().db().SatCount), satellites);
    QCOMPARE(w.isModified(), cancel);
    QCOMPARE(f.app().document().canUndo(), cancel);
}

void TestRecentFiles::missingFileDisabled() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("gone.db5"), SerializeDB5(NamedSatellites(1)));
    f.writeFile(QStringLiteral("kept.db5"), SerializeDB5(NamedSatellites(2)));
    MainWindow& w = *f.start().mainWindow();
    for (const char* name : {"gone.db5", "kept.db5"}) {
        f.prompts.fileNames.enqueue(f.path(name));
        action(w, "aLoadDatabase")->trigger();
    }
    QVERIFY(QFile::remove(f.path("gone.db5")));
    const QList<QAction*> entries = recentEntries(w);
    QCOMPARE(texts(entries), (QStringList{"kept.db5", "gone.db5"}));
    QVERIFY(entries.at(0)->isEnabled());
    QVERIFY(!entries.at(1)->isEnabled());
    // Back again, it can be chosen again.
    f.writeFile(QStringLiteral("gone.db5"), SerializeDB5(NamedSatellites(1)));
    QVERIFY(recentEntries(w).at(1)->isEnabled());
}

void TestRecentFiles::failedLoadNotAdded() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("bad.db5"), QByteArray("not a database"));
    MainWindow& w = *f.start().mainWindow();
    f.prompts.fileNames.enqueue(f.path("bad.db5"));
    action(w, "aLoadDatabase")->trigger();
    QCOMPARE(f.prompts.texts("error").size(), 1);
    QCOMPARE(texts(recentEntries(w)), QStringList{"No recent databases"});
}

void TestRecentFiles::namesNotUtf8ThroughRestart_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Latin-1") << QByteArray("caf\xE9.db5") << u"caf\uFFFD.db5"_qs;
    QTest::newRow("Latin-1, old format") << QByteArray("\xE0 jour.lgd") << u"\uFFFD jour.lgd"_qs;
}

// A file named on the command line whose name is not UTF-8 opens, its
// caption shows the name as well as it can, and it is offered again after
// a restart, under the same bytes.
void TestRecentFiles::namesNotUtf8ThroughRestart() {
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    const bool lgd = name.endsWith(".lgd");
    const RawNamesFolder folder;
    folder.write(name, lgd ? LgdBytes(NamedSatellites(2)) : SerializeDB5(NamedSatellites(2)));
    ProgramFixture f;
    {
        // As main() gives the argument's bytes.
        MainWindow& w =
            *f.startOpening(FileNames::fromLocal(folder.localPath() + name)).mainWindow();
        QCOMPARE(f.prompts.texts("error"), QStringList());
        QCOMPARE(f.app().db().SatCount, 2);
        QCOMPARE(w.windowTitle(), ConstText("Caption") + u' ' +
                                      QDir::toNativeSeparators(folder.path() + u'/' + shown));
        QVERIFY(f.close());
    }
    QVERIFY(f.readFile("dishpoint.ini").contains("\"" + folder.localPath() + name + "\""));

    MainWindow& w = *f.start().mainWindow();
    QCOMPARE(f.app().db().SatCount, 0);
    const QList<QAction*> entries = recentEntries(w);
    QCOMPARE(texts(entries), QStringList{shown});
    QVERIFY(entries.first()->isEnabled());
    entries.first()->trigger();
    QCOMPARE(f.prompts.texts("error"), QStringList());
    QCOMPARE(f.app().db().SatCount, 2);
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
