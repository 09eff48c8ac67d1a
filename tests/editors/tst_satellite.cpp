// The satellite list's commands and the satellite dialog, driven through
// the whole program: insert, edit, renumber, delete, and what each leaves
// in the tables, the grids and the modified state.

#include "database/codetables.h"
#include "database/names.h"
#include "editors/satellitedialog.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "support/gui/editortest.h"
#include "support/gui/mainwindowparts.h"
#include "support/randomdb.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

// Six satellites "Sat 1" .. "Sat 6" on three LNBs, two transponders on
// each, one transponder that refers to no satellite (255), one channel on
// every transponder.
std::unique_ptr<Database> sixSatellites() {
    auto db = NewDatabase();
    db->LnbCount = 3;
    for (int i = 0; i < 3; ++i)
        PackName(QStringLiteral("LNB %1").arg(i + 1), db->LnbList[size_t(i)].Name);
    db->SatCount = 6;
    for (int i = 0; i < 6; ++i) {
        TSatRecord& s = db->SatList[size_t(i)];
        PackName(QStringLiteral("Sat %1").arg(i + 1), s.Name);
        s.LnbIndex = uint8_t(i % 3);
        s.DiseqcType = 2;
        s.DiseqcPort = uint8_t(i % 4);
        s.LnbPower = 6;
        s.Orbit = uint16_t(0x8000 | (100 * (i + 1)));
    }
    db->TpCount = 13;
    for (int i = 0; i < 13; ++i) {
        TTpRecord& t = db->TpList[size_t(i)];
        t.SatIndex = i == 12 ? NoSatellite : uint8_t(i / 2);
        t.Frequency = uint16_t(10700 + i);
        t.SymbolRate = 27500;
    }
    db->ChannelCount = 13;
    for (int i = 0; i < 13; ++i) {
        db->ChannelList[size_t(i)].TpIndex = uint16_t(i);
        PackName(QStringLiteral("Channel %1").arg(i + 1), db->ChannelList[size_t(i)].Name);
    }
    return db;
}

QString satName(const Database& db, int sat) {
    if (sat == NoSatellite)
        return QStringLiteral("<none>");
    if (sat >= db.SatCount)
        return QStringLiteral("<%1>").arg(sat);
    return UnpackName(db.SatList[size_t(sat)].Name);
}

// The satellite name each used transponder refers to.
QStringList tpSatelliteNames(const Database& db) {
    QStringList names;
    for (int i = 0; i < db.TpCount; ++i)
        names << satName(db, db.TpList[size_t(i)].SatIndex);
    return names;
}

QStringList satNames(const Database& db) {
    QStringList names;
    for (int i = 0; i < db.SatCount; ++i)
        names << UnpackName(db.SatList[size_t(i)].Name);
    return names;
}

} // namespace

class TestSatellite : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageConstants::resetToDefaults(); }

    void dialogControlsAndTexts();
    void dialogIsCentredAndFixed();
    void popupEnablesEditAndDelete();
    void insertAtTheLimit_data();
    void insertAtTheLimit();
    void insertOnEmptyListThenCloseBox();
    void insertAppendsWhateverIsFocused();
    void loadRecordFillsControls();
    void okWithoutChangesLeavesEverything();
    void okStoresEveryField();
    void move_data();
    void move();
    void orbitEncoding_data();
    void orbitEncoding();
    void orbitHalfwayRoundsToEven_data();
    void orbitHalfwayRoundsToEven();
    void everyStoredOrbitSurvivesOk();
    void portListFollowsType_data();
    void portListFollowsType();
    void referencesPastTheLists_data();
    void referencesPastTheLists();
    void clearedFieldsKeepLoadedValues_data();
    void clearedFieldsKeepLoadedValues();
    void clearedFieldRestoredOnLeaving();
    void typedNumberStaysInLimits();
    void deleteSatellite_data();
    void deleteSatellite();
    void editInSortedGrid();
    void doubleClickOpensFocusedRecord();
    void editThroughRealDialog();
};

void TestSatellite::dialogControlsAndTexts() {
    ProgramFixture f;
    f.start();
    SatelliteDialog* d = satDialog(f.main());
    QCOMPARE(d->objectName(), QStringLiteral("F_SAT"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Satellite Details"));
    QCOMPARE(d->font().family(), QStringLiteral("Calibri"));

    // Label panels top to bottom, each left of its control.
    const QList<QPair<QString, QString>> rows = {
        {"Label1", "No"},         {"Label2", "Satellite "}, {"Label3", "LNB"},
        {"Label4", "LNB Power"},  {"Label5", "Orbit"},      {"Label6", "DiseqC Type"},
        {"Label7", "DiseqC Port"}};
    const QStringList controls = {"cxSE_No",        "cxTE_SAT_Descr", "cxCB_LNB",
                                  "cxCB_LNB_Power", "cxSE_Orbit",     "cxCB_DiseqcType",
                                  "cxCB_DiseqcPort"};
    d->LoadRecord(0);
    part<QComboBox>(d, "cxCB_DiseqcType")->setCurrentIndex(1); // port row shown
    d->adjustSize();
    int lastTop = -1;
    const QString rowFault = labelRowsFault(d, rows, controls, lastTop);
    QVERIFY2(rowFault.isEmpty(), qPrintable(rowFault));
    QVERIFY(qobject_cast<QSpinBox*>(part<QWidget>(d, "cxSE_No")));
    QVERIFY(qobject_cast<QDoubleSpinBox*>(part<QWidget>(d, "cxSE_Orbit")));
    QVERIFY(optionalPart<QComboBox>(d, "cxCB_OrbitDir"));
    for (QComboBox* box : std::initializer_list<QComboBox*>{
             part<QComboBox>(d, "cxCB_LNB"), part<QComboBox>(d, "cxCB_LNB_Power"),
             part<QComboBox>(d, "cxCB_OrbitDir"), part<QComboBox>(d, "cxCB_DiseqcType"),
             part<QComboBox>(d, "cxCB_DiseqcPort")})
        QVERIFY(!box->isEditable());

    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_LNB_Power")), EditorItems::lnbPower());
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_OrbitDir")), EditorItems::orbitDir());
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_DiseqcType")), EditorItems::diseqcType());

    QDoubleSpinBox* orbit = part<QDoubleSpinBox>(d, "cxSE_Orbit");
    QCOMPARE(orbit->decimals(), 1);
    QCOMPARE(orbit->minimum(), 0.0);
    QCOMPARE(orbit->maximum(), 180.0);
    QCOMPARE(orbit->singleStep(), 0.1);
    QCOMPARE(orbit->suffix(), QStringLiteral(" °"));
    orbit->setValue(10.0);
    orbit->stepBy(10); // the page step
    QCOMPARE(orbit->value(), 11.0);

    // The Tab key goes down the rows.
    QCOMPARE(tabChain(part<QSpinBox>(d, "cxSE_No")),
             (QStringList{"cxSE_No", "cxTE_SAT_Descr", "cxCB_LNB", "cxCB_LNB_Power", "cxSE_Orbit",
                          "cxCB_OrbitDir", "cxCB_DiseqcType", "cxCB_DiseqcPort", "cxButton1"}));

    // OK under the bevel, at the bottom.
    QCOMPARE(part<QPushButton>(d, "cxButton1")->text(), QStringLiteral("OK"));
    QCOMPARE(part<QPushButton>(d, "cxButton1")->objectName(), QStringLiteral("cxButton1"));
    QVERIFY(part<QFrame>(d, "Bevel1")->mapTo(d, QPoint(0, 0)).y() > lastTop);
    QVERIFY(part<QPushButton>(d, "cxButton1")->mapTo(d, QPoint(0, 0)).y() >
            part<QFrame>(d, "Bevel1")->mapTo(d, QPoint(0, 0)).y());

    // Every translatable text is registered; the LNB names are not.
    const QStringList keys = languageController(d)->keys();
    for (const char* key :
         {"F_SAT.Caption", "Label1.Caption", "Label2.Caption", "Label3.Caption", "Label4.Caption",
          "Label5.Caption", "Label6.Caption", "Label7.Caption", "cxButton1.Caption",
          "cxCB_LNB_Power.Properties.Items", "cxCB_OrbitDir.Properties.Items",
          "cxCB_DiseqcType.Properties.Items", "cxSE_Orbit.Properties.DisplayFormat"})
        QVERIFY2(keys.contains(QLatin1String(key)), key);
    QVERIFY(!keys.contains(QStringLiteral("cxCB_LNB.Properties.Items")));
    QVERIFY(!keys.contains(QStringLiteral("cxCB_DiseqcPort.Properties.Items")));

    // A language replaces the texts and keeps the selections.
    part<QComboBox>(d, "cxCB_DiseqcType")->setCurrentIndex(3);
    part<QComboBox>(d, "cxCB_DiseqcPort")->setCurrentIndex(5);
    const QHash<QString, QString> texts = {
        {"Label5.Caption", "Orbita"},
        {"cxCB_DiseqcType.Properties.Items[3]", "DISEQC 1.1 (X)"},
        {"cxSE_Orbit.Properties.DisplayFormat", "0.0 grad"}};
    languageController(d)->apply(&texts);
    QCOMPARE(part<QLabel>(d, "Label5")->text(), QStringLiteral("Orbita"));
    // A long caption widens the label column instead of being cut.
    const QHash<QString, QString> longer = {{"Label4.Caption", "Alimentation du LNB"}};
    languageController(d)->apply(&longer);
    d->layout()->activate();
    for (int i = 1; i <= 7; ++i) {
        auto* label = optionalPart<QLabel>(d, QStringLiteral("Label%1").arg(i));
        QVERIFY(label->width() >= label->sizeHint().width());
        QCOMPARE(label->width(), part<QLabel>(d, "Label4")->width());
    }
    languageController(d)->apply(&texts);
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcType")->currentIndex(), 3);
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcType")->currentText(),
             QStringLiteral("DISEQC 1.1 (X)"));
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcPort")->currentIndex(), 5);
    QCOMPARE(part<QDoubleSpinBox>(d, "cxSE_Orbit")->suffix(), QStringLiteral(" grad"));
    languageController(d)->apply(nullptr);
    QCOMPARE(part<QDoubleSpinBox>(d, "cxSE_Orbit")->suffix(), QStringLiteral(" °"));
}

void TestSatellite::dialogIsCentredAndFixed() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixSatellites());
    SatelliteDialog* d = satDialog(f.main());
    w.move(100, 80);
    for (int pass = 0; pass < 2; ++pass) {
        grid(w, "cxGTV_SAT")->focusRecord(pass);
        QSize size;
        const bool shown = whileShown(
            d, [&] { menuCommand(w, "Edit1"); },
            [&] {
                QVERIFY(d->isModal());
                QCOMPARE(d->minimumSize(), d->maximumSize());
                size = d->size();
                const QPoint centre = d->geometry().center();
                const QPoint mainCentre = w.geometry().center();
                QVERIFY(qAbs(centre.x() - mainCentre.x()) <= 1);
                QVERIFY(qAbs(centre.y() - mainCentre.y()) <= 1);
            });
        QVERIFY(shown);
        QVERIFY(!size.isEmpty());
        w.move(300, 200); // the next showing follows the window
    }
    // Hiding the port list does not change the dialog's size.
    d->LoadRecord(0);
    d->adjustSize();
    const QSize withPorts = d->sizeHint();
    part<QComboBox>(d, "cxCB_DiseqcType")->setCurrentIndex(0);
    QCOMPARE(d->sizeHint(), withPorts);
}

void TestSatellite::popupEnablesEditAndDelete() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixSatellites());
    grid(w, "cxGTV_SAT")->setCurrentIndex(QModelIndex());
    emit popupMenu(w, "pmSatellites")->aboutToShow();
    QVERIFY(!action(w, "Edit1")->isEnabled());
    QVERIFY(!action(w, "DeleteSatelitte1")->isEnabled());
    QVERIFY(action(w, "Insert1")->isEnabled());
    grid(w, "cxGTV_SAT")->focusRecord(3);
    emit popupMenu(w, "pmSatellites")->aboutToShow();
    QVERIFY(action(w, "Edit1")->isEnabled());
    QVERIFY(action(w, "DeleteSatelitte1")->isEnabled());
    QVERIFY(action(w, "Insert1")->isEnabled());
}

void TestSatellite::insertAtTheLimit_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("inserts");
    QTest::newRow("247: one more") << 247 << true;
    QTest::newRow("248: full") << 248 << false;
}

void TestSatellite::insertAtTheLimit() {
    QFETCH(int, count);
    QFETCH(bool, inserts);
    auto db = NewDatabase();
    db->SatCount = uint8_t(count);
    for (int i = 0; i < count; ++i)
        PackName(QStringLiteral("S%1").arg(i), db->SatList[size_t(i)].Name);
    ProgramFixture f;
    MainWindow& w = f.startWith(*db);
    const auto before = std::make_unique<Database>(w.db());
    const QString barBefore = usageBar(w, "cxBarEditItem1")->text();
    const bool shown = whileShown(satDialog(f.main()), [&] { menuCommand(w, "Insert1"); });
    QCOMPARE(shown, inserts);
    QCOMPARE(w.isModified(), inserts);
    QCOMPARE(int(w.db().SatCount), inserts ? count + 1 : count);
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), int(w.db().SatCount));
    QVERIFY(f.prompts.asked.isEmpty());
    if (!inserts) {
        QVERIFY(SameContents(*before, w.db()));
        QCOMPARE(usageBar(w, "cxBarEditItem1")->text(), barBefore);
    } else {
        QCOMPARE(usageBar(w, "cxBarEditItem1")->text(), QStringLiteral("248 (100%)"));
    }
}

void TestSatellite::insertOnEmptyListThenCloseBox() {
    ProgramFixture f;
    f.start(); // no database: every list empty
    MainWindow& w = f.main();
    SatelliteDialog* d = satDialog(f.main());
    QVERIFY(!w.isModified());
    const bool shown = whileShown(
        d, [&] { menuCommand(w, "Insert1"); },
        [&] {
            QCOMPARE(d->windowTitle(), QStringLiteral("Satellite Details (1)"));
            QCOMPARE(part<QSpinBox>(d, "cxSE_No")->value(), 1);
            QCOMPARE(part<QSpinBox>(d, "cxSE_No")->maximum(), 1);
            QCOMPARE(part<QLineEdit>(d, "cxTE_SAT_Descr")->text(), QString());
            QCOMPARE(part<QComboBox>(d, "cxCB_LNB")->count(), 0);
            QCOMPARE(part<QComboBox>(d, "cxCB_LNB_Power")->currentText(),
                     QStringLiteral("0V (OFF)"));
            QCOMPARE(part<QDoubleSpinBox>(d, "cxSE_Orbit")->text(), QStringLiteral("0.0 °"));
            QCOMPARE(part<QComboBox>(d, "cxCB_OrbitDir")->currentText(), QStringLiteral("W"));
            QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcType")->currentText(), QStringLiteral("NONE"));
            QVERIFY(part<QComboBox>(d, "cxCB_DiseqcPort")->isHidden());
            QVERIFY(part<QLabel>(d, "Label7")->isHidden());
            part<QLineEdit>(d, "cxTE_SAT_Descr")->setText(QStringLiteral("not stored"));
            d->close(); // the close box
        });
    QVERIFY(shown);
    QCOMPARE(int(w.db().SatCount), 1);
    QVERIFY(w.db().SatList[0] == TSatRecord{});
    QVERIFY(w.isModified());
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), 1);
    QCOMPARE(grid(w, "cxGTV_SAT")->focusedRecordIndex(), 0);
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->displayText(0, SatColumn::Orbit),
             QStringLiteral("0.0° W"));
    QCOMPARE(usageBar(w, "cxBarEditItem1")->text(), QStringLiteral("1 (0%)"));
}

void TestSatellite::insertAppendsWhateverIsFocused() {
    ProgramFixture f;
    auto db = sixSatellites();
    db->SatList[6].Orbit = 1234; // a leftover past the count is cleared
    MainWindow& w = f.startWith(*db);
    grid(w, "cxGTV_SAT")->focusRecord(1);
    const QStringList tpBefore = tpSatelliteNames(w.db());
    SatelliteDialog* d = satDialog(f.main());
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Insert1"); },
        [&] {
            QCOMPARE(d->windowTitle(), QStringLiteral("Satellite Details (7)"));
            QCOMPARE(part<QComboBox>(d, "cxCB_LNB")->currentIndex(), 0);
            QCOMPARE(part<QComboBox>(d, "cxCB_LNB")->currentText(), QStringLiteral("LNB 1"));
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QCOMPARE(int(w.db().SatCount), 7);
    QCOMPARE(satNames(w.db()).mid(0, 6), satNames(*db).mid(0, 6));
    QVERIFY(w.db().SatList[6] == TSatRecord{});
    QCOMPARE(tpSatelliteNames(w.db()), tpBefore);
    QCOMPARE(grid(w, "cxGTV_SAT")->focusedRecordIndex(), 6);
}

void TestSatellite::loadRecordFillsControls() {
    auto db = sixSatellites();
    TSatRecord& s = db->SatList[2];
    PackName(QStringLiteral("Astra 19.2E"), s.Name);
    s.LnbIndex = 1;
    s.DiseqcType = 7;
    s.DiseqcPort = 63;
    s.LnbPower = 4;
    s.Orbit = 0x80C0;
    ProgramFixture f;
    f.startWith(*db);
    SatelliteDialog* d = satDialog(f.main());
    d->LoadRecord(2);
    QCOMPARE(d->editedIndex(), 2);
    QCOMPARE(d->windowTitle(), QStringLiteral("Satellite Details (3)"));
    QCOMPARE(part<QSpinBox>(d, "cxSE_No")->value(), 3);
    QCOMPARE(part<QSpinBox>(d, "cxSE_No")->minimum(), 1);
    QCOMPARE(part<QSpinBox>(d, "cxSE_No")->maximum(), 6);
    QCOMPARE(part<QLineEdit>(d, "cxTE_SAT_Descr")->text(), QStringLiteral("Astra 19.2E"));
    QCOMPARE(part<QComboBox>(d, "cxCB_LNB")->count(), 3);
    QCOMPARE(part<QComboBox>(d, "cxCB_LNB")->currentText(), QStringLiteral("LNB 2"));
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcType")->currentText(), QStringLiteral("UNICABLE II"));
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcPort")->count(), 64);
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcPort")->currentText(), QStringLiteral("SAT B MODE 32"));
    QVERIFY(!part<QComboBox>(d, "cxCB_DiseqcPort")->isHidden());
    QCOMPARE(part<QComboBox>(d, "cxCB_LNB_Power")->currentText(), QStringLiteral("13V 22KHz"));
    QCOMPARE(part<QDoubleSpinBox>(d, "cxSE_Orbit")->value(), 19.2);
    QCOMPARE(part<QComboBox>(d, "cxCB_OrbitDir")->currentText(), QStringLiteral("E"));

    // The caption follows the current text of SATCaption.
    MessageConstants::apply({{"SATCaption", "Satellit"}});
    d->LoadRecord(5);
    QCOMPARE(d->windowTitle(), QStringLiteral("Satellit (6)"));
}

void TestSatellite::okWithoutChangesLeavesEverything() {
    ProgramFixture f;
    auto db = sixSatellites();
    MainWindow& w = f.startWith(*db);
    SatelliteDialog* d = satDialog(f.main());
    QVERIFY(!w.isModified());
    StoreWatch watch{grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP"), grid(w, "cxGTV_SAT"),
                     grid(w, "cxGTV_LNB")};
    for (int i : {0, 3, 5}) {
        watch.rowChanges.clear();
        d->LoadRecord(i);
        part<QPushButton>(d, "cxButton1")->click();
        // No change: no step, so neither the modified state nor a row.
        QVERIFY(!w.isModified());
        QVERIFY(SameContents(*db, w.db()));
        QVERIFY(watch.resets.isEmpty());
        QVERIFY(watch.rowChanges.isEmpty());
    }
}

void TestSatellite::okStoresEveryField() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixSatellites());
    SatelliteDialog* d = satDialog(f.main());
    d->LoadRecord(1);
    part<QLineEdit>(d, "cxTE_SAT_Descr")->setText(QStringLiteral("Hot Bird 13.0E long name"));
    part<QComboBox>(d, "cxCB_LNB")->setCurrentIndex(2);
    part<QComboBox>(d, "cxCB_LNB_Power")->setCurrentIndex(5);
    part<QComboBox>(d, "cxCB_DiseqcType")->setCurrentIndex(3);
    part<QComboBox>(d, "cxCB_DiseqcPort")->setCurrentIndex(11);
    part<QDoubleSpinBox>(d, "cxSE_Orbit")->setValue(13.0);
    part<QComboBox>(d, "cxCB_OrbitDir")->setCurrentIndex(1);
    part<QPushButton>(d, "cxButton1")->click();
    const TSatRecord& s = w.db().SatList[1];
    QCOMPARE(UnpackName(s.Name), QStringLiteral("Hot Bird 13.0E "));
    QCOMPARE(int(s.Name[15]), 0);
    QCOMPARE(int(s.LnbIndex), 2);
    QCOMPARE(int(s.LnbPower), 5);
    QCOMPARE(int(s.DiseqcType), 3);
    QCOMPARE(int(s.DiseqcPort), 11);
    QCOMPARE(int(s.Orbit), 0x8000 | 130);
    GridView* g = grid(w, "cxGTV_SAT");
    QCOMPARE(g->store()->displayText(1, SatColumn::Name), QStringLiteral("Hot Bird 13.0E "));
    QCOMPARE(g->store()->displayText(1, SatColumn::Lnb), QStringLiteral("LNB 3"));
    QCOMPARE(g->store()->displayText(1, SatColumn::DiseqcPort), QStringLiteral("PORT 12"));
    // The other grids keep the old name until they are next refilled.
    QCOMPARE(grid(w, "cxGTV_TP")->store()->displayText(2, TpColumn::Satellite),
             QStringLiteral("Sat 2"));

    // An empty name is stored as sixteen zero bytes.
    d->LoadRecord(1);
    part<QLineEdit>(d, "cxTE_SAT_Descr")->clear();
    part<QPushButton>(d, "cxButton1")->click();
    QVERIFY(w.db().SatList[1].Name == NameField{});
}

void TestSatellite::move_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("5 -> 2") << 4 << 1
                            << QStringList{"Sat 1", "Sat 5", "Sat 2", "Sat 3", "Sat 4", "Sat 6"};
    QTest::newRow("2 -> 5") << 1 << 4
                            << QStringList{"Sat 1", "Sat 3", "Sat 4", "Sat 5", "Sat 2", "Sat 6"};
    QTest::newRow("1 -> 6") << 0 << 5
                            << QStringList{"Sat 2", "Sat 3", "Sat 4", "Sat 5", "Sat 6", "Sat 1"};
    QTest::newRow("6 -> 1") << 5 << 0
                            << QStringList{"Sat 6", "Sat 1", "Sat 2", "Sat 3", "Sat 4", "Sat 5"};
}

void TestSatellite::move() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    ProgramFixture f;
    auto db = sixSatellites();
    MainWindow& w = f.startWith(*db);
    SatelliteDialog* d = satDialog(f.main());
    const QStringList tpBefore = tpSatelliteNames(w.db());
    StoreWatch watch{grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP"), grid(w, "cxGTV_SAT")};
    grid(w, "cxGTV_SAT")->focusRecord(from);
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit1"); },
        [&] {
            part<QLineEdit>(d, "cxTE_SAT_Descr")
                ->setText(part<QLineEdit>(d, "cxTE_SAT_Descr")->text() + QStringLiteral("*"));
            typeInto(part<QSpinBox>(d, "cxSE_No"), QString::number(to + 1));
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QVERIFY(!d->isVisible());
    QStringList expected = order;
    expected[to] += QStringLiteral("*"); // the edit travels with the record
    QCOMPARE(satNames(w.db()), expected);
    // Every transponder keeps its satellite; the one without keeps 255.
    QStringList tpExpected = tpBefore;
    for (QString& n : tpExpected) {
        if (n == QStringLiteral("Sat %1").arg(from + 1))
            n += QStringLiteral("*");
    }
    QCOMPARE(tpSatelliteNames(w.db()), tpExpected);
    QCOMPARE(int(w.db().TpList[12].SatIndex), int(NoSatellite));
    for (int i = 0; i < w.db().ChannelCount; ++i)
        QCOMPARE(int(w.db().ChannelList[size_t(i)].TpIndex), i);
    // The satellite grid alone is refilled, and focuses the moved satellite.
    QCOMPARE(watch.resets, QStringList{"cxGTV_SAT"});
    QCOMPARE(gridColumn(grid(w, "cxGTV_SAT"), 1), expected);
    QCOMPARE(grid(w, "cxGTV_SAT")->focusedRecordIndex(), to);
    QVERIFY(w.isModified());
}

void TestSatellite::orbitEncoding_data() {
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("word");
    QTest::newRow("180.0 E") << 180.0 << 1 << 34568;
    QTest::newRow("19.2 E") << 19.2 << 1 << 32960;
    QTest::newRow("0.0 W") << 0.0 << 0 << 0;
    QTest::newRow("0.0 E") << 0.0 << 1 << 32768;
    QTest::newRow("30.0 W") << 30.0 << 0 << 300;
    QTest::newRow("0.1 W") << 0.1 << 0 << 1;
    QTest::newRow("0.3 E") << 0.3 << 1 << 32771;
    QTest::newRow("4.8 W") << 4.8 << 0 << 48;
    QTest::newRow("179.9 E") << 179.9 << 1 << 32768 + 1799;
    QTest::newRow("57.0 E") << 57.0 << 1 << 32768 + 570;
}

void TestSatellite::orbitEncoding() {
    QFETCH(double, degrees);
    QFETCH(int, direction);
    QFETCH(int, word);
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixSatellites());
    SatelliteDialog* d = satDialog(f.main());
    d->LoadRecord(0);
    part<QDoubleSpinBox>(d, "cxSE_Orbit")->setValue(degrees);
    part<QComboBox>(d, "cxCB_OrbitDir")->setCurrentIndex(direction);
    part<QPushButton>(d, "cxButton1")->click();
    QCOMPARE(int(w.db().SatList[0].Orbit), word);
    // Typed as the user would.
    d->LoadRecord(0);
    part<QComboBox>(d, "cxCB_OrbitDir")->setCurrentIndex(1 - direction);
    part<QComboBox>(d, "cxCB_OrbitDir")->setCurrentIndex(direction);
    typeInto(part<QDoubleSpinBox>(d, "cxSE_Orbit"), QString::number(degrees, 'f', 1));
    part<QPushButton>(d, "cxButton1")->click();
    QCOMPARE(int(w.db().SatList[0].Orbit), word);
}

void TestSatellite::orbitHalfwayRoundsToEven_data() {
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("tenths");
    QTest::newRow("0.05") << 0.05 << 0;
    QTest::newRow("0.15") << 0.15 << 2;
    QTest::newRow("0.25") << 0.25 << 2;
    QTest::newRow("0.35") << 0.35 << 4;
    QTest::newRow("19.25") << 19.25 << 192;
    QTest::newRow("19.35") << 19.35 << 194;
    QTest::newRow("179.95") << 179.95 << 1800;
    QTest::newRow("179.85") << 179.85 << 1798;
    QTest::newRow("0.049") << 0.049 << 0;
    QTest::newRow("0.16") << 0.16 << 2;
    QTest::newRow("19.2") << 19.2 << 192;
    QTest::newRow("0.7") << 0.7 << 7;
}

void TestSatellite::orbitHalfwayRoundsToEven() {
    QFETCH(double, degrees);
    QFETCH(int, tenths);
    QCOMPARE(int(EncodeOrbit(degrees, 0)), tenths);
    QCOMPARE(int(EncodeOrbit(degrees, 1)), 0x8000 | tenths);
    QCOMPARE(int(EncodeOrbit(degrees, -1)), 0x8000 | tenths); // -1 (nothing chosen) is odd
}

void TestSatellite::everyStoredOrbitSurvivesOk() {
    // Loading and confirming gives back every word this dialog can store.
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixSatellites());
    SatelliteDialog* d = satDialog(f.main());
    int mismatches = 0;
    QString first;
    for (int dir = 0; dir < 2; ++dir) {
        for (int tenths = 0; tenths <= 1800; ++tenths) {
            const uint16_t word = uint16_t(tenths | (dir << 15));
            TablesBehindTheDocument(w.document()).SatList[3].Orbit = word;
            d->LoadRecord(3);
            part<QPushButton>(d, "cxButton1")->click();
            if (w.db().SatList[3].Orbit != word && mismatches++ == 0)
                first = QStringLiteral("%1 -> %2").arg(word).arg(w.db().SatList[3].Orbit);
        }
    }
    QVERIFY2(mismatches == 0, qPrintable(first));
    // Beyond the dialog's limit too, while the orbit is not edited.
    TablesBehindTheDocument(w.document()).SatList[3].Orbit = 0x8000 | 3000;
    d->LoadRecord(3);
    QCOMPARE(part<QDoubleSpinBox>(d, "cxSE_Orbit")->text(), QStringLiteral(u"300.0 °"));
    part<QPushButton>(d, "cxButton1")->click();
    QCOMPARE(int(w.db().SatList[3].Orbit), 0x8000 | 3000);
    // Stepped, it is held at 180.0.
    d->LoadRecord(3);
    part<QDoubleSpinBox>(d, "cxSE_Orbit")->stepBy(1);
    part<QPushButton>(d, "cxButton1")->click();
    QCOMPARE(int(w.db().SatList[3].Orbit), 0x8000 | 1800);
}

void TestSatellite::portListFollowsType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("loadedPort");
    QTest::addColumn<int>("newType");
    QTest::addColumn<QString>("newPort");
    QTest::addColumn<int>("storedPort");
    QTest::newRow("PORT D to DISEQC 1.1 keeps the position")
        << 2 << 3 << "PORT D" << 3 << "PORT 4" << 3;
    QTest::newRow("PORT 12 to DISEQC 1.0 resets") << 3 << 11 << "PORT 12" << 2 << "PORT A" << 0;
    QTest::newRow("UNICABLE II 63 to UNICABLE resets")
        << 7 << 63 << "SAT B MODE 32" << 6 << "SAT A MODE 1" << 0;
    QTest::newRow("UNICABLE 15 to UNICABLE II keeps")
        << 6 << 15 << "SAT B MODE 8" << 7 << "SAT A MODE 16" << 15;
    QTest::newRow("TONE B to NONE stores 0") << 1 << 1 << "TONE B" << 0 << "" << 0;
    QTest::newRow("NONE to TONE BURST") << 0 << 0 << "" << 1 << "TONE A" << 0;
    QTest::newRow("NONE with a port byte") << 0 << 9 << "" << 0 << "" << 0;
    QTest::newRow("USALS 16 to MOTOR") << 5 << 15 << "PORT 16" << 4 << "PORT 16" << 15;
    QTest::newRow("same type, list rebuilt") << 3 << 2 << "PORT 3" << 3 << "PORT 3" << 2;
}

void TestSatellite::portListFollowsType() {
    QFETCH(int, type);
    QFETCH(int, port);
    QFETCH(QString, loadedPort);
    QFETCH(int, newType);
    QFETCH(QString, newPort);
    QFETCH(int, storedPort);
    auto db = sixSatellites();
    db->SatList[0].DiseqcType = uint8_t(type);
    db->SatList[0].DiseqcPort = uint8_t(port);
    // The record before has another type with a long list at a high position.
    db->SatList[1].DiseqcType = 7;
    db->SatList[1].DiseqcPort = 40;
    ProgramFixture f;
    MainWindow& w = f.startWith(*db);
    SatelliteDialog* d = satDialog(f.main());
    d->LoadRecord(1);
    d->LoadRecord(0);
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcPort")->count(),
             int(EditorItems::diseqcPort(type).size()));
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcPort")->currentText(), loadedPort);
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcPort")->isHidden(), type == 0);
    part<QComboBox>(d, "cxCB_DiseqcType")->setCurrentIndex(newType);
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcPort")->count(),
             int(EditorItems::diseqcPort(newType).size()));
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcPort")->currentText(), newPort);
    QCOMPARE(part<QComboBox>(d, "cxCB_DiseqcPort")->isHidden(), newType == 0);
    QCOMPARE(part<QLabel>(d, "Label7")->isHidden(), newType == 0);
    part<QPushButton>(d, "cxButton1")->click();
    QCOMPARE(int(w.db().SatList[0].DiseqcType), newType);
    QCOMPARE(int(w.db().SatList[0].DiseqcPort), storedPort);
}

void TestSatellite::referencesPastTheLists_data() {
    QTest::addColumn<int>("lnbCount");
    QTest::addColumn<int>("lnbIndex");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("storedLnb");
    QTest::addColumn<int>("storedType");
    QTest::addColumn<int>("storedPort");
    QTest::addColumn<int>("storedPower");
    // A plain OK stores every code back as it was loaded.
    QTest::newRow("LNB past the list") << 3 << 7 << 2 << 1 << 1 << 7 << 2 << 1 << 1;
    QTest::newRow("no LNBs at all") << 0 << 0 << 2 << 1 << 1 << 0 << 2 << 1 << 1;
    QTest::newRow("port past its list") << 3 << 1 << 2 << 9 << 1 << 1 << 2 << 9 << 1;
    QTest::newRow("type past its list") << 3 << 1 << 9 << 3 << 1 << 1 << 9 << 3 << 1;
    QTest::newRow("power past its list") << 3 << 1 << 2 << 1 << 7 << 1 << 2 << 1 << 7;
}

void TestSatellite::referencesPastTheLists() {
    QFETCH(int, lnbCount);
    QFETCH(int, lnbIndex);
    QFETCH(int, type);
    QFETCH(int, port);
    QFETCH(int, power);
    auto db = sixSatellites();
    db->LnbCount = uint8_t(lnbCount);
    TSatRecord& s = db->SatList[4];
    s.LnbIndex = uint8_t(lnbIndex);
    s.DiseqcType = uint8_t(type);
    s.DiseqcPort = uint8_t(port);
    s.LnbPower = uint8_t(power);
    ProgramFixture f;
    MainWindow& w = f.startWith(*db);
    SatelliteDialog* d = satDialog(f.main());
    d->LoadRecord(4);
    QCOMPARE(part<QComboBox>(d, "cxCB_LNB")->count(), lnbCount);
    part<QPushButton>(d, "cxButton1")->click();
    const TSatRecord& r = w.db().SatList[4];
    QTEST(int(r.LnbIndex), "storedLnb");
    QTEST(int(r.DiseqcType), "storedType");
    QTEST(int(r.DiseqcPort), "storedPort");
    QTEST(int(r.LnbPower), "storedPower");
}

void TestSatellite::clearedFieldsKeepLoadedValues_data() {
    QTest::addColumn<bool>("clearNumber");
    QTest::addColumn<bool>("clearOrbit");
    QTest::newRow("number") << true << false;
    QTest::newRow("orbit") << false << true;
    QTest::newRow("both") << true << true;
}

void TestSatellite::clearedFieldsKeepLoadedValues() {
    QFETCH(bool, clearNumber);
    QFETCH(bool, clearOrbit);
    ProgramFixture f;
    auto db = sixSatellites();
    MainWindow& w = f.startWith(*db);
    SatelliteDialog* d = satDialog(f.main());
    QVERIFY(whileShown(
        d,
        [&] {
            grid(w, "cxGTV_SAT")->focusRecord(2);
            menuCommand(w, "Edit1");
        },
        [&] {
            // Other values typed first, then the field emptied.
            if (clearNumber) {
                QSpinBox* number = part<QSpinBox>(d, "cxSE_No");
                typeInto(number, QStringLiteral("5"));
                clearField(number);
                QVERIFY(number->cleanText().isEmpty());
            }
            if (clearOrbit) {
                QDoubleSpinBox* orbit = part<QDoubleSpinBox>(d, "cxSE_Orbit");
                typeInto(orbit, QStringLiteral("45.5"));
                clearField(orbit);
                QVERIFY(orbit->cleanText().isEmpty());
            }
            part<QPushButton>(d, "cxButton1")->click();
        }));
    QVERIFY(!w.isModified());           // the record as loaded: nothing to store
    QVERIFY(SameContents(*db, w.db())); // still satellite 3, orbit 30.0 E
}

void TestSatellite::clearedFieldRestoredOnLeaving() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixSatellites());
    SatelliteDialog* d = satDialog(f.main());
    grid(w, "cxGTV_SAT")->focusRecord(1);
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit1"); },
        [&] {
            QDoubleSpinBox* orbit = part<QDoubleSpinBox>(d, "cxSE_Orbit");
            typeInto(orbit, QStringLiteral("7.5"));
            clearField(orbit);
            part<QLineEdit>(d, "cxTE_SAT_Descr")->setFocus(); // leaving the box
            QCOMPARE(orbit->value(), 20.0);
            QCOMPARE(orbit->text(), QStringLiteral("20.0 °"));
            clearField(part<QSpinBox>(d, "cxSE_No"));
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QCOMPARE(UnpackName(w.db().SatList[1].Name), QStringLiteral("Sat 2"));
    QCOMPARE(int(w.db().SatList[1].Orbit), 0x8000 | 200);
}

void TestSatellite::typedNumberStaysInLimits() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixSatellites());
    SatelliteDialog* d = satDialog(f.main());
    for (const char* typed : {"9", "0", "66", "200"}) {
        auto db = std::make_unique<Database>(w.db());
        d->LoadRecord(2);
        typeInto(part<QSpinBox>(d, "cxSE_No"), QLatin1String(typed));
        typeInto(part<QDoubleSpinBox>(d, "cxSE_Orbit"), QLatin1String(typed));
        part<QPushButton>(d, "cxButton1")->click();
        int at = -1;
        for (int i = 0; i < 6; ++i) {
            if (w.db().SatList[size_t(i)].Name == db->SatList[2].Name)
                at = i;
        }
        QVERIFY2(at >= 0 && at < 6, typed);
        QVERIFY2((w.db().SatList[size_t(at)].Orbit & 0x7FFF) <= 1800, typed);
        QCOMPARE(int(w.db().SatCount), 6);
    }
}

void TestSatellite::deleteSatellite_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestSatellite::deleteSatellite() {
    QFETCH(bool, yes);
    ProgramFixture f;
    auto db = sixSatellites();
    MainWindow& w = f.startWith(*db);
    StoreWatch watch{grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP"), grid(w, "cxGTV_SAT"),
                     grid(w, "cxGTV_LNB")};
    grid(w, "cxGTV_SAT")->focusRecord(1);
    f.prompts.answers.enqueue(yes);
    menuCommand(w, "DeleteSatelitte1");
    QCOMPARE(f.prompts.kinds(), QStringList{"question"});
    QCOMPARE(f.prompts.asked.at(0).text,
             QStringLiteral("Do you want to delete the Satelitte?\n\r"
                            "All Transponders and Channels will be deleted.\n\n"
                            "With it go 2 transponders and 2 channels."));
    if (!yes) {
        QVERIFY(!w.isModified());
        QVERIFY(SameContents(*db, w.db()));
        QVERIFY(watch.resets.isEmpty());
        QVERIFY(watch.rowChanges.isEmpty());
        QCOMPARE(usageBar(w, "cxBarEditItem1")->text(), QStringLiteral("6 (2%)"));
        return;
    }
    QVERIFY(w.isModified());
    QCOMPARE(satNames(w.db()), (QStringList{"Sat 1", "Sat 3", "Sat 4", "Sat 5", "Sat 6"}));
    QCOMPARE(int(w.db().TpCount), 11);
    QCOMPARE(int(w.db().ChannelCount), 11);
    QStringList tpExpected = tpSatelliteNames(*db);
    tpExpected.removeAll(QStringLiteral("Sat 2"));
    // The last transponder's 255 names no satellite and stays.
    QCOMPARE(tpSatelliteNames(w.db()), tpExpected);
    // Channels 3 and 4 were on the satellite's transponders; the others
    // still show their own transponder.
    for (int i = 0; i < w.db().ChannelCount; ++i) {
        const int old = i < 2 ? i : i + 2;
        const TChannelRecord& c = w.db().ChannelList[size_t(i)];
        QVERIFY(c.Name == db->ChannelList[size_t(old)].Name);
        QCOMPARE(w.db().TpList[c.TpIndex].Frequency, db->TpList[size_t(old)].Frequency);
    }
    QCOMPARE(watch.resets, (QStringList{"cxGTV_Channel", "cxGTV_TP", "cxGTV_SAT"}));
    QCOMPARE(gridColumn(grid(w, "cxGTV_SAT"), 1), satNames(w.db()));
    QCOMPARE(grid(w, "cxGTV_TP")->store()->recordCount(), 11);
    QCOMPARE(grid(w, "cxGTV_Channel")->store()->recordCount(), 11);
    QCOMPARE(usageBar(w, "cxBarEditItem1")->text(), QStringLiteral("5 (2%)"));
    QCOMPARE(usageBar(w, "cxBarEditItem2")->text(), QStringLiteral("11 (0%)"));
    QCOMPARE(usageBar(w, "cxBarEditItem3")->text(), QStringLiteral("11 (0%)"));
}

void TestSatellite::editInSortedGrid() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixSatellites());
    SatelliteDialog* d = satDialog(f.main());
    GridView* g = grid(w, "cxGTV_SAT");
    g->sortByColumn(SatColumn::Name, Qt::DescendingOrder); // Sat 6 first
    g->focusDisplayRow(1);                                 // Sat 5
    QCOMPARE(g->focusedRecordIndex(), 4);
    emit popupMenu(w, "pmSatellites")->aboutToShow();
    QVERIFY(action(w, "Edit1")->isEnabled());
    QVERIFY(whileShown(
        d, [&] { action(w, "Edit1")->trigger(); },
        [&] {
            QCOMPARE(d->windowTitle(), QStringLiteral("Satellite Details (5)"));
            QCOMPARE(part<QLineEdit>(d, "cxTE_SAT_Descr")->text(), QStringLiteral("Sat 5"));
            part<QLineEdit>(d, "cxTE_SAT_Descr")->setText(QStringLiteral("Alpha"));
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QCOMPARE(UnpackName(w.db().SatList[4].Name), QStringLiteral("Alpha"));
    QCOMPARE(g->store()->displayText(4, SatColumn::Name), QStringLiteral("Alpha"));
    // The sorted grid now shows it last; its record stays number 5.
    QCOMPARE(g->model()->index(5, SatColumn::Name).data().toString(), QStringLiteral("Alpha"));

    // A move in the sorted grid focuses the moved record.
    g->focusRecord(5);
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit1"); },
        [&] {
            QCOMPARE(part<QLineEdit>(d, "cxTE_SAT_Descr")->text(), QStringLiteral("Sat 6"));
            typeInto(part<QSpinBox>(d, "cxSE_No"), QStringLiteral("1"));
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QCOMPARE(UnpackName(w.db().SatList[0].Name), QStringLiteral("Sat 6"));
    QCOMPARE(g->focusedRecordIndex(), 0);

    // Deleting in the sorted grid removes the focused record.
    g->focusRecord(2); // Sat 2
    f.prompts.answers.enqueue(true);
    menuCommand(w, "DeleteSatelitte1");
    QVERIFY(!satNames(w.db()).contains(QStringLiteral("Sat 2")));
    QCOMPARE(int(w.db().SatCount), 5);
}

void TestSatellite::doubleClickOpensFocusedRecord() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixSatellites());
    SatelliteDialog* d = satDialog(f.main());
    pages(w)->setCurrentIndex(2);
    GridView* g = grid(w, "cxGTV_SAT");
    g->sortByColumn(SatColumn::Name, Qt::DescendingOrder);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect cell = g->visualRect(g->model()->index(2, SatColumn::Name)); // Sat 4
    QString title;
    QVERIFY(whileShown(
        d, [&] { QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center()); },
        [&] { title = d->windowTitle(); }));
    QCOMPARE(title, QStringLiteral("Satellite Details (4)"));
    QVERIFY(!w.isModified()); // closed with the close box
}

void TestSatellite::editThroughRealDialog() {
    // The whole way with keys: open with Edit, change the name, OK by Enter.
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixSatellites());
    SatelliteDialog* d = satDialog(f.main());
    grid(w, "cxGTV_SAT")->focusRecord(0);
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit1"); },
        [&] {
            part<QLineEdit>(d, "cxTE_SAT_Descr")->setFocus();
            part<QLineEdit>(d, "cxTE_SAT_Descr")->selectAll();
            QTest::keyClicks(part<QLineEdit>(d, "cxTE_SAT_Descr"), QStringLiteral("Eutelsat"));
            typeInto(part<QDoubleSpinBox>(d, "cxSE_Orbit"), QStringLiteral("16"));
            QTest::keyClick(part<QDoubleSpinBox>(d, "cxSE_Orbit"), Qt::Key_Return);
        }));
    QCOMPARE(UnpackName(w.db().SatList[0].Name), QStringLiteral("Eutelsat"));
    QCOMPARE(int(w.db().SatList[0].Orbit), 0x8000 | 160);
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->displayText(0, SatColumn::Orbit),
             QStringLiteral("16.0° E"));
}

LARGE_SCREEN_TEST_MAIN(TestSatellite)

#include "tst_satellite.moc"
