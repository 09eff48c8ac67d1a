// The channel commands and the channel dialog, driven through the program:
// insert at the limit, edit and move, the transponder list, the number
// fields, multi-row delete in any selection and sort order.

#include "base/usage.h"
#include "database/codetables.h"
#include "database/names.h"
#include "editors/channeldialog.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "support/gui/editortest.h"
#include "support/gui/mainwindowparts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

constexpr int kNameColumn = ChannelColumn::Name;

const char* const kNames[] = {"Alpha", "Bravo", "Charlie", "Delta",   "Echo", "Foxtrot",
                              "Golf",  "Hotel", "India",   "Juliett", "Kilo", "Lima"};

// Four satellites, the last without transponders; six transponders spread
// over the others out of order; channels on the transponders in turn.
std::unique_ptr<Database> channelDatabase(int channels, int transponders = 6) {
    auto db = std::make_unique<Database>();
    db->LnbCount = 1;
    PackName(QStringLiteral("Universal"), db->LnbList[0].Name);
    const char* const satellites[] = {"Astra 19.2E", "Hotbird 13E", "Thor 0.8W", "Empty"};
    db->SatCount = 4;
    for (int i = 0; i < 4; ++i)
        PackName(QString::fromLatin1(satellites[i]), db->SatList[size_t(i)].Name);
    const uint8_t owner[] = {0, 1, 0, 2, 1, 0};
    db->TpCount = uint16_t(transponders);
    for (int i = 0; i < transponders; ++i) {
        TTpRecord& t = db->TpList[size_t(i)];
        t.SatIndex = owner[i % 6];
        t.Frequency = uint16_t(10700 + 111 * i);
        t.SymbolRate = uint16_t(22000 + 500 * i);
        t.Polarity = uint8_t(i % 4);
    }
    db->ChannelCount = uint16_t(channels);
    for (int i = 0; i < channels; ++i) {
        TChannelRecord& c = db->ChannelList[size_t(i)];
        c.TpIndex = uint16_t(transponders > 0 ? i % transponders : 0);
        PackName(i < 12 ? QString::fromLatin1(kNames[i]) : QStringLiteral("Channel %1").arg(i + 1),
                 c.Name);
        c.Sid = uint16_t(100 + i);
        c.VideoPid = uint16_t(200 + i);
        c.AudioPid = uint16_t(300 + i);
        c.PcrPid = uint16_t(400 + i);
        c.Scrambled = uint16_t(i * 3);
        c.Radio = uint8_t(i % 2);
        c.VideoCodec = uint8_t(i % 2);
        c.AudioCodec = uint8_t(i % 8);
    }
    return db;
}

// The program on a database with the channel page in front.
struct Session : EditorSession {
    explicit Session(const Database& db) : EditorSession(db, 0) {}
    ChannelDialog& dialog() { return *channelDialog(f.main()); }
    GridView& grid() { return *::grid(main(), "cxGTV_Channel"); }
};

QStringList tableNames(const Database& db) {
    QStringList names;
    for (int i = 0; i < db.ChannelCount; ++i)
        names << UnpackName(db.ChannelList[size_t(i)].Name);
    return names;
}

QStringList gridNames(const GridView& grid) {
    return gridColumn(&grid, kNameColumn);
}

QStringList firstNames(int n) {
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString::fromLatin1(kNames[i]);
    return names;
}

QModelIndex displayIndex(GridView& grid, int record) {
    return grid.proxy()->mapFromSource(grid.store()->index(record, kNameColumn));
}

void clickRecord(GridView& grid, int record, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QModelIndex index = displayIndex(grid, record);
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.visualRect(index).center());
}

TChannelRecord newChannel() {
    TChannelRecord r;
    r.AudioCodec = 1;
    return r;
}

} // namespace

class TestChannel : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageConstants::resetToDefaults(); }

    void insertAtTheLimit_data();
    void insertAtTheLimit();
    void insertWithoutTransponders();
    void popupStates_data();
    void popupStates();
    void loadRecord_data();
    void loadRecord();
    void loadRecordWithDanglingTransponder_data();
    void loadRecordWithDanglingTransponder();
    void reloadRebuildsTransponderList();
    void transponderListPerSatellite_data();
    void transponderListPerSatellite();
    void okStoresEditedFields();
    void numbersKeepLow16Bits_data();
    void numbersKeepLow16Bits();
    void invalidNumberStoresNothing_data();
    void invalidNumberStoresNothing();
    void okRewritesOnlyThatRow_data();
    void okRewritesOnlyThatRow();
    void moveByNumber_data();
    void moveByNumber();
    void deleteSelected_data();
    void deleteSelected();
    void deleteAnsweredNo();
    void deleteWithoutSelection();
    void sortedGridActsOnRecords();
    void textsAreRegistered();
    void dialogLook();
};

void TestChannel::insertAtTheLimit_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("added");
    QTest::newRow("9998 channels") << 9998 << true;
    QTest::newRow("9999 channels: the 10000th") << 9999 << true;
    QTest::newRow("10000 channels: refused") << 10000 << false;
}

void TestChannel::insertAtTheLimit() {
    QFETCH(int, count);
    QFETCH(bool, added);
    Session s(*channelDatabase(count));
    MainWindow& w = s.main();
    clickRecord(s.grid(), 3); // the new channel goes to the end whatever is focused
    const Database before = s.db();

    QString title, name, sid;
    int loaded = -1;
    const bool shown = whileShown(
        s.dialog(), [&] { menuCommand(w, "Insert3"); },
        [&] {
            title = s.dialog().windowTitle();
            loaded = s.dialog().editedIndex();
            name = part<QLineEdit>(s.dialog(), "cxTE_Channel")->text();
            sid = part<QLineEdit>(s.dialog(), "cxTE_SID")->text();
        });

    QCOMPARE(shown, added);
    QVERIFY(s.f.prompts.asked.isEmpty());
    if (!added) {
        QVERIFY(SameContents(s.db(), before));
        QVERIFY(!w.isModified());
        QCOMPARE(s.grid().store()->recordCount(), count);
        QCOMPARE(usageBar(w, "cxBarEditItem3")->text(), UsageText(count, MaxChannels));
        return;
    }
    // Closed without OK: the new channel stays, and so does the modified state.
    QCOMPARE(int(s.db().ChannelCount), count + 1);
    QVERIFY(s.db().ChannelList[size_t(count)] == newChannel());
    for (int i = 0; i < count; ++i)
        QVERIFY(s.db().ChannelList[size_t(i)] == before.ChannelList[size_t(i)]);
    QVERIFY(w.isModified());
    QCOMPARE(loaded, count);
    QCOMPARE(title, QStringLiteral("Channel Details (%1)").arg(count + 1));
    QCOMPARE(name, QString());
    QCOMPARE(sid, QStringLiteral("0"));
    QCOMPARE(s.grid().store()->recordCount(), count + 1);
    QCOMPARE(s.grid().store()->displayText(count, kNameColumn), QString());
    QCOMPARE(s.grid().store()->displayText(count, ChannelColumn::Tp), TpLabel(s.db(), 0));
    QCOMPARE(s.grid().focusedRecordIndex(), count);
    QCOMPARE(usageBar(w, "cxBarEditItem3")->text(), UsageText(count + 1, MaxChannels));
    QCOMPARE(usageBar(w, "cxBarEditItem3")->position(), count + 1);
}

// The new channel names transponder 0, which does not exist: the dialog
// offers no transponder and OK keeps the reference.
void TestChannel::insertWithoutTransponders() {
    Session s(*channelDatabase(2, 0));
    bool offered = true;
    whileShown(
        s.dialog(), [&] { menuCommand(s.main(), "Insert3"); },
        [&] {
            offered = part<QComboBox>(s.dialog(), "cxCB_Satellite")->currentIndex() >= 0 ||
                      part<QComboBox>(s.dialog(), "cxCB_TP")->count() > 0;
            part<QLineEdit>(s.dialog(), "cxTE_Channel")->setText(QStringLiteral("New one"));
            part<QPushButton>(s.dialog(), "cxButton1")->click();
        });
    QVERIFY(!offered);
    QCOMPARE(int(s.db().ChannelCount), 3);
    QCOMPARE(s.db().ChannelList[2].TpIndex, uint16_t(0));
    QCOMPARE(UnpackName(s.db().ChannelList[2].Name), QStringLiteral("New one"));
    QCOMPARE(s.grid().store()->displayText(2, kNameColumn), QStringLiteral("New one"));
}

void TestChannel::popupStates_data() {
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("focus");
    QTest::newRow("a focused row") << 5 << true;
    QTest::newRow("no focused row") << 5 << false;
    QTest::newRow("empty list") << 0 << false;
}

void TestChannel::popupStates() {
    QFETCH(int, channels);
    QFETCH(bool, focus);
    Session s(*channelDatabase(channels));
    MainWindow& w = s.main();
    if (focus)
        clickRecord(s.grid(), 2);
    else
        s.grid().selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    // Opposite states first, so the handler has to set every one.
    action(w, "Edit3")->setEnabled(!focus);
    action(w, "Delete2")->setEnabled(!focus);
    action(w, "Insert3")->setEnabled(false);
    emit popupMenu(w, "pmChannels")->aboutToShow();
    QCOMPARE(action(w, "Edit3")->isEnabled(), focus);
    QCOMPARE(action(w, "Delete2")->isEnabled(), focus);
    QVERIFY(action(w, "Insert3")->isEnabled());
    // The moves need a focused row; the grid is unsorted.
    QCOMPARE(action(w, "MoveUp1")->isEnabled(), focus);
    QCOMPARE(action(w, "MoveDown1")->isEnabled(), focus);
    QVERIFY(!action(w, "KeepOrderChannel")->isEnabled());
}

void TestChannel::loadRecord_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("satellite");
    QTest::addColumn<QList<int>>("transponders");
    QTest::addColumn<int>("position");
    QTest::newRow("first channel, Astra") << 0 << 0 << QList<int>{0, 2, 5} << 0;
    QTest::newRow("Hotbird, first of two") << 1 << 1 << QList<int>{1, 4} << 0;
    QTest::newRow("Thor, its only one") << 3 << 2 << QList<int>{3} << 0;
    QTest::newRow("Hotbird, second of two") << 4 << 1 << QList<int>{1, 4} << 1;
    QTest::newRow("Astra, third of three") << 5 << 0 << QList<int>{0, 2, 5} << 2;
}

void TestChannel::loadRecord() {
    QFETCH(int, index);
    QFETCH(int, satellite);
    QFETCH(QList<int>, transponders);
    QFETCH(int, position);
    auto db = channelDatabase(8);
    TChannelRecord& c = db->ChannelList[size_t(index)];
    c.Sid = 65535; // unsigned texts
    c.PcrPid = 8191;
    Session s(*db);
    ChannelDialog& d = s.dialog();
    d.LoadRecord(index);

    QCOMPARE(d.editedIndex(), index);
    QCOMPARE(part<QSpinBox>(d, "cxSE_No")->value(), index + 1);
    QCOMPARE(part<QSpinBox>(d, "cxSE_No")->minimum(), 1);
    QCOMPARE(part<QSpinBox>(d, "cxSE_No")->maximum(), 8);
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_Satellite")),
             QStringList({"Astra 19.2E", "Hotbird 13E", "Thor 0.8W", "Empty"}));
    QCOMPARE(part<QComboBox>(d, "cxCB_Satellite")->currentIndex(), satellite);
    QStringList labels;
    for (int t : transponders)
        labels << TpLabel(s.db(), t);
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_TP")), labels);
    QCOMPARE(std::vector<int32_t>(transponders.begin(), transponders.end()),
             d.transponderChoices());
    QCOMPARE(part<QComboBox>(d, "cxCB_TP")->currentIndex(), position);
    QCOMPARE(part<QLineEdit>(d, "cxTE_Channel")->text(), QString::fromLatin1(kNames[index]));
    QCOMPARE(part<QLineEdit>(d, "cxTE_SID")->text(), QStringLiteral("65535"));
    QCOMPARE(part<QLineEdit>(d, "cxTE_VideoPID")->text(), QString::number(200 + index));
    QCOMPARE(part<QLineEdit>(d, "cxTE_AudioPID")->text(), QString::number(300 + index));
    QCOMPARE(part<QLineEdit>(d, "cxTE_PCRPID")->text(), QStringLiteral("8191"));
    QCOMPARE(part<QComboBox>(d, "cxCB_Radio")->currentIndex(), index % 2);
    QCOMPARE(part<QComboBox>(d, "cxCB_VideoCodec")->currentIndex(), index % 2);
    QCOMPARE(part<QComboBox>(d, "cxCB_AudioCodec")->currentIndex(), index % 8);
    QCOMPARE(d.windowTitle(), QStringLiteral("Channel Details (%1)").arg(index + 1));

    // The caption follows the message constant.
    MessageConstants::apply({{QStringLiteral("ChannelCaption"), QStringLiteral("Kanal")}});
    d.LoadRecord(index);
    QCOMPARE(d.windowTitle(), QStringLiteral("Kanal (%1)").arg(index + 1));
}

void TestChannel::loadRecordWithDanglingTransponder_data() {
    QTest::addColumn<int>("tpIndex");
    QTest::addColumn<int>("satIndex"); // of transponder 0
    QTest::newRow("just past the count") << 6 << 0;
    QTest::newRow("last slot of the table") << TpCapacity - 1 << 0;
    QTest::newRow("past the capacity") << TpCapacity << 0;
    QTest::newRow("marker 65535") << 65535 << 0;
    QTest::newRow("transponder of a missing satellite") << 0 << 200;
}

// Nothing is read outside TpList; no satellite, no transponder, and OK keeps
// the reference.
void TestChannel::loadRecordWithDanglingTransponder() {
    QFETCH(int, tpIndex);
    QFETCH(int, satIndex);
    auto db = channelDatabase(4);
    db->ChannelList[2].TpIndex = uint16_t(tpIndex);
    db->TpList[0].SatIndex = uint8_t(satIndex);
    Session s(*db);
    ChannelDialog& d = s.dialog();
    d.LoadRecord(2);
    QCOMPARE(part<QComboBox>(d, "cxCB_Satellite")->count(), 4);
    QCOMPARE(part<QComboBox>(d, "cxCB_Satellite")->currentIndex(), -1);
    QCOMPARE(part<QComboBox>(d, "cxCB_TP")->count(), 0);
    QVERIFY(d.transponderChoices().empty());
    QCOMPARE(part<QLineEdit>(d, "cxTE_Channel")->text(), QStringLiteral("Charlie"));
    part<QLineEdit>(d, "cxTE_Channel")->setText(QStringLiteral("Renamed"));
    part<QPushButton>(d, "cxButton1")->click();
    QCOMPARE(int(s.db().ChannelList[2].TpIndex), tpIndex);
    QCOMPARE(UnpackName(s.db().ChannelList[2].Name), QStringLiteral("Renamed"));
}

// The list must describe the table as it is now, also when the satellite
// position is the one selected at the previous showing.
void TestChannel::reloadRebuildsTransponderList() {
    Session s(*channelDatabase(4));
    ChannelDialog& d = s.dialog();
    d.LoadRecord(0);
    QCOMPARE(part<QComboBox>(d, "cxCB_TP")->count(), 3);
    Database& db = TablesBehindTheDocument(s.f.app().document());
    db.TpList[6].SatIndex = 0;
    db.TpList[6].Frequency = 12555;
    db.TpList[6].SymbolRate = 30000;
    db.TpCount = 7;
    d.LoadRecord(2); // also on Astra
    QCOMPARE(part<QComboBox>(d, "cxCB_Satellite")->currentIndex(), 0);
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_TP")),
             QStringList({TpLabel(db, 0), TpLabel(db, 2), TpLabel(db, 5),
                          QStringLiteral("12555-V-30000")}));
    QCOMPARE(part<QComboBox>(d, "cxCB_TP")->currentIndex(), 1);
}

void TestChannel::transponderListPerSatellite_data() {
    QTest::addColumn<int>("satellite");
    QTest::addColumn<QList<int>>("transponders");
    QTest::addColumn<int>("pick");     // -1: the user picks none
    QTest::addColumn<int>("storedTp"); // TpIndex after OK
    // Channel 3 (on Thor, transponder 3) is loaded, or channel 0 for Thor.
    QTest::newRow("Astra, none picked") << 0 << QList<int>{0, 2, 5} << -1 << 3;
    QTest::newRow("Astra, third picked") << 0 << QList<int>{0, 2, 5} << 2 << 5;
    QTest::newRow("Hotbird, second picked") << 1 << QList<int>{1, 4} << 1 << 4;
    QTest::newRow("Thor, none picked") << 2 << QList<int>{3} << -1 << 0;
    QTest::newRow("a satellite without transponders") << 3 << QList<int>{} << -1 << 3;
}

void TestChannel::transponderListPerSatellite() {
    QFETCH(int, satellite);
    QFETCH(QList<int>, transponders);
    QFETCH(int, pick);
    QFETCH(int, storedTp);
    Session s(*channelDatabase(6));
    ChannelDialog& d = s.dialog();
    const int channel = satellite == 2 ? 0 : 3;
    d.LoadRecord(channel);
    QVERIFY(part<QComboBox>(d, "cxCB_Satellite")->currentIndex() != satellite);

    part<QComboBox>(d, "cxCB_Satellite")->setCurrentIndex(satellite); // as the user's choice does
    QStringList labels;
    for (int t : transponders)
        labels << TpLabel(s.db(), t);
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_TP")), labels);
    QCOMPARE(std::vector<int32_t>(transponders.begin(), transponders.end()),
             d.transponderChoices());
    QCOMPARE(part<QComboBox>(d, "cxCB_TP")->currentIndex(), -1);

    if (pick >= 0)
        part<QComboBox>(d, "cxCB_TP")->setCurrentIndex(pick);
    part<QLineEdit>(d, "cxTE_Channel")->setText(QStringLiteral("Stored"));
    part<QPushButton>(d, "cxButton1")->click();
    QCOMPARE(int(s.db().ChannelList[size_t(channel)].TpIndex), storedTp);
    QCOMPARE(UnpackName(s.db().ChannelList[size_t(channel)].Name), QStringLiteral("Stored"));
    QVERIFY(s.main().isModified());
}

void TestChannel::okStoresEditedFields() {
    Session s(*channelDatabase(8));
    clickRecord(s.grid(), 2);
    const TChannelRecord before = s.db().ChannelList[2];
    whileShown(
        s.dialog(), [&] { menuCommand(s.main(), "Edit3"); },
        [&] {
            ChannelDialog& d = s.dialog();
            part<QComboBox>(d, "cxCB_Satellite")->setCurrentIndex(1);
            part<QComboBox>(d, "cxCB_TP")->setCurrentIndex(1);
            part<QLineEdit>(d, "cxTE_Channel")->setText(QStringLiteral("Twenty characters!!!"));
            part<QLineEdit>(d, "cxTE_SID")->setText(QStringLiteral("1234"));
            part<QLineEdit>(d, "cxTE_VideoPID")->setText(QStringLiteral("512"));
            part<QLineEdit>(d, "cxTE_AudioPID")->setText(QStringLiteral("650"));
            part<QLineEdit>(d, "cxTE_PCRPID")->setText(QStringLiteral("8190"));
            part<QComboBox>(d, "cxCB_Radio")->setCurrentIndex(1);
            part<QComboBox>(d, "cxCB_VideoCodec")->setCurrentIndex(1);
            part<QComboBox>(d, "cxCB_AudioCodec")->setCurrentIndex(7);
            part<QPushButton>(d, "cxButton1")->click();
        });
    QVERIFY(!s.dialog().isVisible());
    const TChannelRecord& r = s.db().ChannelList[2];
    QCOMPARE(r.TpIndex, uint16_t(4));
    QCOMPARE(UnpackName(r.Name), QStringLiteral("Twenty characte"));
    QCOMPARE(r.Sid, uint16_t(1234));
    QCOMPARE(r.VideoPid, uint16_t(512));
    QCOMPARE(r.AudioPid, uint16_t(650));
    QCOMPARE(r.PcrPid, uint16_t(8190));
    QCOMPARE(r.Radio, uint8_t(1));
    QCOMPARE(r.VideoCodec, uint8_t(1));
    QCOMPARE(r.AudioCodec, uint8_t(7));
    QCOMPARE(r.Scrambled, before.Scrambled);
    QVERIFY(s.main().isModified());
    RowStore& store = *s.grid().store();
    QCOMPARE(store.displayText(2, kNameColumn), QStringLiteral("Twenty characte"));
    QCOMPARE(store.displayText(2, ChannelColumn::Satellite), QStringLiteral("Hotbird 13E"));
    QCOMPARE(store.displayText(2, ChannelColumn::Tp), TpLabel(s.db(), 4));
    QCOMPARE(store.displayText(2, ChannelColumn::Sid), QStringLiteral("1234"));
}

void TestChannel::numbersKeepLow16Bits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::newRow("70000") << "70000" << 4464;
    QTest::newRow("-1") << "-1" << 65535;
    QTest::newRow("65535") << "65535" << 65535;
    QTest::newRow("65536") << "65536" << 0;
    QTest::newRow("-65536") << "-65536" << 0;
    QTest::newRow("+17") << "+17" << 17;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("$1F") << "$1F" << 31;
    QTest::newRow("0x1F") << "0x1F" << 31;
    QTest::newRow("0X1f") << "0X1f" << 31;
    QTest::newRow("$FFFFFFFF") << "$FFFFFFFF" << 65535;
    QTest::newRow("2147483647") << "2147483647" << 65535;
    QTest::newRow("-2147483648") << "-2147483648" << 0;
}

void TestChannel::numbersKeepLow16Bits() {
    QFETCH(QString, text);
    QFETCH(int, stored);
    Session s(*channelDatabase(4));
    ChannelDialog& d = s.dialog();
    QLineEdit* const edits[] = {part<QLineEdit>(d, "cxTE_SID"), part<QLineEdit>(d, "cxTE_VideoPID"),
                                part<QLineEdit>(d, "cxTE_AudioPID"),
                                part<QLineEdit>(d, "cxTE_PCRPID")};
    for (int field = 0; field < 4; ++field) {
        d.LoadRecord(1);
        for (int other = 0; other < 4; ++other)
            edits[other]->setText(QString::number(1000 + other));
        edits[field]->setText(text);
        part<QPushButton>(d, "cxButton1")->click();
        const TChannelRecord& r = s.db().ChannelList[1];
        const uint16_t values[] = {r.Sid, r.VideoPid, r.AudioPid, r.PcrPid};
        for (int other = 0; other < 4; ++other)
            QCOMPARE(int(values[other]), other == field ? stored : 1000 + other);
    }
}

void TestChannel::invalidNumberStoresNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "  ";
    QTest::newRow("letters after digits") << "12a";
    QTest::newRow("word") << "abc";
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("sign only") << "-";
    QTest::newRow("hex prefix only") << "$";
    QTest::newRow("0x only") << "0x";
    QTest::newRow("bad hex digit") << "$1G";
    QTest::newRow("past 32 bits") << "99999999999";
}

// The numbers are checked before anything is stored: the record, the grid
// and the modified state stay, the dialog stays open with the user's input.
void TestChannel::invalidNumberStoresNothing() {
    QFETCH(QString, text);
    for (int field = 0; field < 4; ++field) {
        Session s(*channelDatabase(6));
        clickRecord(s.grid(), 2);
        const TChannelRecord before = s.db().ChannelList[2];
        bool openAfterOk = false;
        QString nameAfterOk;
        whileShown(
            s.dialog(), [&] { menuCommand(s.main(), "Edit3"); },
            [&] {
                ChannelDialog& d = s.dialog();
                QLineEdit* const edits[] = {
                    part<QLineEdit>(d, "cxTE_SID"), part<QLineEdit>(d, "cxTE_VideoPID"),
                    part<QLineEdit>(d, "cxTE_AudioPID"), part<QLineEdit>(d, "cxTE_PCRPID")};
                part<QComboBox>(d, "cxCB_Satellite")->setCurrentIndex(1);
                part<QComboBox>(d, "cxCB_TP")->setCurrentIndex(0);
                part<QLineEdit>(d, "cxTE_Channel")->setText(QStringLiteral("Changed"));
                part<QSpinBox>(d, "cxSE_No")->setValue(5);
                edits[field]->setText(text);
                part<QPushButton>(d, "cxButton1")->click();
                openAfterOk = d.isVisible();
                nameAfterOk = part<QLineEdit>(d, "cxTE_Channel")->text();
            });
        QVERIFY2(openAfterOk, qPrintable(QStringLiteral("field %1").arg(field)));
        QCOMPARE(nameAfterOk, QStringLiteral("Changed"));
        QCOMPARE(s.f.prompts.kinds(), QStringList{QStringLiteral("error")});
        QCOMPARE(s.f.prompts.texts(QStringLiteral("error")),
                 QStringList{QStringLiteral("'%1' is not a valid integer value").arg(text)});
        QVERIFY(s.db().ChannelList[2] == before);
        QCOMPARE(tableNames(s.db()), firstNames(6));
        QVERIFY(!s.main().isModified());
        QCOMPARE(s.grid().store()->displayText(2, kNameColumn), QStringLiteral("Charlie"));
    }
}

void TestChannel::okRewritesOnlyThatRow_data() {
    QTest::addColumn<bool>("emptyNo");
    QTest::newRow("No unchanged") << false;
    QTest::newRow("No emptied") << true;
}

// One row written again, in one bracket; an emptied "No" keeps the position.
void TestChannel::okRewritesOnlyThatRow() {
    QFETCH(bool, emptyNo);
    Session s(*channelDatabase(8));
    clickRecord(s.grid(), 4);
    // A change behind the grid's back shows whether other rows are rewritten.
    PackName(QStringLiteral("Behind"),
             TablesBehindTheDocument(s.f.app().document()).ChannelList[6].Name);
    RowStore& store = *s.grid().store();
    QSignalSpy resets(&store, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&store, &QAbstractItemModel::dataChanged);
    whileShown(
        s.dialog(), [&] { menuCommand(s.main(), "Edit3"); },
        [&] {
            part<QLineEdit>(s.dialog(), "cxTE_Channel")->setText(QStringLiteral("Renamed"));
            if (emptyNo)
                part<QSpinBox>(s.dialog(), "cxSE_No")->clear();
            part<QPushButton>(s.dialog(), "cxButton1")->click();
        });
    QCOMPARE(resets.count(), 0);
    QCOMPARE(changes.count(), 1);
    const QModelIndex top = changes.at(0).at(0).value<QModelIndex>();
    const QModelIndex bottom = changes.at(0).at(1).value<QModelIndex>();
    QCOMPARE(top.row(), 4);
    QCOMPARE(bottom.row(), 4);
    QCOMPARE(store.displayText(4, kNameColumn), QStringLiteral("Renamed"));
    QCOMPARE(store.displayText(6, kNameColumn), QStringLiteral("Golf"));
    QCOMPARE(UnpackName(s.db().ChannelList[4].Name), QStringLiteral("Renamed"));
    QCOMPARE(s.grid().focusedRecordIndex(), 4);
    QVERIFY(s.main().isModified());
}

void TestChannel::moveByNumber_data() {
    QTest::addColumn<int>("from"); // numbers as the user sees them
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("5 -> 2") << 5 << 2 << QStringList{"Alpha", "Echo",    "Bravo", "Charlie",
                                                     "Delta", "Foxtrot", "Golf",  "Hotel"};
    QTest::newRow("2 -> 5") << 2 << 5 << QStringList{"Alpha", "Charlie", "Delta", "Echo",
                                                     "Bravo", "Foxtrot", "Golf",  "Hotel"};
    QTest::newRow("8 -> 1") << 8 << 1 << QStringList{"Hotel", "Alpha", "Bravo",   "Charlie",
                                                     "Delta", "Echo",  "Foxtrot", "Golf"};
    QTest::newRow("1 -> 8") << 1 << 8 << QStringList{"Bravo",   "Charlie", "Delta", "Echo",
                                                     "Foxtrot", "Golf",    "Hotel", "Alpha"};
    QTest::newRow("3 -> 4") << 3 << 4 << QStringList{"Alpha", "Bravo",   "Delta", "Charlie",
                                                     "Echo",  "Foxtrot", "Golf",  "Hotel"};
}

void TestChannel::moveByNumber() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    auto db = channelDatabase(8);
    Session s(*db);
    clickRecord(s.grid(), from - 1);
    whileShown(
        s.dialog(), [&] { menuCommand(s.main(), "Edit3"); },
        [&] {
            part<QSpinBox>(s.dialog(), "cxSE_No")->setValue(to);
            part<QPushButton>(s.dialog(), "cxButton1")->click();
        });
    QCOMPARE(tableNames(s.db()), order);
    QCOMPARE(gridNames(s.grid()), order);
    // The whole record travels, Scrambled included; nothing else changes.
    QVERIFY(s.db().ChannelList[size_t(to - 1)] == db->ChannelList[size_t(from - 1)]);
    QCOMPARE(int(s.db().ChannelCount), 8);
    QCOMPARE(int(s.db().TpCount), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY(s.db().TpList[size_t(i)] == db->TpList[size_t(i)]);
    QCOMPARE(s.grid().focusedRecordIndex(), to - 1);
    QCOMPARE(s.grid().store()->displayText(to - 1, ChannelColumn::No), QString::number(to));
    QVERIFY(s.main().isModified());
    QVERIFY(!s.dialog().isVisible());
}

void TestChannel::deleteSelected_data() {
    QTest::addColumn<QList<int>>("clicked"); // channel numbers, in click order
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("focusRow"); // display position after the delete
    const QStringList without3and7 = {"Alpha",   "Bravo", "Delta", "Echo",
                                      "Foxtrot", "Hotel", "India", "Juliett"};
    QTest::newRow("3 then 7") << QList<int>{3, 7} << without3and7 << 6;
    QTest::newRow("7 then 3") << QList<int>{7, 3} << without3and7 << 2;
    QTest::newRow("focus past the new end: 10 then 9")
        << QList<int>{10, 9}
        << QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"}
        << 7;
    QTest::newRow("one channel") << QList<int>{1} << firstNames(10).mid(1) << 0;
}

void TestChannel::deleteSelected() {
    QFETCH(QList<int>, clicked);
    QFETCH(QStringList, remaining);
    QFETCH(int, focusRow);
    Session s(*channelDatabase(10));
    MainWindow& w = s.main();
    for (int k = 0; k < clicked.size(); ++k)
        clickRecord(s.grid(), clicked[k] - 1, k == 0 ? Qt::NoModifier : Qt::ControlModifier);
    QCOMPARE(int(s.grid().selectedRecordIndexes().size()), clicked.size());
    s.f.prompts.answers.enqueue(true);
    menuCommand(w, "Delete2");

    QCOMPARE(s.f.prompts.texts(QStringLiteral("question")), QStringList{ConstText("DelChan1")});
    QCOMPARE(tableNames(s.db()), remaining);
    QCOMPARE(gridNames(s.grid()), remaining);
    QCOMPARE(int(s.db().ChannelCount), remaining.size());
    QCOMPARE(s.grid().store()->recordCount(), remaining.size());
    QCOMPARE(usageBar(w, "cxBarEditItem3")->text(),
             UsageText(unsigned(remaining.size()), MaxChannels));
    QVERIFY(w.isModified());
    QCOMPARE(s.grid().focusedDisplayRow(), focusRow);
    // Only the focused row is left selected.
    QCOMPARE(s.grid().selectedRecordIndexes(), std::vector<int>{focusRow});
    // Numbers follow the positions: with 3 and 7 gone, Hotel (8) is now 6.
    QCOMPARE(s.grid().store()->displayText(5, ChannelColumn::No), QStringLiteral("6"));
    QCOMPARE(s.grid().store()->displayText(5, kNameColumn), remaining.at(5));
}

void TestChannel::deleteAnsweredNo() {
    Session s(*channelDatabase(10));
    clickRecord(s.grid(), 2);
    clickRecord(s.grid(), 6, Qt::ControlModifier);
    const Database before = s.db();
    menuCommand(s.main(), "Delete2"); // empty queue: No
    QCOMPARE(s.f.prompts.texts(QStringLiteral("question")), QStringList{ConstText("DelChan1")});
    QVERIFY(SameContents(s.db(), before));
    QCOMPARE(gridNames(s.grid()), firstNames(10));
    QVERIFY(!s.main().isModified());
    QCOMPARE(s.grid().selectedRecordIndexes(), (std::vector<int>{2, 6}));
    QCOMPARE(usageBar(s.main(), "cxBarEditItem3")->text(), UsageText(10, MaxChannels));
}

void TestChannel::deleteWithoutSelection() {
    Session s(*channelDatabase(5));
    s.grid().clearRecordSelection();
    s.f.prompts.answers.enqueue(true);
    menuCommand(s.main(), "Delete2");
    QVERIFY(s.f.prompts.asked.isEmpty());
    QCOMPARE(int(s.db().ChannelCount), 5);
    QVERIFY(!s.main().isModified());
}

// Sorted by name, descending: the rows no longer show the records of the
// same number.
void TestChannel::sortedGridActsOnRecords() {
    Session s(*channelDatabase(10));
    GridView& g = s.grid();
    g.sortByColumn(kNameColumn, Qt::DescendingOrder);
    QApplication::processEvents();

    // Display row 1 shows India (record 8).
    const QModelIndex row1 = g.proxy()->index(1, kNameColumn);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, g.visualRect(row1).center());
    QCOMPARE(g.focusedRecordIndex(), 8);
    QString shownName;
    int loaded = -1;
    whileShown(
        s.dialog(), [&] { menuCommand(s.main(), "Edit3"); },
        [&] {
            loaded = s.dialog().editedIndex();
            shownName = part<QLineEdit>(s.dialog(), "cxTE_Channel")->text();
        });
    QCOMPARE(loaded, 8);
    QCOMPARE(shownName, QStringLiteral("India"));

    // A double click on display row 3 (Golf, record 6).
    const QModelIndex row3 = g.proxy()->index(3, kNameColumn);
    loaded = -1;
    whileShown(
        s.dialog(),
        [&] {
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                               g.visualRect(row3).center());
        },
        [&] { loaded = s.dialog().editedIndex(); });
    QCOMPARE(loaded, 6);

    // Display rows 0 and 2: Juliett and Hotel.
    for (int row : {0, 2}) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, row ? Qt::ControlModifier : Qt::NoModifier,
                          g.visualRect(g.proxy()->index(row, kNameColumn)).center());
    }
    s.f.prompts.answers.enqueue(true);
    menuCommand(s.main(), "Delete2");
    QCOMPARE(tableNames(s.db()), QStringList({"Alpha", "Bravo", "Charlie", "Delta", "Echo",
                                              "Foxtrot", "Golf", "India"}));
    QCOMPARE(g.proxy()->index(0, kNameColumn).data().toString(), QStringLiteral("India"));
    QCOMPARE(g.focusedDisplayRow(), 2);
}

// Every text the dialog shows comes from its language controller.
void TestChannel::textsAreRegistered() {
    Session s(*channelDatabase(4));
    ChannelDialog& d = s.dialog();
    d.LoadRecord(1);
    const QStringList keys = languageController(d)->keys();
    QHash<QString, QString> texts = keyNamedTexts(keys);
    const QStringList lists = {"cxCB_Radio.Properties.Items", "cxCB_VideoCodec.Properties.Items",
                               "cxCB_AudioCodec.Properties.Items"};
    for (const QString& list : lists) {
        QVERIFY2(keys.contains(list), qPrintable(list));
        for (int i = 0; i < 8; ++i)
            texts.insert(QStringLiteral("%1[%2]").arg(list).arg(i), QStringLiteral("#%1").arg(i));
    }
    languageController(d)->apply(&texts);
    const QList<QLabel*> labels = d.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 11);
    for (QLabel* label : labels)
        QCOMPARE(label->text(), QStringLiteral("#%1.Caption").arg(label->objectName()));
    QCOMPARE(part<QPushButton>(d, "cxButton1")->text(), QStringLiteral("#cxButton1.Caption"));
    // New item texts, the selection kept.
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_Radio")), QStringList({"#0", "#1"}));
    QCOMPARE(part<QComboBox>(d, "cxCB_Radio")->currentIndex(), 1);
    QCOMPARE(part<QComboBox>(d, "cxCB_AudioCodec")->count(), 8);
    QCOMPARE(part<QComboBox>(d, "cxCB_AudioCodec")->currentIndex(), 1);
    QCOMPARE(part<QComboBox>(d, "cxCB_TP")->count(), 2); // not translated, not cleared

    languageController(d)->apply(nullptr);
    QCOMPARE(part<QLabel>(d, "Label9")->text(), QStringLiteral("TV / Radio"));
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_AudioCodec")), EditorItems::audioCodec());
}

// Fixed size, centred on the main window at each showing, bold label panels,
// OK under the separator, the numbers right-aligned.
void TestChannel::dialogLook() {
    Session s(*channelDatabase(4));
    ChannelDialog& d = s.dialog();
    QCOMPARE(d.minimumSize(), d.maximumSize());
    for (const QPoint& at : {QPoint(40, 30), QPoint(300, 120)}) {
        s.main().move(at);
        QApplication::processEvents();
        QPoint centre, mainCentre;
        clickRecord(s.grid(), 1);
        whileShown(
            d, [&] { menuCommand(s.main(), "Edit3"); },
            [&] {
                centre = d.geometry().center();
                mainCentre = s.main().geometry().center();
            });
        QVERIFY2((centre - mainCentre).manhattanLength() <= 4, // rounding
                 qPrintable(QStringLiteral("%1,%2 against %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(mainCentre.x())
                                .arg(mainCentre.y())));
    }
    for (QLabel* label : d.findChildren<QLabel*>())
        QVERIFY(label->font().bold());
    for (QLineEdit* edit : {part<QLineEdit>(d, "cxTE_SID"), part<QLineEdit>(d, "cxTE_VideoPID"),
                            part<QLineEdit>(d, "cxTE_AudioPID"), part<QLineEdit>(d, "cxTE_PCRPID")})
        QVERIFY(edit->alignment() & Qt::AlignRight);
    const QWidget* bevel = optionalPart<QWidget>(d, "Bevel1");
    QVERIFY(bevel);
    QVERIFY(bevel->geometry().bottom() < part<QPushButton>(d, "cxButton1")->geometry().top());
    QVERIFY(part<QComboBox>(d, "cxCB_AudioCodec")->geometry().bottom() < bevel->geometry().top());
}

QTEST_MAIN(TestChannel)
#include "tst_channel.moc"
