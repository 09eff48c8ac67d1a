// The main window driven as a user would: start-up, the ini file, the
// database commands and the close question, against a temporary program
// folder.

#include "database/dbfile.h"
#include "database/names.h"
#include "localisation/messages.h"
#include "mainwindow/largebutton.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbongroup.h"
#include "mainwindow/splashscreen.h"
#include "mainwindow/usagebar.h"
#include "platform/fileio.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/hostilefiles.h"
#include "support/lgdbytes.h"
#include "support/utf16text.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
std::unique_ptr<Database> smallDatabase(int satellites = 2, int transponders = 3,
                                        int channels = 4) {
    auto db = std::make_unique<Database>();
    db->LnbCount = 1;
    PackName(QStringLiteral("Universal"), db->LnbList[0].Name);
    db->SatCount = uint8_t(satellites);
    for (int i = 0; i < satellites; ++i) {
        PackName(QStringLiteral("Sat %1").arg(i + 1), db->SatList[i].Name);
        db->SatList[i].Orbit = uint16_t(0x8000 | (100 + i));
    }
    db->TpCount = uint16_t(transponders);
    for (int i = 0; i < transponders; ++i) {
        db->TpList[i].SatIndex = uint8_t(i % qMax(1, satellites));
        db->TpList[i].Frequency = uint16_t(11000 + i);
        db->TpList[i].SymbolRate = 27500;
    }
    db->ChannelCount = uint16_t(channels);
    for (int i = 0; i < channels; ++i) {
        db->ChannelList[i].TpIndex = uint16_t(i % qMax(1, transponders));
        PackName(QStringLiteral("Channel %1").arg(i + 1), db->ChannelList[i].Name);
        db->ChannelList[i].Sid = uint16_t(100 + i);
    }
    db->DeviceSettings.Volume = 7;
    return db;
}

QByteArray smallDb5(int satellites = 2, int transponders = 3, int channels = 4) {
    return SerializeDB5(*smallDatabase(satellites, transponders, channels));
}

MainWindow& mainOf(ProgramFixture& f) {
    return *f.app().mainWindow();
}

QString cell(GridView* grid, int record, int column) {
    return grid->store()->displayText(record, column);
}

void writeIni(ProgramFixture& f, const QString& body) {
    f.writeFile(QStringLiteral("dishpoint.ini"), ("[FORM]\n" + body).toUtf8());
}

QMap<QString, QString> iniKeys(ProgramFixture& f) {
    QMap<QString, QString> keys;
    const QList<QByteArray> lines = f.readFile(QStringLiteral("dishpoint.ini")).split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        const int eq = line.indexOf('=');
        if (eq > 0)
            keys.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return keys;
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageConstants::resetToDefaults(); }

    void firstStartWithoutIni();
    void windowGeometryFromIni_data();
    void windowGeometryFromIni();
    void startWithoutDefaultDatabase();
    void startWithDefaultDatabase();
    void damagedDefaultDatabase_data();
    void damagedDefaultDatabase();
    void layoutAndTexts();
    void usageBarTexts_data();
    void usageBarTexts();
    void loadDatabase_data();
    void loadDatabase();
    void importLgd();
    void saveQuestionOnLoad_data();
    void saveQuestionOnLoad();
    void loadFailureKeepsEverything_data();
    void loadFailureKeepsEverything();
    void saveToOtherFileAndDefault();
    void saveFailures_data();
    void saveFailures();
    void closeQuestion_data();
    void closeQuestion();
    void closeWithUnwritableIni();
    void oversizedIniLeftAlone();
    void utf16IniStaysUtf16();
    void sortedGridKeepsRecordIndexes();
    void helpOpensPdfInProgramFolder();
    void aboutShowsSplashUntilClicked();
};

void TestMainWindow::firstStartWithoutIni() {
    ProgramFixture f;
    f.start();
    MainWindow& w = mainOf(f);
    QCOMPARE(w.size(), QSize(800, 600));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(w.pos(), QPoint((screen.width() - 800) / 2, (screen.height() - 600) / 2));
    QCOMPARE(languageBox(w)->currentIndex(), 0);
    QCOMPARE(languageBox(w)->count(), 1);
    QCOMPARE(pages(w)->currentIndex(), 0);
    QVERIFY(f.close());
    const auto keys = iniKeys(f);
    QCOMPARE(QStringList(keys.keys()), (QStringList{"HEIGHT", "LANG", "LEFT", "TOP", "WIDTH"}));
    QCOMPARE(keys.value("WIDTH"), QStringLiteral("800"));
    QCOMPARE(keys.value("HEIGHT"), QStringLiteral("600"));
    QCOMPARE(keys.value("LANG"), QStringLiteral("0"));
    QCOMPARE(keys.value("LEFT"), QString::number(w.x()));
}

void TestMainWindow::windowGeometryFromIni_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("atOrigin");
    QTest::newRow("raised to the minimum") << "WIDTH=300\nHEIGHT=200\n" << QSize(800, 400) << false;
    QTest::newRow("position ignored") << "LEFT=-2000\nTOP=5000\n" << QSize(800, 600) << false;
    QTest::newRow("hex 0x") << "WIDTH=0x400\n" << QSize(1024, 600) << false;
    QTest::newRow("hex $") << "WIDTH=$400\nHEIGHT=$300\n" << QSize(1024, 768) << false;
    QTest::newRow("not a number") << "WIDTH=wide\nHEIGHT=12abc\n" << QSize(800, 600) << false;
    QTest::newRow("larger than the screen: clamped") << "WIDTH=2500\nHEIGHT=1500\n"
                                                     << QSize(1920, 1080) << true;
}

void TestMainWindow::windowGeometryFromIni() {
    QFETCH(QString, ini);
    QFETCH(QSize, size);
    QFETCH(bool, atOrigin);
    ProgramFixture f;
    writeIni(f, ini);
    f.start();
    MainWindow& w = mainOf(f);
    QCOMPARE(w.size(), size);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (atOrigin)
        QCOMPARE(w.pos(), QPoint(0, 0));
    else
        QCOMPARE(w.pos(), QPoint((screen.width() - size.width()) / 2,
                                 (screen.height() - size.height()) / 2));
}

void TestMainWindow::startWithoutDefaultDatabase() {
    ProgramFixture f;
    f.start();
    MainWindow& w = mainOf(f);
    QVERIFY(!button(w, "dxBLB_Save")->isEnabled());
    QVERIFY(!button(w, "dxBLB_Settings")->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("DVB-S2 HD PC Software"));
    for (UsageBar* bar : {usageBar(w, "cxBarEditItem1"), usageBar(w, "cxBarEditItem2"),
                          usageBar(w, "cxBarEditItem3")})
        QCOMPARE(bar->text(), QStringLiteral("0 (0%)"));
    for (GridView* grid : {grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP"), grid(w, "cxGTV_SAT"),
                           grid(w, "cxGTV_LNB")})
        QCOMPARE(grid->store()->recordCount(), 0);
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestMainWindow::startWithDefaultDatabase() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("dishpoint.db5"), smallDb5(2, 3, 4));
    f.start();
    MainWindow& w = mainOf(f);
    QVERIFY(!button(w, "dxBLB_Save")->isEnabled());
    QVERIFY(button(w, "dxBLB_Settings")->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("DVB-S2 HD PC Software"));
    QCOMPARE(grid(w, "cxGTV_LNB")->store()->recordCount(), 1);
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), 2);
    QCOMPARE(grid(w, "cxGTV_TP")->store()->recordCount(), 3);
    QCOMPARE(grid(w, "cxGTV_Channel")->store()->recordCount(), 4);
    QCOMPARE(cell(grid(w, "cxGTV_Channel"), 3, 3), QStringLiteral("Channel 4"));
    QCOMPARE(cell(grid(w, "cxGTV_Channel"), 3, 1), QStringLiteral("Sat 1"));
    QCOMPARE(usageBar(w, "cxBarEditItem1")->text(), QStringLiteral("2 (0%)"));
    QCOMPARE(f.app().db().DeviceSettings.Volume, 7);
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestMainWindow::damagedDefaultDatabase_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray good = smallDb5();
    QByteArray wrongTag = good;
    wrongTag[2 + 2 + 30] = 'G';
    QTest::newRow("truncated") << good.left(good.size() - 200) << "Read beyond end of file";
    QTest::newRow("wrong signature")
        << QByteArray("\xA0\x24", 2) + good.mid(2) << "File Error, wrong file type.";
    QTest::newRow("wrong section tag") << wrongTag << "File Error. Section 2-SATLIST";
    QTest::newRow("empty") << QByteArray() << "Read beyond end of file";
}

void TestMainWindow::damagedDefaultDatabase() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ProgramFixture f;
    f.writeFile(QStringLiteral("dishpoint.db5"), bytes);
    f.start();
    MainWindow& w = mainOf(f);
    // Shown once the window stands, not while it is being shown.
    QTRY_COMPARE(f.prompts.texts("error"), QStringList{message});
    QCOMPARE(f.app().db().SatCount, 0);
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), 0);
    QVERIFY(!button(w, "dxBLB_Save")->isEnabled());
    QVERIFY(!button(w, "dxBLB_Settings")->isEnabled());
    QVERIFY(w.isVisible());
    // The damaged file itself is left as it was.
    QCOMPARE(f.readFile(QStringLiteral("dishpoint.db5")), bytes);
}

void TestMainWindow::layoutAndTexts() {
    ProgramFixture f;
    f.start();
    MainWindow& w = mainOf(f);
    QCOMPARE(ribbon(w)->height(), 101);
    QCOMPARE(w.minimumSize(), QSize(800, 400));
    const QStringList tabs = {"Channel List", "TP List", "Satellite List", "LNB List"};
    for (int i = 0; i < tabs.size(); ++i)
        QCOMPARE(pages(w)->tabText(i), tabs.at(i));
    QCOMPARE(part<RibbonGroup>(w, "dxBarManager1Bar1")->caption(), QStringLiteral("Database"));
    QCOMPARE(part<RibbonGroup>(w, "dxBarManager1Bar3")->caption(), QStringLiteral("DVB-S2 HD"));
    const struct {
        LargeButton* button;
        const char* caption;
        const char* hint;
    } buttons[] = {{button(w, "dxBarLargeButton1"), "Load Database", "Load Database (Ctrl+O)"},
                   {button(w, "dxBLB_Save"), "Save Database", "Save Database (Ctrl+S)"},
                   {button(w, "dxBarLargeButton6"), "Import (LGD)", ""},
                   {button(w, "dxBarLargeButton5"), "Export to Excel", "Export to Excel (Ctrl+E)"},
                   {button(w, "dxBLB_Settings"), "Device Settings", "Device Settings"},
                   {button(w, "dxBarLargeButton2"), "Help", "Help (F1)"},
                   {button(w, "dxBarLargeButton3"), "About", "About"},
                   {button(w, "dxBarLargeButton4"), "Exit", "Exit"}};
    for (const auto& b : buttons) {
        QCOMPARE(b.button->text(), QString::fromLatin1(b.caption));
        QCOMPARE(b.button->toolTip(), QString::fromLatin1(b.hint));
    }
    QCOMPARE(usageBar(w, "cxBarEditItem1")->caption(), QStringLiteral("Satellites"));
    QCOMPARE(usageBar(w, "cxBarEditItem2")->caption(), QStringLiteral("Transponders"));
    QCOMPARE(usageBar(w, "cxBarEditItem3")->caption(), QStringLiteral("Channels"));
    QCOMPARE(statusPanel(w, "readyPanel")->text(), QStringLiteral("DVB-S2 HD Ready ..."));
    QCOMPARE(languageBox(w)->width(), 120);
    QVERIFY(!(languageBox(w)->focusPolicy() & Qt::TabFocus));
    QVERIFY(statusPanel(w, "keyboardPanel")->text().contains("CAPS"));
    QVERIFY(statusPanel(w, "keyboardPanel")->text().contains("INS"));
    // The three popup menus alike, every item visible, each with its key;
    // the satellites' ends with the transponder lists.
    const QStringList items = {"Insert\tIns", "Delete\tDel",      "Edit\tEnter",
                               "\t",          "Move Up\tCtrl+Up", "Move Down\tCtrl+Down",
                               "\t",          "Keep This Order\t"};
    const QStringList satelliteItems =
        items + QStringList{"\t", "Update Transponders...\t", "Update Channels...\t",
                            "New Satellite from List...\t"};
    for (const char* menu : {"pmSatellites", "pmTPs", "pmChannels"}) {
        QStringList shown;
        for (QAction* a : popupMenu(w, menu)->actions()) {
            QVERIFY(a->isVisible());
            shown << a->text() + QLatin1Char('\t') +
                         a->shortcut().toString(QKeySequence::NativeText);
        }
        QCOMPARE(shown, QLatin1String(menu) == "pmSatellites" ? satelliteItems : items);
    }
}

void TestMainWindow::usageBarTexts_data() {
    QTest::addColumn<int>("satellites");
    QTest::addColumn<int>("transponders");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("half") << 124 << 59 << 0 << QStringList{"124 (50%)", "59 (0%)", "0 (0%)"};
    QTest::newRow("almost full") << 249 << 5999 << 10000
                                 << QStringList{"249 (100%)", "5999 (99%)", "10000 (100%)"};
}

void TestMainWindow::usageBarTexts() {
    QFETCH(int, satellites);
    QFETCH(int, transponders);
    QFETCH(int, channels);
    QFETCH(QStringList, texts);
    ProgramFixture f;
    f.writeFile(QStringLiteral("dishpoint.db5"), smallDb5(satellites, transponders, channels));
    f.start();
    MainWindow& w = mainOf(f);
    QCOMPARE(usageBar(w, "cxBarEditItem1")->text(), texts.at(0));
    QCOMPARE(usageBar(w, "cxBarEditItem2")->text(), texts.at(1));
    QCOMPARE(usageBar(w, "cxBarEditItem3")->text(), texts.at(2));
    QCOMPARE(usageBar(w, "cxBarEditItem1")->position(), satellites);
}

void TestMainWindow::loadDatabase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("oldFormat");
    QTest::newRow(".db5") << "other.db5" << false;
    QTest::newRow("no extension") << "other" << false;
    QTest::newRow(".lgd") << "old.lgd" << true;
    QTest::newRow(".LGD") << "OLD.LGD" << true;
    QTest::newRow(".lGd") << "old.lGd" << true;
    QTest::newRow(".lgd.bak") << "old.lgd.bak" << false;
}

void TestMainWindow::loadDatabase() {
    QFETCH(QString, name);
    QFETCH(bool, oldFormat);
    ProgramFixture f;
    auto db = smallDatabase(3, 2, 1);
    f.writeFile(name, oldFormat ? LgdBytes(*db) : SerializeDB5(*db));
    f.start();
    MainWindow& w = mainOf(f);
    f.prompts.fileNames.enqueue(f.path(name));
    action(w, "aLoadDatabase")->trigger();
    QCOMPARE(f.prompts.kinds(), QStringList{"open"});
    const auto& dialogSpec = f.prompts.asked.first().dialogSpec;
    QCOMPARE(dialogSpec.title, QStringLiteral("Open Database"));
    QCOMPARE(dialogSpec.filterDescription, QStringLiteral("DVB-S2 HD Database Files"));
    QCOMPARE(dialogSpec.pattern, QStringLiteral("*.db5"));
    QCOMPARE(dialogSpec.defaultSuffix, QStringLiteral("db5"));
    QCOMPARE(f.app().db().SatCount, 3);
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), 3);
    QCOMPARE(w.windowTitle(),
             QStringLiteral("DVB-S2 HD PC Software - ") + QDir::toNativeSeparators(f.path(name)));
    QVERIFY(!button(w, "dxBLB_Save")->isEnabled());
    QVERIFY(button(w, "dxBLB_Settings")->isEnabled());
    // The dialog offers the last name the next time.
    f.prompts.clear();
    action(w, "aLoadDatabase")->trigger();
    QCOMPARE(f.prompts.asked.first().offered, f.path(name));
}

void TestMainWindow::importLgd() {
    ProgramFixture f;
    auto db = smallDatabase(2, 1, 1);
    db->DeviceSettings.Words32[3] = 9;
    f.writeFile(QStringLiteral("old.lgd"), LgdBytes(*db));
    f.start();
    MainWindow& w = mainOf(f);
    // Must be cleared by the import.
    TablesBehindTheDocument(f.app().document()).DeviceSettings.WordC = 77;
    f.prompts.fileNames.enqueue(f.path("old.lgd"));
    action(w, "aImportLGD")->trigger();
    const auto& dialogSpec = f.prompts.asked.first().dialogSpec;
    QCOMPARE(dialogSpec.title, QStringLiteral("Open Database"));
    QCOMPARE(dialogSpec.filterDescription, QStringLiteral("Old Database Files"));
    QCOMPARE(dialogSpec.pattern, QStringLiteral("*.lgd"));
    QCOMPARE(dialogSpec.defaultSuffix, QStringLiteral("lgd"));
    QCOMPARE(f.app().db().SatCount, 2);
    QCOMPARE(f.app().db().DeviceSettings.WordC, 0);
    QCOMPARE(f.app().db().DeviceSettings.Words32[3], 0);
    QCOMPARE(w.windowTitle(), QStringLiteral("DVB-S2 HD PC Software - ") +
                                  QDir::toNativeSeparators(f.path("old.lgd")));
    QVERIFY(button(w, "dxBLB_Settings")->isEnabled());
}

void TestMainWindow::saveQuestionOnLoad_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("savedStillEnabled");
    QTest::newRow("no changes: no question") << false << false << QStringList{"open"} << false;
    QTest::newRow("Yes, save cancelled")
        << true << true << QStringList{"question", "save", "open"} << true;
    QTest::newRow("No") << true << false << QStringList{"question", "open"} << true;
}

void TestMainWindow::saveQuestionOnLoad() {
    QFETCH(bool, modified);
    QFETCH(bool, answerYes);
    QFETCH(QStringList, expected);
    QFETCH(bool, savedStillEnabled);
    ProgramFixture f;
    f.start();
    MainWindow& w = mainOf(f);
    if (modified) {
        f.app().document().insertSatellite();
    }
    f.prompts.answers.enqueue(answerYes);
    // Every dialog is cancelled.
    action(w, "aLoadDatabase")->trigger();
    QCOMPARE(f.prompts.kinds(), expected);
    if (modified)
        QCOMPARE(f.prompts.texts("question"), QStringList{"Do you want to save changes?"});
    QCOMPARE(button(w, "dxBLB_Save")->isEnabled(), savedStillEnabled);
    QCOMPARE(f.app().db().SatCount, modified ? 1 : 0);
    QVERIFY(!QFile::exists(f.path("dishpoint.db5")));
}

void TestMainWindow::loadFailureKeepsEverything_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray other = smallDb5(5, 5, 5);
    QTest::newRow("truncated") << other.left(other.size() - 1) << "Read beyond end of file";
    QTest::newRow("old file as db5")
        << LgdBytes(*smallDatabase()) << "File Error, wrong file type.";
    QTest::newRow("missing") << QByteArray() << "File not found";
}

void TestMainWindow::loadFailureKeepsEverything() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ProgramFixture f;
    f.writeFile(QStringLiteral("dishpoint.db5"), smallDb5(2, 3, 4));
    if (message != QLatin1String("File not found"))
        f.writeFile(QStringLiteral("other.db5"), bytes);
    f.start();
    MainWindow& w = mainOf(f);
    MarkModified(w.document());
    const auto before = std::make_unique<Database>(f.app().db());
    const QString title = w.windowTitle();
    f.prompts.answers.enqueue(false);
    f.prompts.fileNames.enqueue(f.path("other.db5"));
    action(w, "aLoadDatabase")->trigger();
    QCOMPARE(f.prompts.texts("error"), QStringList{message});
    QVERIFY(SameContents(f.app().db(), *before));
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), 2);
    QVERIFY(button(w, "dxBLB_Save")->isEnabled());
}

void TestMainWindow::saveToOtherFileAndDefault() {
    ProgramFixture f;
    f.start();
    MainWindow& w = mainOf(f);
    QTemporaryDir elsewhere;
    const QString four = elsewhere.filePath(QStringLiteral("four.db5"));
    QVERIFY(SaveDB5(*smallDatabase(4, 4, 4), four));
    QVERIFY(f.app().document().load(four));
    MarkModified(w.document());
    f.prompts.fileNames.enqueue(f.path("copy.db5"));
    button(w, "dxBLB_Save")->click();
    QCOMPARE(f.prompts.texts("error"), QStringList());
    const auto& dialogSpec = f.prompts.asked.first().dialogSpec;
    QCOMPARE(dialogSpec.title, QStringLiteral("Save Database"));
    QVERIFY(dialogSpec.confirmOverwrite);
    QCOMPARE(dialogSpec.defaultSuffix, QStringLiteral("db5"));
    QVERIFY(!button(w, "dxBLB_Save")->isEnabled());
    const QByteArray saved = f.readFile("dishpoint.db5");
    QCOMPARE(saved, SerializeDB5(*smallDatabase(4, 4, 4)));
    QCOMPARE(f.readFile("copy.db5"), saved);
    // The caption names the file saved to, the one now worked on.
    QCOMPARE(w.windowTitle(), QStringLiteral("DVB-S2 HD PC Software - ") +
                                  QDir::toNativeSeparators(f.path("copy.db5")));

    // Saving onto the default file itself leaves one correct file.
    MarkModified(w.document());
    f.prompts.fileNames.enqueue(f.path("dishpoint.db5"));
    button(w, "dxBLB_Save")->click();
    QCOMPARE(f.prompts.texts("error"), QStringList());
    QCOMPARE(f.readFile("dishpoint.db5"), saved);
    QVERIFY(!button(w, "dxBLB_Save")->isEnabled());
    QCOMPARE(QDir(f.folder()).entryList(QDir::Files), (QStringList{"copy.db5", "dishpoint.db5"}));

    // Cancelling the dialog keeps the modified state.
    MarkModified(w.document());
    button(w, "dxBLB_Save")->click();
    QCOMPARE(f.prompts.texts("error"), QStringList());
    QVERIFY(button(w, "dxBLB_Save")->isEnabled());
}

void TestMainWindow::saveFailures_data() {
    QTest::addColumn<bool>("defaultUnwritable");
    QTest::newRow("target folder missing") << false;
    QTest::newRow("default database unwritable") << true;
}

void TestMainWindow::saveFailures() {
    QFETCH(bool, defaultUnwritable);
    ProgramFixture f;
    const QByteArray original = smallDb5(1, 1, 1);
    f.writeFile(QStringLiteral("dishpoint.db5"), original);
    f.start();
    MainWindow& w = mainOf(f);
    f.app().document().deleteSatellite(0);
    if (defaultUnwritable) {
        // A folder in the way of the temporary file's rename: even root
        // cannot replace a non-empty directory with a file.
        QFile::remove(f.path("dishpoint.db5"));
        QDir(f.folder()).mkpath("dishpoint.db5/keep");
        f.prompts.fileNames.enqueue(f.path("copy.db5"));
    } else {
        f.prompts.fileNames.enqueue(f.path("missing/copy.db5"));
    }
    button(w, "dxBLB_Save")->click();
    QCOMPARE(f.prompts.texts("error").size(), 1);
    QVERIFY(button(w, "dxBLB_Save")->isEnabled());
    QVERIFY(!QFile::exists(f.path("copy.db5")));
    if (!defaultUnwritable) // the default database holds the saved state
        QCOMPARE(f.readFile("dishpoint.db5"), SerializeDB5(f.app().db()));
}

void TestMainWindow::closeQuestion_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("closes");
    QTest::newRow("unchanged") << false << QList<bool>{} << QString() << QStringList{} << true;
    QTest::newRow("No") << true << QList<bool>{false} << QString() << QStringList{"question"}
                        << true;
    QTest::newRow("Yes, cancelled")
        << true << QList<bool>{true} << QString() << QStringList{"question", "save"} << true;
    QTest::newRow("Yes, saved") << true << QList<bool>{true} << QStringLiteral("copy.db5")
                                << QStringList{"question", "save"} << true;
    QTest::newRow("Yes, save fails")
        << true << QList<bool>{true} << QStringLiteral("missing/copy.db5")
        << QStringList{"question", "save", "error"} << false;
}

void TestMainWindow::closeQuestion() {
    QFETCH(bool, modified);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, saveAs);
    QFETCH(QStringList, expected);
    QFETCH(bool, closes);
    ProgramFixture f;
    f.start();
    MainWindow& w = mainOf(f);
    if (modified)
        MarkModified(w.document());
    for (bool a : answers)
        f.prompts.answers.enqueue(a);
    if (!saveAs.isEmpty())
        f.prompts.fileNames.enqueue(f.path(saveAs));
    QCOMPARE(f.close(), closes);
    QCOMPARE(f.prompts.kinds(), expected);
    QCOMPARE(QFile::exists(f.path("dishpoint.ini")), closes);
    if (saveAs == QLatin1String("copy.db5"))
        QCOMPARE(f.readFile("copy.db5"), f.readFile("dishpoint.db5"));
}

void TestMainWindow::closeWithUnwritableIni() {
    ProgramFixture f;
    f.start();
    QDir(f.folder()).mkpath("dishpoint.ini/keep");
    QVERIFY(f.close());
    QCOMPARE(f.prompts.texts("error"),
             QStringList{"Unable to write to " + f.path("dishpoint.ini")});
}

void TestMainWindow::oversizedIniLeftAlone() {
    // Not loaded at start (the defaults apply), not replaced at close.
    ProgramFixture f;
    const QString ini = f.path("dishpoint.ini");
    QVERIFY(MakeHostileFile(ini, HostileFile::Sparse, "[FORM]\nWIDTH=1024\n",
                            qint64(300) * 1024 * 1024));
    f.start();
    QCOMPARE(mainOf(f).size(), QSize(800, 600));
    QVERIFY(f.close());
    QCOMPARE(f.prompts.texts("error"), QStringList{"Unable to write to " + ini});
    QCOMPARE(QFileInfo(ini).size(), qint64(300) * 1024 * 1024);
}

void TestMainWindow::utf16IniStaysUtf16() {
    ProgramFixture f;
    const QString other = u"; Einstellungen f\u00fcr den Start\r\n[OTHER]\r\nKEEP=1\r\n"_qs;
    f.writeFile("dishpoint.ini", Utf16Bytes(other + "[FORM]\r\nWIDTH=1000\r\nLANG=0\r\n"));
    f.start();
    MainWindow& w = mainOf(f);
    QCOMPARE(w.width(), 1000);
    w.resize(900, 700);
    QVERIFY(f.close());
    QVERIFY(f.prompts.asked.isEmpty());
    const QString form = QStringLiteral("[FORM]\r\nWIDTH=900\r\nLANG=0\r\nLEFT=%1\r\nTOP=%2\r\n"
                                        "HEIGHT=700\r\n")
                             .arg(w.x())
                             .arg(w.y());
    QCOMPARE(f.readFile("dishpoint.ini"), Utf16Bytes(other + form));
}

void TestMainWindow::sortedGridKeepsRecordIndexes() {
    ProgramFixture f;
    auto db = smallDatabase(1, 1, 3);
    PackName("Zulu", db->ChannelList[0].Name);
    PackName("Alpha", db->ChannelList[1].Name);
    PackName("Mike", db->ChannelList[2].Name);
    f.writeFile("dishpoint.db5", SerializeDB5(*db));
    f.start();
    GridView* view = grid(mainOf(f), "cxGTV_Channel");
    view->sortByColumn(ChannelColumn::Name, Qt::AscendingOrder);
    view->focusDisplayRow(0);
    QCOMPARE(view->focusedRecordIndex(), 1); // Alpha
    view->focusDisplayRow(2);
    QCOMPARE(view->focusedRecordIndex(), 0); // Zulu
}

void TestMainWindow::helpOpensPdfInProgramFolder() {
    ProgramFixture f;
    f.start();
    MainWindow& w = mainOf(f);
    QStringList opened;
    w.openDocument = [&opened](const QString& path) { opened << path; };
    button(w, "dxBarLargeButton2")->click();
    QVERIFY(opened.isEmpty()); // missing: nothing happens, nothing reported
    f.writeFile("help.pdf", "%PDF-1.4\n");
    button(w, "dxBarLargeButton2")->click();
    QCOMPARE(opened, QStringList{QDir(f.folder()).filePath("help.pdf")});
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestMainWindow::aboutShowsSplashUntilClicked() {
    ProgramFixture f;
    f.start();
    MainWindow& w = mainOf(f);
    SplashScreen* splash = f.app().splashScreen();
    QTRY_VERIFY_WITH_TIMEOUT(!part<QTimer>(splash, "Timer1")->isActive(),
                             3000); // start-up tick is over
    QCOMPARE(splash->size(), QSize(480, 281));
    QCOMPARE(part<QLabel>(splash, "Label1")->text(), QStringLiteral("19.02.2018 - V1.7"));
    bool wasVisible = false;
    QTimer::singleShot(1500, splash, [&] {
        wasVisible = splash->isVisible(); // still up after the timer's second
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));
    });
    button(w, "dxBarLargeButton3")->click();
    QVERIFY(wasVisible);
    QVERIFY(!splash->isVisible());
}

int main(int argc, char** argv) {
    // A screen larger than the window, so centring can be seen.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" DISHPOINT_TEST_DATA "/offscreen-1920x1080.json");
    QApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
