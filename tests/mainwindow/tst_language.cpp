// The interface language through the real program: the language box built
// from the translation files beside the program, the remembered position,
// switching every window and the message constants, errors, and the
// translations shipped with the program.

#include "database/dbfile.h"
#include "database/names.h"
#include "editors/channeldialog.h"
#include "editors/lnbdialog.h"
#include "editors/satellitedialog.h"
#include "editors/transponderdialog.h"
#include "localisation/languagecontroller.h"
#include "localisation/languagefile.h"
#include "localisation/languagemanager.h"
#include "localisation/messages.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/usagebar.h"
#include "mainwindow/viewrefresher.h"
#include "platform/fileio.h"
#include "settings/devicesettingsdialog.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/hostilefiles.h"
#include "support/randomdb.h"
#include "widgets/grid/columnfilters.h"
#include "widgets/grid/filterpopup.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

const QString ShippedFolder =
    QStringLiteral(DISHPOINT_SOURCE_DIR) + QStringLiteral("/resources/translations");

// A small translation: a few texts of every kind, so that a switch shows.
QByteArray testTranslation(int id, const QString& tag) {
    const QString t =
        QStringLiteral("; test translation\nLANGID=%1\n"
                       "[$CONSTANTS]\nYES=JA-%2\nNO=NEIN-%2\nTV=FERNSEHEN-%2\nRADIO=RUNDFUNK-%2\n"
                       "SATCaption=Satellit-%2\nSFilterBoxAllCaption=(Alle-%2)\n"
                       "[f_main]\nf_main.Caption=Titel-%2\ncxTabSheet1.Caption=Kanalliste-%2\n"
                       "dxBLB_Save.Caption=Speichern-%2\nInsert1.Caption=Einfuegen-%2\n"
                       "[F_Settings]\nF_Settings.Caption=Geraet-%2\n"
                       "cxCB_OSDDelay.Properties.Items[5]=10 Sek-%2\n"
                       "cxCB_OSDDelay.Properties.Items.0=1 Sek-%2\n"
                       "cxCB_OSDDelay.Properties.Items[6]=too many-%2\n"
                       "cxCB_AutoLoopCount.Properties.Items[0]=vier-%2\n"
                       "Label1.Caption=Sprache-%2\n")
            .arg(id)
            .arg(tag);
    return t.toUtf8();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int iniLang(ProgramFixture& fixture) {
    QSettings ini(fixture.path(QStringLiteral("dishpoint.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("FORM/LANG"), QStringLiteral("missing")).toInt();
}

QStringList boxItems(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Every text a user can see on a window, by where it is shown.
void collectTexts(QObject* o, const QString& path, QMap<QString, QString>& out) {
    const QString here =
        path + QLatin1Char('/') +
        (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                   : o->objectName());
    auto put = [&](const QString& what, const QString& text) {
        QString key = here + QLatin1Char('.') + what;
        while (out.contains(key))
            key += QLatin1Char('+');
        out.insert(key, text);
    };
    if (auto* w = qobject_cast<QWidget*>(o)) {
        if (w->isWindow())
            put(QStringLiteral("title"), w->windowTitle());
        if (!w->toolTip().isEmpty())
            put(QStringLiteral("toolTip"), w->toolTip());
    }
    if (auto* l = qobject_cast<QLabel*>(o))
        put(QStringLiteral("text"), l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        put(QStringLiteral("text"), b->text());
    if (auto* a = qobject_cast<QAction*>(o))
        put(QStringLiteral("text"), a->text());
    if (auto* c = qobject_cast<QComboBox*>(o))
        put(QStringLiteral("items"), boxItems(c).join(QLatin1Char('|')));
    if (auto* t = qobject_cast<QTabWidget*>(o)) {
        for (int i = 0; i < t->count(); ++i)
            put(QStringLiteral("tab%1").arg(i), t->tabText(i));
    }
    if (auto* v = qobject_cast<QTableView*>(o)) {
        for (int c = 0; c < v->model()->columnCount(); ++c)
            put(QStringLiteral("column%1").arg(c),
                v->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    if (auto* u = qobject_cast<UsageBar*>(o))
        put(QStringLiteral("caption"), u->caption());
    if (auto* s = qobject_cast<QSpinBox*>(o))
        put(QStringLiteral("affixes"), s->prefix() + QLatin1Char('|') + s->suffix());
    if (auto* s = qobject_cast<QDoubleSpinBox*>(o))
        put(QStringLiteral("affixes"), s->prefix() + QLatin1Char('|') + s->suffix());
    for (QObject* child : o->children()) {
        // The dialogs are children of the main window; each is its own window.
        if (qobject_cast<QDialog*>(child))
            continue;
        collectTexts(child, here, out);
    }
}

QMap<QString, QString> visibleTexts(DishpointApplication& app) {
    QMap<QString, QString> out;
    const QList<QWidget*> windows = {app.mainWindow(),
                                     lnbDialog(*app.mainWindow()),
                                     satDialog(*app.mainWindow()),
                                     tpDialog(*app.mainWindow()),
                                     channelDialog(*app.mainWindow()),
                                     settingsDialog(*app.mainWindow())};
    for (QWidget* w : windows)
        collectTexts(w, QString(), out);
    for (const char* name : {"odDatabase", "odLGD", "sdDatabase", "sdExcel"}) {
        const FileDialogSpec dialogSpec = app.mainWindow()->fileDialog(QLatin1String(name));
        out.insert(QStringLiteral("fileDialog/%1").arg(QLatin1String(name)),
                   QStringList{dialogSpec.title, dialogSpec.filterDescription, dialogSpec.pattern,
                               dialogSpec.defaultSuffix}
                       .join(QLatin1Char('|')));
    }
    for (const QString& name : MessageConstants::names())
        out.insert(QStringLiteral("constant/") + name, ConstText(name));
    return out;
}

QStringList differences(const QMap<QString, QString>& a, const QMap<QString, QString>& b) {
    QStringList d;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        if (b.value(it.key(), QStringLiteral("<none>")) != it.value())
            d << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") +
                     b.value(it.key(), QStringLiteral("<none>"));
    }
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        if (!a.contains(it.key()))
            d << it.key() + QStringLiteral(": <none> -> ") + it.value();
    }
    return d;
}

std::unique_ptr<Database> smallDatabase() {
    auto db = NewDatabase();
    db->LnbCount = 2;
    PackName(QStringLiteral("Universal"), db->LnbList[0].Name);
    db->LnbList[0].Circular = 1;
    PackName(QStringLiteral("User"), db->LnbList[1].Name);
    db->LnbList[1].Editable = 1;
    db->SatCount = 1;
    PackName(QStringLiteral("Astra"), db->SatList[0].Name);
    db->TpCount = 1;
    db->TpList[0].Frequency = 11000;
    db->TpList[0].SymbolRate = 27500;
    db->ChannelCount = 2;
    PackName(QStringLiteral("One"), db->ChannelList[0].Name);
    db->ChannelList[0].Radio = 0;
    PackName(QStringLiteral("Two"), db->ChannelList[1].Name);
    db->ChannelList[1].Radio = 1;
    return db;
}

// Column of a grid by its caption in English (captions may be translated
// by then, so look it up before switching).
int columnOf(GridView* grid, const QString& caption) {
    for (int c = 0; c < grid->store()->columnCountTotal(); ++c) {
        if (grid->store()->column(c).caption == caption)
            return c;
    }
    return -1;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void noTranslationFile();
    void languageBox_data();
    void languageBox();
    void sameIdentifierUsesLaterFile();
    void rememberedPosition();
    void startsInRememberedLanguage();
    void brokenFileOnSwitch_data();
    void brokenFileOnSwitch();
    void brokenFileAtStart();
    void hostileFilesAtStart();
    void itemsReplacedNotAdded();
    void settingsItemsAtSamePositions();
    void handlerSeesNewConstants();
    void currentLanguageAgainIsNoSwitch();
    void cellsKeepOldWords();
    void dialogTitleAtNextOpening();
    void filterTextsFollowLanguage();
    void switchAndBackRestoresEverything_data();
    void switchAndBackRestoresEverything();
    void shippedTranslationsPresent();
    void shippedTranslationsComplete_data();
    void shippedTranslationsComplete();
    void germanHintsAndEmptyLists();
};

void TestLanguage::noTranslationFile() {
    ProgramFixture f;
    DishpointApplication& app = f.start();
    QCOMPARE(boxItems(::languageBox(*app.mainWindow())), QStringList{QStringLiteral("English")});
    QCOMPARE(::languageBox(*app.mainWindow())->currentIndex(), 0);
    QCOMPARE(int(LanguageManager::instance().currentLanguage()), 1033);
    QVERIFY(f.close());
    QCOMPARE(iniLang(f), 0);
}

void TestLanguage::languageBox_data() {
    QTest::addColumn<QStringList>("files"); // name=LANGID
    QTest::addColumn<QStringList>("items");
    QTest::newRow("three languages, by file name")
        << QStringList{"Turkish.lng=1055", "german.lng=1031", "Russian.lng=1049"}
        << QStringList{"English", "Deutsch", "русский", u"Türkçe"_qs};
    QTest::newRow("1033 file not listed") << QStringList{"English.lng=1033", "French.lng=1036"}
                                          << QStringList{"English", u"français"_qs};
    QTest::newRow("same identifier once")
        << QStringList{"a.lng=1031", "b.lng=1031"} << QStringList{"English", "Deutsch"};
    QTest::newRow("not translations skipped")
        << QStringList{"a.lng=0", "b.lng=x", "c.lng=", "readme.txt=1031"} << QStringList{"English"};
    QTest::newRow("unknown identifier in decimal")
        << QStringList{"x.lng=9999"} << QStringList{"English", "9999"};
}

void TestLanguage::languageBox() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, items);
    ProgramFixture f;
    for (const QString& file : files)
        f.writeFile(file.section(QLatin1Char('='), 0, 0),
                    "LANGID=" + file.section(QLatin1Char('='), 1).toLatin1() + "\n");
    DishpointApplication& app = f.start();
    QCOMPARE(boxItems(::languageBox(*app.mainWindow())), items);
    QCOMPARE(::languageBox(*app.mainWindow())->currentIndex(), 0);
    QVERIFY(f.prompts.asked.isEmpty()); // skipped files are not reported
}

void TestLanguage::sameIdentifierUsesLaterFile() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("German-old.lng"), testTranslation(1031, QStringLiteral("old")));
    f.writeFile(QStringLiteral("German-new.lng"), testTranslation(1031, QStringLiteral("new")));
    f.writeFile(QStringLiteral("Turkish.lng"), testTranslation(1055, QStringLiteral("tr")));
    DishpointApplication& app = f.start();
    // German-new sorts before German-old, so German-old is the later file.
    QCOMPARE(boxItems(::languageBox(*app.mainWindow())),
             (QStringList{"English", "Deutsch", u"Türkçe"_qs}));
    ::languageBox(*app.mainWindow())->setCurrentIndex(1);
    QCOMPARE(ConstText("YES"), QStringLiteral("JA-old"));
    QCOMPARE(pages(*app.mainWindow())->tabText(0), QStringLiteral("Kanalliste-old"));
}

void TestLanguage::rememberedPosition() {
    ProgramFixture f;
    auto run = [&f](const std::function<void(DishpointApplication&)>& check) {
        DishpointApplication& app = f.start();
        check(app);
        QVERIFY(f.close());
    };
    f.writeFile(QStringLiteral("b-German.lng"), testTranslation(1031, QStringLiteral("de")));
    f.writeFile(QStringLiteral("c-Turkish.lng"), testTranslation(1055, QStringLiteral("tr")));
    run([](DishpointApplication& app) { ::languageBox(*app.mainWindow())->setCurrentIndex(2); });
    QCOMPARE(iniLang(f), 2);
    run([](DishpointApplication& app) {
        QCOMPARE(::languageBox(*app.mainWindow())->currentIndex(), 2);
        QCOMPARE(int(LanguageManager::instance().currentLanguage()), 1055);
        QCOMPARE(ConstText("YES"), QStringLiteral("JA-tr"));
    });
    // A file listed before the chosen one moves every later language down:
    // the stored position now names another language.
    f.writeFile(QStringLiteral("a-French.lng"), testTranslation(1036, QStringLiteral("fr")));
    run([](DishpointApplication& app) {
        QCOMPARE(::languageBox(*app.mainWindow())->currentText(), QStringLiteral("Deutsch"));
        QCOMPARE(ConstText("YES"), QStringLiteral("JA-de"));
    });
    QCOMPARE(iniLang(f), 2);
    // Files removed: the position has no entry and means English.
    QVERIFY(QFile::remove(f.path(QStringLiteral("b-German.lng"))));
    QVERIFY(QFile::remove(f.path(QStringLiteral("c-Turkish.lng"))));
    run([](DishpointApplication& app) {
        QCOMPARE(::languageBox(*app.mainWindow())->count(), 2);
        QCOMPARE(::languageBox(*app.mainWindow())->currentIndex(), 0);
        QCOMPARE(int(LanguageManager::instance().currentLanguage()), 1033);
        QCOMPARE(ConstText("YES"), QStringLiteral("YES"));
    });
    QCOMPARE(iniLang(f), 0);
}

void TestLanguage::startsInRememberedLanguage() {
    // The main window switches while it is created; the dialogs, made
    // after it, come up in that language too.
    ProgramFixture f;
    f.writeFile(QStringLiteral("German.lng"), testTranslation(1031, QStringLiteral("de")));
    f.writeFile(QStringLiteral("dishpoint.ini"), "[FORM]\r\nLANG=1\r\n");
    DishpointApplication& app = f.start();
    QCOMPARE(::languageBox(*app.mainWindow())->currentIndex(), 1);
    QCOMPARE(app.mainWindow()->windowTitle(), QStringLiteral("Titel-de"));
    QCOMPARE(settingsDialog(*app.mainWindow())->windowTitle(), QStringLiteral("Geraet-de"));
    QCOMPARE(part<QComboBox>(settingsDialog(*app.mainWindow()), "cxCB_OSDDelay")->itemText(5),
             QStringLiteral("10 Sek-de"));
    QCOMPARE(ConstText("SFilterBoxAllCaption"), QStringLiteral("(Alle-de)"));
}

void TestLanguage::brokenFileOnSwitch_data() {
    QTest::addColumn<QByteArray>("broken"); // empty: the file is gone
    QTest::addColumn<QString>("error");
    QTest::newRow("line without =")
        << QByteArray("LANGID=1036\n[f_main]\ncxTabSheet1.Caption=Liste\nnot a line\n")
        << "line 4: expected key=text, [section] or a ; comment";
    QTest::newRow("not UTF-8") << QByteArray("LANGID=1036\n[f_main]\nA=caf\xE9\n")
                               << "the file is not UTF-8 text";
    QTest::newRow("removed after start") << QByteArray() << "File not found";
}

void TestLanguage::brokenFileOnSwitch() {
    QFETCH(QByteArray, broken);
    QFETCH(QString, error);
    ProgramFixture f;
    f.writeFile(QStringLiteral("a-German.lng"), testTranslation(1031, QStringLiteral("de")));
    f.writeFile(QStringLiteral("b-French.lng"),
                broken.isEmpty() ? testTranslation(1036, QStringLiteral("fr")) : broken);
    DishpointApplication& app = f.start();
    MainWindow& w = *app.mainWindow();
    QCOMPARE(::languageBox(w)->count(), 3);
    ::languageBox(w)->setCurrentIndex(1);
    const QMap<QString, QString> german = visibleTexts(app);
    QVERIFY(f.prompts.asked.isEmpty());
    if (broken.isEmpty())
        QVERIFY(QFile::remove(f.path(QStringLiteral("b-French.lng"))));

    QSignalSpy changed(languageController(w), &LanguageController::languageChanged);
    ::languageBox(w)->setCurrentIndex(2);
    QCOMPARE(f.prompts.kinds(), QStringList{QStringLiteral("error")});
    const QString shown = f.prompts.texts(QStringLiteral("error")).value(0);
    QCOMPARE(shown,
             QStringLiteral("Cannot load the language file %1: %2")
                 .arg(QDir::toNativeSeparators(f.path(QStringLiteral("b-French.lng"))), error));
    // German stays in force, in every window and in the box.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(int(LanguageManager::instance().currentLanguage()), 1031);
    QCOMPARE(::languageBox(w)->currentIndex(), 1);
    QCOMPARE(differences(german, visibleTexts(app)), QStringList());
    // English is still reachable, and so is German again.
    ::languageBox(w)->setCurrentIndex(0);
    QCOMPARE(ConstText("YES"), QStringLiteral("YES"));
    ::languageBox(w)->setCurrentIndex(1);
    QCOMPARE(ConstText("YES"), QStringLiteral("JA-de"));
    QVERIFY(f.close());
    QCOMPARE(iniLang(f), 1);
}

void TestLanguage::brokenFileAtStart() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("German.lng"), "LANGID=1031\n[f_main\n");
    f.writeFile(QStringLiteral("dishpoint.ini"), "[FORM]\nLANG=1\n");
    DishpointApplication& app = f.start();
    QCOMPARE(f.prompts.kinds(), QStringList{QStringLiteral("error")});
    QVERIFY(f.prompts.texts(QStringLiteral("error"))
                .value(0)
                .endsWith(QStringLiteral(": line 2: a section line must be [name]")));
    QCOMPARE(::languageBox(*app.mainWindow())->currentIndex(), 0);
    QCOMPARE(app.mainWindow()->windowTitle(), QStringLiteral("DVB-S2 HD PC Software"));
    QCOMPARE(settingsDialog(*app.mainWindow())->windowTitle(), QStringLiteral("Device Settings"));
    QVERIFY(f.close());
    QCOMPARE(iniLang(f), 0);
}

void TestLanguage::hostileFilesAtStart() {
    // A pipe and a link to /dev/zero are not listed (nor read); a 1.5 GB
    // translation is listed by its header but refused when chosen, here
    // as the remembered language at start, and English stays.
    ProgramFixture f;
    QVERIFY(MakeHostileFile(f.path(QStringLiteral("A-Big.lng")), HostileFile::Sparse,
                            testTranslation(1049, QStringLiteral("ru")),
                            qint64(1536) * 1024 * 1024));
    f.writeFile(QStringLiteral("German.lng"), testTranslation(1031, QStringLiteral("de")));
    QVERIFY(MakeHostileFile(f.path(QStringLiteral("Zy.lng")), HostileFile::Device));
    QVERIFY(MakeHostileFile(f.path(QStringLiteral("Zz.lng")), HostileFile::Pipe));
    f.writeFile(QStringLiteral("dishpoint.ini"), "[FORM]\nLANG=1\n");
    DishpointApplication& app = f.start();
    MainWindow& w = *app.mainWindow();
    QCOMPARE(boxItems(::languageBox(w)), (QStringList{"English", "русский", "Deutsch"}));
    QCOMPARE(f.prompts.texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Cannot load the language file %1: the file is larger "
                                        "than 4 MB")
                             .arg(QDir::toNativeSeparators(f.path(QStringLiteral("A-Big.lng"))))});
    QCOMPARE(::languageBox(w)->currentIndex(), 0);
    QCOMPARE(int(LanguageManager::instance().currentLanguage()), 1033);
    ::languageBox(w)->setCurrentIndex(2);
    QCOMPARE(ConstText("YES"), QStringLiteral("JA-de"));
    QVERIFY(f.close());
    QCOMPARE(iniLang(f), 2);
}

void TestLanguage::itemsReplacedNotAdded() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("German.lng"), testTranslation(1031, QStringLiteral("de")));
    DishpointApplication& app = f.start();
    ::languageBox(*app.mainWindow())->setCurrentIndex(1);
    QComboBox* osd = part<QComboBox>(settingsDialog(*app.mainWindow()), "cxCB_OSDDelay");
    // Items 0 (dotted key) and 5 translated, 1..4 default, no item 6 added.
    QCOMPARE(boxItems(osd),
             (QStringList{"1 Sek-de", "2 Sec", "3 Sec", "4 Sec", "5 Sec", "10 Sek-de"}));
    // Auto Loop Count is plain numbers and not translated.
    QCOMPARE(part<QComboBox>(settingsDialog(*app.mainWindow()), "cxCB_AutoLoopCount")->itemText(0),
             QStringLiteral("4"));
    QCOMPARE(part<QComboBox>(settingsDialog(*app.mainWindow()), "cxCB_AutoLoopCount")->count(), 29);
}

void TestLanguage::settingsItemsAtSamePositions() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("German.lng"), testTranslation(1031, QStringLiteral("de")));
    auto db = smallDatabase();
    db->DeviceSettings.OsdDelay = 5;
    db->DeviceSettings.Language = 3;
    f.writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(*db));
    DishpointApplication& app = f.start();
    DeviceSettingsDialog& d = *settingsDialog(*app.mainWindow());
    d.show();
    QCOMPARE(part<QComboBox>(d, "cxCB_OSDDelay")->currentText(), QStringLiteral("10 Sec"));
    d.close();
    ::languageBox(*app.mainWindow())->setCurrentIndex(1);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Geraet-de"));
    QCOMPARE(part<QComboBox>(d, "cxCB_OSDDelay")->currentIndex(), 5);
    QCOMPARE(part<QComboBox>(d, "cxCB_OSDDelay")->currentText(), QStringLiteral("10 Sek-de"));
    QCOMPARE(part<QLabel>(d, "Label1")->text(), QStringLiteral("Sprache-de"));
    part<QPushButton>(d, "cxB_Update")->click();
    QCOMPARE(int(app.db().DeviceSettings.OsdDelay), 5);
    QCOMPARE(int(app.db().DeviceSettings.Language), 3);
}

void TestLanguage::handlerSeesNewConstants() {
    // The main window's handler (the filter texts) runs after the
    // constants of the new language are in force, also on the way back.
    ProgramFixture f;
    f.writeFile(QStringLiteral("German.lng"), testTranslation(1031, QStringLiteral("de")));
    DishpointApplication& app = f.start();
    QStringList seen;
    QObject::connect(languageController(*app.mainWindow()), &LanguageController::languageChanged,
                     app.mainWindow(), [&] {
                         seen << ConstText("SFilterBoxAllCaption") + QLatin1Char(' ') +
                                     pages(*app.mainWindow())->tabText(0);
                     });
    ::languageBox(*app.mainWindow())->setCurrentIndex(1);
    ::languageBox(*app.mainWindow())->setCurrentIndex(0);
    QCOMPARE(seen, (QStringList{"(Alle-de) Kanalliste-de", "(All) Channel List"}));
}

void TestLanguage::currentLanguageAgainIsNoSwitch() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("German.lng"), testTranslation(1031, QStringLiteral("de")));
    DishpointApplication& app = f.start();
    MainWindow& w = *app.mainWindow();
    QSignalSpy mainChanged(languageController(w), &LanguageController::languageChanged);
    QSignalSpy dialogChanged(languageController(settingsDialog(*app.mainWindow())),
                             &LanguageController::languageChanged);
    // The box reports its current language again: no switch.
    emit ::languageBox(w)->currentIndexChanged(0); // English again
    QCOMPARE(mainChanged.count(), 0);
    ::languageBox(w)->setCurrentIndex(1);
    QCOMPARE(mainChanged.count(), 1);
    QCOMPARE(dialogChanged.count(), 1);
    // The file is read at the switch only: a change now does not show
    // until German is chosen again.
    f.writeFile(QStringLiteral("German.lng"), testTranslation(1031, QStringLiteral("new")));
    emit ::languageBox(w)->currentIndexChanged(1);
    QCOMPARE(mainChanged.count(), 1);
    QCOMPARE(ConstText("YES"), QStringLiteral("JA-de"));
    ::languageBox(w)->setCurrentIndex(0);
    ::languageBox(w)->setCurrentIndex(1);
    QCOMPARE(ConstText("YES"), QStringLiteral("JA-new"));
    QCOMPARE(mainChanged.count(), 3);
}

void TestLanguage::cellsKeepOldWords() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("German.lng"), testTranslation(1031, QStringLiteral("de")));
    f.writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(*smallDatabase()));
    DishpointApplication& app = f.start();
    MainWindow& w = *app.mainWindow();
    RowStore& lnb = *grid(w, "cxGTV_LNB")->store();
    RowStore& channels = *grid(w, "cxGTV_Channel")->store();
    const int circular = columnOf(grid(w, "cxGTV_LNB"), QStringLiteral("Circular"));
    const int user = columnOf(grid(w, "cxGTV_LNB"), QStringLiteral("User LNB"));
    const int radio = columnOf(grid(w, "cxGTV_Channel"), QStringLiteral("TV / Radio"));
    QVERIFY(circular >= 0 && user >= 0 && radio >= 0);
    QCOMPARE(lnb.displayText(0, circular), QStringLiteral("YES"));
    QCOMPARE(channels.displayText(1, radio), QStringLiteral("RADIO"));

    ::languageBox(w)->setCurrentIndex(1);
    // Written in English, still English.
    QCOMPARE(lnb.displayText(0, circular), QStringLiteral("YES"));
    QCOMPARE(lnb.displayText(0, user), QStringLiteral("NO"));
    QCOMPARE(channels.displayText(0, radio), QStringLiteral("TV"));
    QCOMPARE(channels.displayText(1, radio), QStringLiteral("RADIO"));
    // Rows written again speak the new language; the others do not.
    w.views().FillLnbRow(0);
    w.views().FillChannelRow(1);
    QCOMPARE(lnb.displayText(0, circular), QStringLiteral("JA-de"));
    QCOMPARE(lnb.displayText(0, user), QStringLiteral("NEIN-de"));
    QCOMPARE(lnb.displayText(1, circular), QStringLiteral("NO"));
    QCOMPARE(lnb.displayText(1, user), QStringLiteral("YES"));
    QCOMPARE(channels.displayText(1, radio), QStringLiteral("RUNDFUNK-de"));
    QCOMPARE(channels.displayText(0, radio), QStringLiteral("TV"));
    // Back in English: the German words stay until rewritten.
    ::languageBox(w)->setCurrentIndex(0);
    QCOMPARE(lnb.displayText(0, circular), QStringLiteral("JA-de"));
    w.views().RefillGrids();
    QCOMPARE(lnb.displayText(0, circular), QStringLiteral("YES"));
    QCOMPARE(channels.displayText(1, radio), QStringLiteral("RADIO"));
}

void TestLanguage::dialogTitleAtNextOpening() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("German.lng"), testTranslation(1031, QStringLiteral("de")));
    f.writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(*smallDatabase()));
    DishpointApplication& app = f.start();
    satDialog(*app.mainWindow())->LoadRecord(0);
    QCOMPARE(satDialog(*app.mainWindow())->windowTitle(), QStringLiteral("Satellite Details (1)"));
    ::languageBox(*app.mainWindow())->setCurrentIndex(1);
    satDialog(*app.mainWindow())->LoadRecord(0);
    QCOMPARE(satDialog(*app.mainWindow())->windowTitle(), QStringLiteral("Satellit-de (1)"));
}

void TestLanguage::filterTextsFollowLanguage() {
    // The column filters of the grids speak the language in force when they
    // show their texts, and English again after the way back.
    ProgramFixture f;
    f.writeFile(QStringLiteral("German.lng"),
                readFile(ShippedFolder + QStringLiteral("/German.lng")));
    f.writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(*smallDatabase()));
    DishpointApplication& app = f.start();
    GridView* grid = ::grid(*app.mainWindow(), "cxGTV_Channel");
    auto shown = [grid] {
        FilterPopup* popup = grid->openFilterPopup(ChannelColumn::Satellite);
        if (!popup)
            return QStringList{QStringLiteral("<no drop-down>")};
        const QStringList first = popup->entries().mid(0, FilterPopup::FirstValueRow);
        popup->close();
        return first + QStringList{FilterOperatorText(FilterOperator::IsNull),
                                   FilterOperatorText(FilterOperator::IsNotNull)};
    };
    const QStringList english = {"(All)",       "(Custom...)", "(Blanks)",
                                 "(NonBlanks)", u"boş"_qs,     u"boş değil"_qs};
    QCOMPARE(shown(), english);
    ::languageBox(*app.mainWindow())->setCurrentIndex(1);
    QCOMPARE(shown(), (QStringList{"(Alle)", "(Benutzerdefiniert...)", "(Leere)", "(Nicht leere)",
                                   "ist leer", "ist nicht leer"}));
    ::languageBox(*app.mainWindow())->setCurrentIndex(0);
    QCOMPARE(shown(), english);
}

void TestLanguage::switchAndBackRestoresEverything_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("test translation") << QString();
    for (const QString& name :
         QDir(ShippedFolder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << QDir(ShippedFolder).filePath(name);
}

void TestLanguage::switchAndBackRestoresEverything() {
    QFETCH(QString, file);
    ProgramFixture f;
    f.writeFile(QStringLiteral("X.lng"),
                file.isEmpty() ? testTranslation(1031, QStringLiteral("de")) : readFile(file));
    f.writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(*smallDatabase()));
    DishpointApplication& app = f.start();
    const QMap<QString, QString> english = visibleTexts(app);
    QCOMPARE(english.value(QStringLiteral("constant/SFilterOperatorIsNull")), u"boş"_qs);

    ::languageBox(*app.mainWindow())->setCurrentIndex(1);
    QVERIFY2(f.prompts.asked.isEmpty(),
             qPrintable(f.prompts.texts(QStringLiteral("error")).join(QLatin1Char('\n'))));
    const QStringList changed = differences(english, visibleTexts(app));
    QVERIFY(!changed.isEmpty());
    if (!file.isEmpty()) {
        // A real translation changes texts in every window and the
        // constants, the filter texts among them.
        for (const QString& where :
             {QStringLiteral("/f_main"), QStringLiteral("/F_LNB"), QStringLiteral("/F_SAT"),
              QStringLiteral("/F_TP"), QStringLiteral("/F_Channels"), QStringLiteral("/F_Settings"),
              QStringLiteral("constant/SFilter"), QStringLiteral("constant/DelSat1"),
              QStringLiteral("fileDialog/")}) {
            QVERIFY2(std::any_of(changed.cbegin(), changed.cend(),
                                 [&](const QString& c) { return c.startsWith(where); }),
                     qPrintable(where));
        }
    }

    ::languageBox(*app.mainWindow())->setCurrentIndex(0);
    QCOMPARE(differences(english, visibleTexts(app)), QStringList());
    for (const QString& name : MessageConstants::names())
        QCOMPARE(ConstText(name), MessageConstants::defaultText(name));
}

void TestLanguage::shippedTranslationsPresent() {
    const QStringList names =
        QDir(ShippedFolder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
    QCOMPARE(names, (QStringList{"French.lng", "German.lng", "Turkish.lng"}));
    // Copied beside the program by the build, where the language box looks.
    const QString programFolder = QStringLiteral(DISHPOINT_BINARY_DIR) + QStringLiteral("/src");
    if (!QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("dishpoint"))) &&
        !QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("dishpoint.exe"))))
        QSKIP("the program is not built");
    for (const QString& name : names)
        QCOMPARE(readFile(QDir(programFolder).filePath(name)),
                 readFile(QDir(ShippedFolder).filePath(name)));
}

void TestLanguage::shippedTranslationsComplete_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("id");
    const QMap<QString, int> ids = {
        {"German.lng", 1031}, {"Turkish.lng", 1055}, {"French.lng", 1036}};
    for (const QString& name :
         QDir(ShippedFolder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name))
            << QDir(ShippedFolder).filePath(name) << ids.value(name, -1);
}

// A caption hyphenated over two lines is one word in its hint, and empty
// lists say so in the language.
void TestLanguage::germanHintsAndEmptyLists() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("German.lng"),
                readFile(ShippedFolder + QStringLiteral("/German.lng")));
    DishpointApplication& app = f.start();
    MainWindow& w = *app.mainWindow();
    auto* settings = MainWindowParts::part<QAbstractButton>(w, "dxBLB_Settings");
    QCOMPARE(grid(w, "cxGTV_TP")->emptyText(), QStringLiteral("<No data to display>"));
    ::languageBox(w)->setCurrentIndex(1);
    QCOMPARE(settings->text(), QStringLiteral("Geräte- einstellungen"));
    QCOMPARE(settings->toolTip(), QStringLiteral("Geräteeinstellungen"));
    for (const char* name : {"cxGTV_TP", "cxGTV_SAT", "cxGTV_LNB"})
        QCOMPARE(grid(w, name)->emptyText(), QStringLiteral("<Keine Daten vorhanden>"));
    QCOMPARE(grid(w, "cxGTV_Channel")->emptyText(), QStringLiteral("  "));
}

void TestLanguage::shippedTranslationsComplete() {
    QFETCH(QString, file);
    QFETCH(int, id);
    LanguageFile translation;
    const Result r = ReadLanguageFile(file, translation);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(int(translation.langId), id);

    ProgramFixture f;
    DishpointApplication& app = f.start();
    const LanguageFile english = LanguageManager::instance().currentTranslation();
    QCOMPARE(english.sections.size(), 10); // $CONSTANTS and nine windows
    QStringList problems;
    for (auto s = english.sections.cbegin(); s != english.sections.cend(); ++s) {
        const TranslationSection* given = translation.section(s.key());
        if (!given) {
            problems << QStringLiteral("[%1] missing").arg(s.key());
            continue;
        }
        for (auto k = s.value().cbegin(); k != s.value().cend(); ++k) {
            if (!given->contains(k.key()))
                problems << QStringLiteral("[%1] %2 missing (%3)").arg(s.key(), k.key(), k.value());
            else if (given->value(k.key()).isEmpty() != k.value().isEmpty())
                problems << QStringLiteral("[%1] %2 empty or not").arg(s.key(), k.key());
        }
        for (auto k = given->cbegin(); k != given->cend(); ++k) {
            if (!s.value().contains(k.key()))
                problems << QStringLiteral("[%1] %2 unknown").arg(s.key(), k.key());
        }
    }
    for (auto s = translation.sections.cbegin(); s != translation.sections.cend(); ++s) {
        bool known = false;
        for (auto e = english.sections.cbegin(); e != english.sections.cend(); ++e)
            known |= e.key().compare(s.key(), Qt::CaseInsensitive) == 0;
        if (!known)
            problems << QStringLiteral("[%1] unknown section").arg(s.key());
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    Q_UNUSED(app);
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
