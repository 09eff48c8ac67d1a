// The transponder list's commands and the transponder dialog, driven
// through the whole program: insert, edit, renumber, delete, and what each
// leaves in the tables, the grids and the modified state.

#include "database/codetables.h"
#include "database/names.h"
#include "editors/transponderdialog.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "support/gui/editortest.h"
#include "support/gui/mainwindowparts.h"
#include "support/randomdb.h"
#include "widgets/grid/columnfilters.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Three satellites, six transponders "Net 1" .. "Net 6" (frequency 11001 ..
// 11006) spread over them, two channels on each transponder and one
// channel that refers to no transponder (65535).
std::unique_ptr<Database> sixTransponders() {
    auto db = NewDatabase();
    db->LnbCount = 1;
    PackName(QStringLiteral("Universal"), db->LnbList[0].Name);
    db->SatCount = 3;
    for (int i = 0; i < 3; ++i)
        PackName(QStringLiteral("Sat %1").arg(i + 1), db->SatList[size_t(i)].Name);
    db->TpCount = 6;
    for (int i = 0; i < 6; ++i) {
        TTpRecord& t = db->TpList[size_t(i)];
        t.SatIndex = uint8_t(i % 3);
        PackName(QStringLiteral("Net %1").arg(i + 1), t.Network);
        t.Frequency = uint16_t(11001 + i);
        t.SymbolRate = uint16_t(22000 + 1000 * i);
        t.Polarity = uint8_t(i % 4);
    }
    db->ChannelCount = 13;
    for (int i = 0; i < 13; ++i) {
        TChannelRecord& c = db->ChannelList[size_t(i)];
        c.TpIndex = i == 12 ? NoTransponder : uint16_t(i / 2);
        PackName(QStringLiteral("Channel %1").arg(i + 1), c.Name);
    }
    return db;
}

QStringList networks(const Database& db) {
    QStringList names;
    for (int i = 0; i < db.TpCount; ++i)
        names << UnpackName(db.TpList[size_t(i)].Network);
    return names;
}

// What each channel shows of its transponder: network, label, satellite.
QStringList channelTransponders(const Database& db) {
    QStringList out;
    for (int i = 0; i < db.ChannelCount; ++i) {
        const uint16_t tp = db.ChannelList[size_t(i)].TpIndex;
        if (tp >= db.TpCount) {
            out << QStringLiteral("<%1>").arg(tp);
            continue;
        }
        const TTpRecord& t = db.TpList[tp];
        const QString sat = t.SatIndex < db.SatCount ? UnpackName(db.SatList[t.SatIndex].Name)
                                                     : QStringLiteral("<%1>").arg(t.SatIndex);
        out << UnpackName(t.Network) + QLatin1Char(' ') + TpLabel(db, tp) + QLatin1Char(' ') + sat;
    }
    return out;
}

} // namespace

class TestTransponder : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageConstants::resetToDefaults(); }

    void dialogControlsAndTexts();
    void dialogIsCentredAndFixed();
    void popupEnablesEditAndDelete();
    void insertAtTheLimit_data();
    void insertAtTheLimit();
    void insertAppendsAndCloseBoxKeepsIt();
    void loadRecordFillsControls();
    void okWithoutChangesLeavesEverything();
    void okStoresEveryField();
    void otherSatelliteDoesNotMove();
    void move_data();
    void move();
    void symbolRate_data();
    void symbolRate();
    void clearedFieldsKeepLoadedValues_data();
    void clearedFieldsKeepLoadedValues();
    void typedValuesStayInLimits();
    void satelliteReferencePastTheList_data();
    void satelliteReferencePastTheList();
    void deleteTransponder_data();
    void deleteTransponder();
    void editInSortedGrid();
    void editInFilteredGrid();
    void doubleClickOpensFocusedRecord();
};

void TestTransponder::dialogControlsAndTexts() {
    ProgramFixture f;
    f.startWith(*sixTransponders());
    TransponderDialog* d = tpDialog(f.main());
    QCOMPARE(d->objectName(), QStringLiteral("F_TP"));
    QCOMPARE(d->windowTitle(), QStringLiteral("TP Details"));
    QCOMPARE(d->font().family(), QStringLiteral("Calibri"));
    d->LoadRecord(0);
    d->adjustSize();

    const QList<QPair<QString, QString>> rows = {{"Label1", "No"},          {"Label2", "Network"},
                                                 {"Label3", "Satellite"},   {"Label4", "Frequency"},
                                                 {"Label5", "Symbol Rate"}, {"Label6", "Polarity"}};
    const QStringList controls = {"cxSE_No",        "cxTE_Network",    "cxCB_Satellite",
                                  "cxSE_Frequency", "cxSE_SymbolRate", "cxCB_Polarity"};
    int lastTop = -1;
    const QString rowFault = labelRowsFault(d, rows, controls, lastTop);
    QVERIFY2(rowFault.isEmpty(), qPrintable(rowFault));
    QCOMPARE(tabChain(part<QSpinBox>(d, "cxSE_No")),
             (QStringList{"cxSE_No", "cxTE_Network", "cxCB_Satellite", "cxSE_Frequency",
                          "cxSE_SymbolRate", "cxCB_Polarity", "cxButton1"}));
    QVERIFY(part<QFrame>(d, "Bevel1")->mapTo(d, QPoint(0, 0)).y() > lastTop);
    QVERIFY(part<QPushButton>(d, "cxButton1")->mapTo(d, QPoint(0, 0)).y() >
            part<QFrame>(d, "Bevel1")->mapTo(d, QPoint(0, 0)).y());
    QCOMPARE(part<QPushButton>(d, "cxButton1")->text(), QStringLiteral("OK"));

    QVERIFY(!part<QComboBox>(d, "cxCB_Satellite")->isEditable());
    QVERIFY(!part<QComboBox>(d, "cxCB_Polarity")->isEditable());
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_Polarity")), EditorItems::polarity());
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_Satellite")),
             (QStringList{"Sat 1", "Sat 2", "Sat 3"}));
    QCOMPARE(part<QSpinBox>(d, "cxSE_Frequency")->minimum(), 0);
    QCOMPARE(part<QSpinBox>(d, "cxSE_Frequency")->maximum(), 45000);
    QCOMPARE(part<QSpinBox>(d, "cxSE_SymbolRate")->minimum(), 1000);
    QCOMPARE(part<QSpinBox>(d, "cxSE_SymbolRate")->maximum(), 45000);
    QCOMPARE(part<QSpinBox>(d, "cxSE_Frequency")->text(), QStringLiteral("11001 MHz"));
    QCOMPARE(part<QSpinBox>(d, "cxSE_SymbolRate")->text(), QStringLiteral("22000 KB"));
    for (QAbstractSpinBox* box :
         {static_cast<QAbstractSpinBox*>(part<QSpinBox>(d, "cxSE_Frequency")),
          static_cast<QAbstractSpinBox*>(part<QSpinBox>(d, "cxSE_SymbolRate"))})
        QVERIFY(box->alignment() & Qt::AlignRight);

    const QStringList keys = languageController(d)->keys();
    for (const char* key :
         {"F_TP.Caption", "Label1.Caption", "Label2.Caption", "Label3.Caption", "Label4.Caption",
          "Label5.Caption", "Label6.Caption", "cxButton1.Caption", "cxCB_Polarity.Properties.Items",
          "cxSE_Frequency.Properties.DisplayFormat", "cxSE_SymbolRate.Properties.DisplayFormat"})
        QVERIFY2(keys.contains(QLatin1String(key)), key);
    QVERIFY(!keys.contains(QStringLiteral("cxCB_Satellite.Properties.Items")));

    part<QComboBox>(d, "cxCB_Polarity")->setCurrentIndex(2);
    const QHash<QString, QString> texts = {{"Label4.Caption", "Frequenz"},
                                           {"cxCB_Polarity.Properties.Items[2]", "LINKS"},
                                           {"cxSE_SymbolRate.Properties.DisplayFormat", "0 kS/s"}};
    languageController(d)->apply(&texts);
    QCOMPARE(part<QLabel>(d, "Label4")->text(), QStringLiteral("Frequenz"));
    QCOMPARE(part<QComboBox>(d, "cxCB_Polarity")->currentIndex(), 2);
    QCOMPARE(part<QComboBox>(d, "cxCB_Polarity")->currentText(), QStringLiteral("LINKS"));
    QCOMPARE(part<QSpinBox>(d, "cxSE_SymbolRate")->text(), QStringLiteral("22000 kS/s"));
    QCOMPARE(part<QComboBox>(d, "cxCB_Satellite")->currentText(), QStringLiteral("Sat 1"));
    languageController(d)->apply(nullptr);
    QCOMPARE(part<QSpinBox>(d, "cxSE_SymbolRate")->text(), QStringLiteral("22000 KB"));
}

void TestTransponder::dialogIsCentredAndFixed() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixTransponders());
    TransponderDialog* d = tpDialog(f.main());
    for (const QPoint& at : {QPoint(120, 90), QPoint(400, 250)}) {
        w.move(at);
        grid(w, "cxGTV_TP")->focusRecord(1);
        QVERIFY(whileShown(
            d, [&] { menuCommand(w, "Edit2"); },
            [&] {
                QVERIFY(d->isModal());
                QCOMPARE(d->minimumSize(), d->maximumSize());
                const QPoint centre = d->geometry().center();
                const QPoint mainCentre = w.geometry().center();
                QVERIFY(qAbs(centre.x() - mainCentre.x()) <= 1);
                QVERIFY(qAbs(centre.y() - mainCentre.y()) <= 1);
            }));
    }
}

void TestTransponder::popupEnablesEditAndDelete() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixTransponders());
    grid(w, "cxGTV_TP")->setCurrentIndex(QModelIndex());
    emit popupMenu(w, "pmTPs")->aboutToShow();
    QVERIFY(!action(w, "Edit2")->isEnabled());
    QVERIFY(!action(w, "Delete1")->isEnabled());
    QVERIFY(action(w, "Insert2")->isEnabled());
    grid(w, "cxGTV_TP")->focusRecord(0);
    emit popupMenu(w, "pmTPs")->aboutToShow();
    QVERIFY(action(w, "Edit2")->isEnabled());
    QVERIFY(action(w, "Delete1")->isEnabled());
}

void TestTransponder::insertAtTheLimit_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("inserts");
    QTest::newRow("5999: one more") << 5999 << true;
    QTest::newRow("6000: full") << 6000 << false;
}

void TestTransponder::insertAtTheLimit() {
    QFETCH(int, count);
    QFETCH(bool, inserts);
    auto db = NewDatabase();
    db->SatCount = 1;
    db->TpCount = uint16_t(count);
    for (int i = 0; i < count; ++i)
        db->TpList[size_t(i)].Frequency = uint16_t(10000 + i);
    ProgramFixture f;
    MainWindow& w = f.startWith(*db);
    const auto before = std::make_unique<Database>(w.db());
    const QString barBefore = usageBar(w, "cxBarEditItem2")->text();
    const bool shown = whileShown(tpDialog(f.main()), [&] { menuCommand(w, "Insert2"); });
    QCOMPARE(shown, inserts);
    QCOMPARE(w.isModified(), inserts);
    QCOMPARE(int(w.db().TpCount), inserts ? count + 1 : count);
    QCOMPARE(grid(w, "cxGTV_TP")->store()->recordCount(), int(w.db().TpCount));
    QVERIFY(f.prompts.asked.isEmpty());
    if (!inserts) {
        QVERIFY(SameContents(*before, w.db()));
        QCOMPARE(usageBar(w, "cxBarEditItem2")->text(), barBefore);
    } else {
        QCOMPARE(usageBar(w, "cxBarEditItem2")->text(), QStringLiteral("6000 (100%)"));
    }
}

void TestTransponder::insertAppendsAndCloseBoxKeepsIt() {
    ProgramFixture f;
    auto db = sixTransponders();
    db->TpList[6].Frequency = 9999; // a leftover past the count is cleared
    db->TpList[6].SatIndex = 2;
    MainWindow& w = f.startWith(*db);
    TransponderDialog* d = tpDialog(f.main());
    grid(w, "cxGTV_TP")->focusRecord(4); // on satellite 2: the new one still goes on satellite 1
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Insert2"); },
        [&] {
            QCOMPARE(d->windowTitle(), QStringLiteral("TP Details (7)"));
            QCOMPARE(part<QSpinBox>(d, "cxSE_No")->value(), 7);
            QCOMPARE(part<QSpinBox>(d, "cxSE_No")->maximum(), 7);
            QCOMPARE(part<QLineEdit>(d, "cxTE_Network")->text(), QString());
            QCOMPARE(part<QComboBox>(d, "cxCB_Satellite")->currentText(), QStringLiteral("Sat 1"));
            QCOMPARE(part<QSpinBox>(d, "cxSE_Frequency")->text(), QStringLiteral("0 MHz"));
            QCOMPARE(part<QSpinBox>(d, "cxSE_SymbolRate")->text(), QStringLiteral("0 KB"));
            QCOMPARE(part<QComboBox>(d, "cxCB_Polarity")->currentText(),
                     QStringLiteral("VERTICAL"));
            part<QLineEdit>(d, "cxTE_Network")->setText(QStringLiteral("not stored"));
            d->close();
        }));
    QCOMPARE(int(w.db().TpCount), 7);
    QVERIFY(w.db().TpList[6] == TTpRecord{});
    QCOMPARE(networks(w.db()).mid(0, 6), networks(*db).mid(0, 6));
    for (int i = 0; i < w.db().ChannelCount; ++i)
        QCOMPARE(w.db().ChannelList[size_t(i)].TpIndex, db->ChannelList[size_t(i)].TpIndex);
    QVERIFY(w.isModified());
    QCOMPARE(grid(w, "cxGTV_TP")->store()->recordCount(), 7);
    QCOMPARE(grid(w, "cxGTV_TP")->focusedRecordIndex(), 6);
    QCOMPARE(grid(w, "cxGTV_TP")->store()->displayText(6, TpColumn::Satellite),
             QStringLiteral("Sat 1"));
    QCOMPARE(usageBar(w, "cxBarEditItem2")->text(), QStringLiteral("7 (0%)"));

    // Confirmed unchanged, the new transponder keeps its symbol rate 0.
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit2"); },
        [&] { QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton); }));
    QVERIFY(w.db().TpList[6] == TTpRecord{});
}

void TestTransponder::loadRecordFillsControls() {
    auto db = sixTransponders();
    TTpRecord& t = db->TpList[3];
    PackName(QStringLiteral("Canal+"), t.Network);
    t.SatIndex = 2;
    t.Frequency = 12692;
    t.SymbolRate = 27500;
    t.Polarity = 1;
    ProgramFixture f;
    f.startWith(*db);
    TransponderDialog* d = tpDialog(f.main());
    d->LoadRecord(3);
    QCOMPARE(d->editedIndex(), 3);
    QCOMPARE(d->windowTitle(), QStringLiteral("TP Details (4)"));
    QCOMPARE(part<QSpinBox>(d, "cxSE_No")->value(), 4);
    QCOMPARE(part<QSpinBox>(d, "cxSE_No")->minimum(), 1);
    QCOMPARE(part<QSpinBox>(d, "cxSE_No")->maximum(), 6);
    QCOMPARE(part<QLineEdit>(d, "cxTE_Network")->text(), QStringLiteral("Canal+"));
    QCOMPARE(part<QComboBox>(d, "cxCB_Satellite")->currentText(), QStringLiteral("Sat 3"));
    QCOMPARE(part<QSpinBox>(d, "cxSE_Frequency")->value(), 12692);
    QCOMPARE(part<QSpinBox>(d, "cxSE_SymbolRate")->value(), 27500);
    QCOMPARE(part<QComboBox>(d, "cxCB_Polarity")->currentText(), QStringLiteral("HORIZONTAL"));
    MessageConstants::apply({{"TPCaption", "Transponder"}});
    d->LoadRecord(11);
    QCOMPARE(d->windowTitle(), QStringLiteral("Transponder (12)"));
}

void TestTransponder::okWithoutChangesLeavesEverything() {
    ProgramFixture f;
    auto db = sixTransponders();
    MainWindow& w = f.startWith(*db);
    TransponderDialog* d = tpDialog(f.main());
    StoreWatch watch{grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP"), grid(w, "cxGTV_SAT"),
                     grid(w, "cxGTV_LNB")};
    QVERIFY(!w.isModified());
    for (int i : {0, 2, 5}) {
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

void TestTransponder::okStoresEveryField() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixTransponders());
    TransponderDialog* d = tpDialog(f.main());
    d->LoadRecord(2);
    part<QLineEdit>(d, "cxTE_Network")->setText(QStringLiteral("A network name of 28 chars."));
    part<QComboBox>(d, "cxCB_Satellite")->setCurrentIndex(0);
    part<QSpinBox>(d, "cxSE_Frequency")->setValue(45000);
    part<QSpinBox>(d, "cxSE_SymbolRate")->setValue(1000);
    part<QComboBox>(d, "cxCB_Polarity")->setCurrentIndex(3);
    part<QPushButton>(d, "cxButton1")->click();
    const TTpRecord& t = w.db().TpList[2];
    QCOMPARE(UnpackName(t.Network), QStringLiteral("A network name "));
    QCOMPARE(int(t.SatIndex), 0);
    QCOMPARE(int(t.Frequency), 45000);
    QCOMPARE(int(t.SymbolRate), 1000);
    QCOMPARE(int(t.Polarity), 3);
    QCOMPARE(grid(w, "cxGTV_TP")->store()->displayText(2, TpColumn::Satellite),
             QStringLiteral("Sat 1"));
    QCOMPARE(grid(w, "cxGTV_TP")->store()->displayText(2, TpColumn::Polarity),
             QStringLiteral("RIGHT"));
    // The channel grid keeps the old label until it is next refilled.
    QCOMPARE(grid(w, "cxGTV_Channel")->store()->displayText(4, ChannelColumn::Tp),
             QStringLiteral("11003-L-24000"));

    d->LoadRecord(2);
    part<QLineEdit>(d, "cxTE_Network")->clear();
    part<QPushButton>(d, "cxButton1")->click();
    QVERIFY(w.db().TpList[2].Network == NameField{});
}

void TestTransponder::otherSatelliteDoesNotMove() {
    ProgramFixture f;
    auto db = sixTransponders();
    MainWindow& w = f.startWith(*db);
    TransponderDialog* d = tpDialog(f.main());
    StoreWatch watch{grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP"), grid(w, "cxGTV_SAT")};
    d->LoadRecord(1);
    part<QComboBox>(d, "cxCB_Satellite")->setCurrentIndex(2);
    part<QPushButton>(d, "cxButton1")->click();
    QCOMPARE(networks(w.db()), networks(*db));
    QCOMPARE(int(w.db().TpList[1].SatIndex), 2);
    QVERIFY(watch.resets.isEmpty());
    QCOMPARE(watch.rowChanges, (QList<QPair<QString, int>>{{"cxGTV_TP", 1}}));
}

void TestTransponder::move_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("5 -> 2") << 4 << 1
                            << QStringList{"Net 1", "Net 5", "Net 2", "Net 3", "Net 4", "Net 6"};
    QTest::newRow("2 -> 5") << 1 << 4
                            << QStringList{"Net 1", "Net 3", "Net 4", "Net 5", "Net 2", "Net 6"};
    QTest::newRow("1 -> 6") << 0 << 5
                            << QStringList{"Net 2", "Net 3", "Net 4", "Net 5", "Net 6", "Net 1"};
    QTest::newRow("6 -> 1") << 5 << 0
                            << QStringList{"Net 6", "Net 1", "Net 2", "Net 3", "Net 4", "Net 5"};
}

void TestTransponder::move() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    ProgramFixture f;
    auto db = sixTransponders();
    MainWindow& w = f.startWith(*db);
    TransponderDialog* d = tpDialog(f.main());
    const QStringList channelsBefore = channelTransponders(w.db());
    StoreWatch watch{grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP"), grid(w, "cxGTV_SAT")};
    grid(w, "cxGTV_TP")->focusRecord(from);
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit2"); },
        [&] {
            typeInto(part<QSpinBox>(d, "cxSE_Frequency"), QStringLiteral("12000"));
            typeInto(part<QSpinBox>(d, "cxSE_No"), QString::number(to + 1));
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QCOMPARE(networks(w.db()), order);
    QCOMPARE(int(w.db().TpList[size_t(to)].Frequency), 12000); // the edit travels along
    // Every channel shows the same transponder as before (with the edit).
    QStringList expected = channelsBefore;
    const QString oldLabel = TpLabel(*db, from);
    const QString newLabel = QStringLiteral("12000") + oldLabel.mid(5);
    for (QString& c : expected)
        c.replace(oldLabel, newLabel);
    QCOMPARE(channelTransponders(w.db()), expected);
    QCOMPARE(int(w.db().ChannelList[12].TpIndex), int(NoTransponder));
    // Only the transponder grid is refilled; it focuses the moved record.
    QCOMPARE(watch.resets, QStringList{"cxGTV_TP"});
    QCOMPARE(gridColumn(grid(w, "cxGTV_TP"), 2), order);
    QCOMPARE(grid(w, "cxGTV_TP")->focusedRecordIndex(), to);
    QVERIFY(w.isModified());
}

void TestTransponder::symbolRate_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("typed"); // empty: left alone
    QTest::addColumn<int>("step");      // spin steps instead of typing
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("result");
    QTest::newRow("0 kept") << 0 << "" << 0 << "0 KB" << 0;
    QTest::newRow("999 kept") << 999 << "" << 0 << "999 KB" << 999;
    QTest::newRow("27500 kept") << 27500 << "" << 0 << "27500 KB" << 27500;
    QTest::newRow("0, typed 800") << 0 << "800" << 0 << "0 KB" << 1000;
    QTest::newRow("0, typed 0 again") << 0 << "0" << 0 << "0 KB" << 0;
    QTest::newRow("500, typed 30000") << 500 << "30000" << 0 << "500 KB" << 30000;
    QTest::newRow("0, stepped up") << 0 << "" << 1 << "0 KB" << 1000;
    QTest::newRow("27500, typed 5") << 27500 << "5" << 0 << "27500 KB" << 1000;
    QTest::newRow("27500, typed 99999") << 27500 << "99999" << 0 << "27500 KB" << 9999;
    QTest::newRow("45000, stepped up") << 45000 << "" << 1 << "45000 KB" << 45000;
    QTest::newRow("60000 kept") << 60000 << "" << 0 << "60000 KB" << 60000;
    QTest::newRow("60000, stepped down") << 60000 << "" << -1 << "60000 KB" << 44999;
}

void TestTransponder::symbolRate() {
    QFETCH(int, stored);
    QFETCH(QString, typed);
    QFETCH(int, step);
    QFETCH(QString, shown);
    QFETCH(int, result);
    auto db = sixTransponders();
    db->TpList[1].SymbolRate = uint16_t(stored);
    ProgramFixture f;
    MainWindow& w = f.startWith(*db);
    TransponderDialog* d = tpDialog(f.main());
    grid(w, "cxGTV_TP")->focusRecord(1);
    QString leftText;
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit2"); },
        [&] {
            QCOMPARE(part<QSpinBox>(d, "cxSE_SymbolRate")->text(), shown);
            if (!typed.isEmpty())
                typeInto(part<QSpinBox>(d, "cxSE_SymbolRate"), typed);
            if (step) {
                part<QSpinBox>(d, "cxSE_SymbolRate")->setFocus();
                part<QSpinBox>(d, "cxSE_SymbolRate")->stepBy(step);
            }
            part<QLineEdit>(d, "cxTE_Network")
                ->setFocus(); // leaving the box shows what will be stored
            leftText = part<QSpinBox>(d, "cxSE_SymbolRate")->cleanText();
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QCOMPARE(int(w.db().TpList[1].SymbolRate), result);
    QCOMPARE(leftText, QString::number(result));
}

void TestTransponder::clearedFieldsKeepLoadedValues_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("throughButton"); // clicking OK moves the focus
    for (const char* field : {"cxSE_No", "cxSE_Frequency", "cxSE_SymbolRate"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, OK called").arg(field))) << field << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, OK clicked").arg(field))) << field << true;
    }
}

void TestTransponder::clearedFieldsKeepLoadedValues() {
    QFETCH(QString, field);
    QFETCH(bool, throughButton);
    ProgramFixture f;
    auto db = sixTransponders();
    db->TpList[3].SymbolRate = 700; // below the typed minimum
    MainWindow& w = f.startWith(*db);
    TransponderDialog* d = tpDialog(f.main());
    grid(w, "cxGTV_TP")->focusRecord(3);
    auto* box = optionalPart<QSpinBox>(d, field);
    QVERIFY(box);
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit2"); },
        [&] {
            typeInto(box, QStringLiteral("2"));
            clearField(box);
            QVERIFY(box->cleanText().isEmpty());
            if (throughButton)
                QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
            else
                part<QPushButton>(d, "cxButton1")->click();
        }));
    QVERIFY(!w.isModified()); // the record as loaded: nothing to store
    QVERIFY(SameContents(*db, w.db()));
}

void TestTransponder::typedValuesStayInLimits() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixTransponders());
    TransponderDialog* d = tpDialog(f.main());
    for (const char* typed : {"7", "0", "99", "65535", "45001"}) {
        d->LoadRecord(2);
        const NameField network = w.db().TpList[2].Network;
        typeInto(part<QSpinBox>(d, "cxSE_No"), QLatin1String(typed));
        typeInto(part<QSpinBox>(d, "cxSE_Frequency"), QLatin1String(typed));
        part<QPushButton>(d, "cxButton1")->click();
        int at = -1;
        for (int i = 0; i < 6; ++i) {
            if (w.db().TpList[size_t(i)].Network == network)
                at = i;
        }
        QVERIFY2(at >= 0, typed);
        QVERIFY2(w.db().TpList[size_t(at)].Frequency <= 45000, typed);
        QCOMPARE(int(w.db().TpCount), 6);
    }
}

void TestTransponder::satelliteReferencePastTheList_data() {
    QTest::addColumn<int>("satCount");
    QTest::addColumn<int>("satIndex");
    QTest::newRow("255 marker") << 3 << 255;
    QTest::newRow("past the list") << 3 << 3;
    QTest::newRow("no satellites") << 0 << 0;
}

void TestTransponder::satelliteReferencePastTheList() {
    QFETCH(int, satCount);
    QFETCH(int, satIndex);
    auto db = sixTransponders();
    db->SatCount = uint8_t(satCount);
    db->TpList[0].SatIndex = uint8_t(satIndex);
    ProgramFixture f;
    MainWindow& w = f.startWith(*db);
    TransponderDialog* d = tpDialog(f.main());
    d->LoadRecord(0);
    QCOMPARE(part<QComboBox>(d, "cxCB_Satellite")->count(), satCount);
    QCOMPARE(part<QComboBox>(d, "cxCB_Satellite")->currentIndex(), -1);
    part<QPushButton>(d, "cxButton1")->click();
    QCOMPARE(int(w.db().TpList[0].SatIndex), satIndex); // as loaded
}

void TestTransponder::deleteTransponder_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestTransponder::deleteTransponder() {
    QFETCH(bool, yes);
    ProgramFixture f;
    auto db = sixTransponders();
    MainWindow& w = f.startWith(*db);
    StoreWatch watch{grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP"), grid(w, "cxGTV_SAT"),
                     grid(w, "cxGTV_LNB")};
    grid(w, "cxGTV_TP")->focusRecord(2);
    f.prompts.answers.enqueue(yes);
    menuCommand(w, "Delete1");
    QCOMPARE(f.prompts.kinds(), QStringList{"question"});
    QCOMPARE(f.prompts.asked.at(0).text,
             QStringLiteral("Do you want to delete the TP?\n\rAll Channels will be deleted.\n\n"
                            "With it go 2 channels."));
    if (!yes) {
        QVERIFY(!w.isModified());
        QVERIFY(SameContents(*db, w.db()));
        QVERIFY(watch.resets.isEmpty());
        QVERIFY(watch.rowChanges.isEmpty());
        return;
    }
    QVERIFY(w.isModified());
    QCOMPARE(networks(w.db()), (QStringList{"Net 1", "Net 2", "Net 4", "Net 5", "Net 6"}));
    QStringList expected = channelTransponders(*db);
    expected.removeAt(5);
    expected.removeAt(4); // the two channels of "Net 3"
    // The last channel's 65535 names no transponder and stays.
    QCOMPARE(channelTransponders(w.db()), expected);
    QCOMPARE(watch.resets, (QStringList{"cxGTV_Channel", "cxGTV_TP"}));
    QCOMPARE(gridColumn(grid(w, "cxGTV_TP"), 2), networks(w.db()));
    QCOMPARE(grid(w, "cxGTV_Channel")->store()->recordCount(), 11);
    QCOMPARE(usageBar(w, "cxBarEditItem2")->text(), QStringLiteral("5 (0%)"));
    QCOMPARE(usageBar(w, "cxBarEditItem3")->text(), QStringLiteral("11 (0%)"));
}

void TestTransponder::editInSortedGrid() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixTransponders());
    TransponderDialog* d = tpDialog(f.main());
    GridView* g = grid(w, "cxGTV_TP");
    g->sortByColumn(TpColumn::Frequency, Qt::DescendingOrder); // Net 6 first
    g->focusDisplayRow(2);                                     // Net 4
    QCOMPARE(g->focusedRecordIndex(), 3);
    emit popupMenu(w, "pmTPs")->aboutToShow();
    QVERIFY(action(w, "Edit2")->isEnabled());
    QVERIFY(whileShown(
        d, [&] { action(w, "Edit2")->trigger(); },
        [&] {
            QCOMPARE(d->windowTitle(), QStringLiteral("TP Details (4)"));
            QCOMPARE(part<QLineEdit>(d, "cxTE_Network")->text(), QStringLiteral("Net 4"));
            typeInto(part<QSpinBox>(d, "cxSE_Frequency"), QStringLiteral("10000"));
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QCOMPARE(int(w.db().TpList[3].Frequency), 10000);
    QCOMPARE(g->store()->displayText(3, TpColumn::Frequency), QStringLiteral("10000"));
    QCOMPARE(g->model()->index(5, TpColumn::Network).data().toString(), QStringLiteral("Net 4"));

    g->focusRecord(0); // Net 1, shown fifth
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit2"); },
        [&] {
            QCOMPARE(part<QLineEdit>(d, "cxTE_Network")->text(), QStringLiteral("Net 1"));
            typeInto(part<QSpinBox>(d, "cxSE_No"), QStringLiteral("6"));
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QCOMPARE(UnpackName(w.db().TpList[5].Network), QStringLiteral("Net 1"));
    QCOMPARE(g->focusedRecordIndex(), 5);

    g->focusRecord(1); // Net 3 after the move
    f.prompts.answers.enqueue(true);
    menuCommand(w, "Delete1");
    QCOMPARE(networks(w.db()), (QStringList{"Net 2", "Net 4", "Net 5", "Net 6", "Net 1"}));
}

void TestTransponder::editInFilteredGrid() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixTransponders());
    TransponderDialog* d = tpDialog(f.main());
    GridView* g = grid(w, "cxGTV_TP");
    QVERIFY(g->filters());
    QVERIFY(g->filters()->setCondition(TpColumn::Satellite,
                                       ColumnCondition::ofValue(QStringLiteral("Sat 2"))));
    QCOMPARE(g->model()->rowCount(), 2); // Net 2 and Net 5
    g->focusDisplayRow(1);
    QCOMPARE(g->focusedRecordIndex(), 4);
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit2"); },
        [&] {
            QCOMPARE(d->windowTitle(), QStringLiteral("TP Details (5)"));
            QCOMPARE(part<QSpinBox>(d, "cxSE_No")->maximum(),
                     6); // the whole list, not the rows shown
            typeInto(part<QSpinBox>(d, "cxSE_Frequency"), QStringLiteral("12345"));
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QCOMPARE(int(w.db().TpList[4].Frequency), 12345);
    QCOMPARE(g->model()->index(1, TpColumn::Frequency).data().toString(), QStringLiteral("12345"));

    // Moved to the top: still shown, still focused.
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Edit2"); },
        [&] {
            typeInto(part<QSpinBox>(d, "cxSE_No"), QStringLiteral("1"));
            QTest::mouseClick(part<QPushButton>(d, "cxButton1"), Qt::LeftButton);
        }));
    QCOMPARE(networks(w.db()), (QStringList{"Net 5", "Net 1", "Net 2", "Net 3", "Net 4", "Net 6"}));
    QCOMPARE(g->focusedRecordIndex(), 0);
    QCOMPARE(g->model()->rowCount(), 2);

    // Delete takes the focused record of the filtered view.
    g->focusDisplayRow(1); // Net 2, record 2
    QCOMPARE(g->focusedRecordIndex(), 2);
    f.prompts.answers.enqueue(true);
    menuCommand(w, "Delete1");
    QCOMPARE(networks(w.db()), (QStringList{"Net 5", "Net 1", "Net 3", "Net 4", "Net 6"}));
    QCOMPARE(g->model()->rowCount(), 1);

    // Insert appends on satellite 1, which the filter hides; the dialog opens.
    QString title;
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "Insert2"); }, [&] { title = d->windowTitle(); }));
    QCOMPARE(title, QStringLiteral("TP Details (6)"));
    QCOMPARE(int(w.db().TpCount), 6);
    QCOMPARE(g->model()->rowCount(), 1);
}

void TestTransponder::doubleClickOpensFocusedRecord() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*sixTransponders());
    TransponderDialog* d = tpDialog(f.main());
    pages(w)->setCurrentIndex(1);
    GridView* g = grid(w, "cxGTV_TP");
    g->sortByColumn(TpColumn::Network, Qt::DescendingOrder);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect cell = g->visualRect(g->model()->index(4, TpColumn::Frequency)); // Net 2
    QString title;
    QVERIFY(whileShown(
        d, [&] { QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center()); },
        [&] { title = d->windowTitle(); }));
    QCOMPARE(title, QStringLiteral("TP Details (2)"));
    QVERIFY(!w.isModified());
}

LARGE_SCREEN_TEST_MAIN(TestTransponder)

#include "tst_transponder.moc"
