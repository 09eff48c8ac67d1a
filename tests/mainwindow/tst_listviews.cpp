// The four list views: the cell texts the row writers produce, the row
// store's update brackets, and the grid as a user works it (sorting,
// focus and selection in record indexes, typing to search, the look).

#include "database/names.h"
#include "localisation/messages.h"
#include "mainwindow/listviews.h"
#include "support/randomdb.h"
#include "widgets/grid/griddelegate.h"
#include "widgets/grid/gridview.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Two LNBs, two satellites, two transponders, four channels, plus a few
// unused slots that hold old contents (as a delete leaves them).
std::unique_ptr<Database> fixtureDatabase() {
    auto db = NewDatabase();
    db->LnbCount = 2;
    PackName(QStringLiteral("Universal"), db->LnbList[0].Name);
    PackName(QStringLiteral("Ku Band"), db->LnbList[1].Name);
    PackName(QStringLiteral("Old LNB"), db->LnbList[20].Name);
    db->SatCount = 2;
    PackName(QStringLiteral("Astra 19.2E"), db->SatList[0].Name);
    PackName(QStringLiteral("Hotbird"), db->SatList[1].Name);
    PackName(QStringLiteral("Ghost"), db->SatList[100].Name);
    db->TpCount = 2;
    db->TpList[0] = {0, {}, 11778, 27500, 0};
    db->TpList[1] = {1, {}, 10971, 29700, 1};
    db->TpList[3] = {100, {}, 12000, 30000, 1};
    PackName(QStringLiteral("SES"), db->TpList[0].Network);
    db->ChannelCount = 4;
    const char* names[] = {"Alpha", "Beta", "Bravo", "Charlie"};
    for (int i = 0; i < 4; ++i) {
        TChannelRecord& c = db->ChannelList[size_t(i)];
        c.TpIndex = uint16_t(i % 2);
        PackName(QString::fromLatin1(names[i]), c.Name);
    }
    return db;
}

QString cellText(const RowStore& store, int record, const QString& column) {
    const int c = store.columnIndex(column);
    if (c < 0)
        qFatal("unknown column %s", qPrintable(column));
    return store.displayText(record, c);
}

// Records in the order the view shows them.
std::vector<int> displayOrder(const GridView& view) {
    std::vector<int> order;
    for (int row = 0; row < view.proxy()->rowCount(); ++row)
        order.push_back(view.proxy()->mapToSource(view.proxy()->index(row, 0)).row());
    return order;
}

QPoint cellCentre(const GridView& view, int displayRow, int column) {
    return view.visualRect(view.proxy()->index(displayRow, column)).center();
}

int columnWidthSum(const GridView& view) {
    int sum = 0;
    for (int c = 0; c < view.store()->columnCountTotal(); ++c)
        sum += view.columnWidth(c);
    return sum;
}

void setField(TLnbRecord& r, const QString& f, int v) {
    if (f == "LnbType")
        r.LnbType = uint8_t(v);
    else if (f == "Circular")
        r.Circular = uint8_t(v);
    else if (f == "Editable")
        r.Editable = uint8_t(v);
    else if (f == "Power")
        r.Power = uint8_t(v);
    else if (f == "SwitchFreq")
        r.SwitchFreq = uint16_t(v);
    else if (f == "Lo1Freq")
        r.Lo1Freq = uint16_t(v);
    else if (f == "Lo4Freq")
        r.Lo4Freq = uint16_t(v);
    else if (f != "-")
        qFatal("unknown LNB field %s", qPrintable(f));
}

void setField(TChannelRecord& r, const QString& f, int v) {
    if (f == "Radio")
        r.Radio = uint8_t(v);
    else if (f == "Scrambled")
        r.Scrambled = uint16_t(v);
    else if (f == "Sid")
        r.Sid = uint16_t(v);
    else if (f == "VideoPid")
        r.VideoPid = uint16_t(v);
    else if (f == "PcrPid")
        r.PcrPid = uint16_t(v);
    else if (f == "VideoCodec")
        r.VideoCodec = uint8_t(v);
    else if (f == "AudioCodec")
        r.AudioCodec = uint8_t(v);
    else if (f == "TpIndex")
        r.TpIndex = uint16_t(v);
    else if (f != "-")
        qFatal("unknown channel field %s", qPrintable(f));
}

} // namespace

class TestListViews : public QObject {
    Q_OBJECT

private slots:
    void init() { MessageConstants::resetToDefaults(); }
    void cleanup() { MessageConstants::resetToDefaults(); }

    void columnTables();
    void columnDeclarations_data();
    void columnDeclarations();
    void lnbCells_data();
    void lnbCells();
    void channelCells_data();
    void channelCells();
    void references_data();
    void references();
    void referencedNameIsACopy();
    void wordsKeepTheirLanguage();
    void randomDatabaseFills();
    void displayFormat_data();
    void displayFormat();

    void storeBrackets_data();
    void storeBrackets();
    void viewsNeverSeeUnannouncedRows();
    void storeRolesAndHeader();

    void sorting_data();
    void sorting();
    void portsSortInTheirListsOrder();
    void sortedFocusIsTheRecord();
    void sortedSelectionInSelectionOrder();
    void rowRefreshOnSortedView_data();
    void rowRefreshOnSortedView();
    void resetKeepsFocusedPosition();
    void incrementalSearch_data();
    void incrementalSearch();
    void searchEndsWhenFocusMoves();
    void doubleClick();
    void emptyText();
    void rowColoursAndGridLines();
    void columnsFillTheWidth();
    void bestFitFindsTheWidestName();
};

void TestListViews::columnTables() {
    struct Grid {
        QVector<GridColumn> columns;
        int count;
        const char* firstName;
        const char* lastName;
    };
    const Grid grids[] = {
        {ListViews::channelColumns(), 12, "cxGridColumn9", "cxGTV_ChannelColumn6"},
        {ListViews::tpColumns(), 6, "cxGridColumn5", "cxGTV_TPColumn2"},
        {ListViews::satColumns(), 7, "cxGridColumn1", "cxGTV_SATColumn3"},
        {ListViews::lnbColumns(), 11, "cxGTV_LNB_No", "cxGTV_LNB_Editable"},
    };
    for (const Grid& g : grids) {
        QCOMPARE(g.columns.size(), g.count);
        QCOMPARE(g.columns.first().name, QString::fromLatin1(g.firstName));
        QCOMPARE(g.columns.last().name, QString::fromLatin1(g.lastName));
        QCOMPARE(g.columns.first().caption, QStringLiteral("No"));
        QCOMPARE(g.columns.first().type, ColumnType::Number);
    }
    const auto channel = ListViews::channelColumns();
    QCOMPARE(channel[ChannelColumn::Sid].caption, QStringLiteral("SID"));
    QCOMPARE(channel[ChannelColumn::Sid].type, ColumnType::Text); // held and filtered as text
    QVERIFY(channel[ChannelColumn::Sid].sortsByKey);              // sorted as a number
    QCOMPARE(channel[ChannelColumn::Sid].alignment, Qt::Alignment(Qt::AlignRight));
    QCOMPARE(channel[ChannelColumn::Tp].alignment, Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(channel[ChannelColumn::Name].designWidth, 179);
    const auto lnb = ListViews::lnbColumns();
    for (int c = LnbColumn::SwitchFreq; c <= LnbColumn::Lo4Freq; ++c)
        QCOMPARE(lnb[c].displayFormat, QStringLiteral("0 MHz"));
    QVERIFY(lnb[LnbColumn::LnbType].displayFormat.isEmpty());
}

void TestListViews::columnDeclarations_data() {
    // Every column as its id finds it. Names are the .lng keys and captions
    // the English texts: neither may change.
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("number");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("format");
    const int left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
    QTest::newRow("channel No") << "channel" << int(ChannelColumn::No) << "cxGridColumn9"
                                << "No" << true << right << 51 << "";
    QTest::newRow("channel Satellite")
        << "channel" << int(ChannelColumn::Satellite) << "cxGTV_ChannelColumn4"
        << "Satellite" << false << left << 109 << "";
    QTest::newRow("channel Tp") << "channel" << int(ChannelColumn::Tp) << "cxGridColumn10"
                                << "TP" << false << centre << 98 << "";
    QTest::newRow("channel Name") << "channel" << int(ChannelColumn::Name) << "cxGridColumn11"
                                  << "Channel" << false << left << 179 << "";
    QTest::newRow("channel Sid") << "channel" << int(ChannelColumn::Sid) << "cxGTV_ChannelColumn5"
                                 << "SID" << false << right << 64 << "";
    QTest::newRow("channel VideoPid")
        << "channel" << int(ChannelColumn::VideoPid) << "cxGridColumn12"
        << "Video PID" << true << right << 65 << "";
    QTest::newRow("channel AudioPid")
        << "channel" << int(ChannelColumn::AudioPid) << "cxGridColumn13"
        << "Audio PID" << true << right << 69 << "";
    QTest::newRow("channel PcrPid") << "channel" << int(ChannelColumn::PcrPid) << "cxGridColumn14"
                                    << "PCR PID" << true << right << 63 << "";
    QTest::newRow("channel Radio")
        << "channel" << int(ChannelColumn::Radio) << "cxGTV_ChannelColumn1"
        << "TV / Radio" << false << centre << 100 << "";
    QTest::newRow("channel VideoCodec")
        << "channel" << int(ChannelColumn::VideoCodec) << "cxGTV_ChannelColumn2"
        << "Video Codec" << false << centre << 101 << "";
    QTest::newRow("channel AudioCodec")
        << "channel" << int(ChannelColumn::AudioCodec) << "cxGTV_ChannelColumn3"
        << "Audio Codec" << false << centre << 101 << "";
    QTest::newRow("channel Scrambled")
        << "channel" << int(ChannelColumn::Scrambled) << "cxGTV_ChannelColumn6"
        << "$" << false << left << 64 << "";
    QTest::newRow("tp No") << "tp" << int(TpColumn::No) << "cxGridColumn5"
                           << "No" << true << right << 64 << "";
    QTest::newRow("tp Satellite") << "tp" << int(TpColumn::Satellite) << "cxGridColumn7"
                                  << "Satellite" << false << left << 64 << "";
    QTest::newRow("tp Network") << "tp" << int(TpColumn::Network) << "cxGridColumn6"
                                << "Network" << false << left << 64 << "";
    QTest::newRow("tp Frequency") << "tp" << int(TpColumn::Frequency) << "cxGridColumn8"
                                  << "Frequency" << true << right << 64 << "";
    QTest::newRow("tp SymbolRate") << "tp" << int(TpColumn::SymbolRate) << "cxGTV_TPColumn1"
                                   << "Symbol Rate" << true << right << 64 << "";
    QTest::newRow("tp Polarity") << "tp" << int(TpColumn::Polarity) << "cxGTV_TPColumn2"
                                 << "Polarity" << false << centre << 64 << "";
    QTest::newRow("sat No") << "sat" << int(SatColumn::No) << "cxGridColumn1"
                            << "No" << true << right << 42 << "";
    QTest::newRow("sat Name") << "sat" << int(SatColumn::Name) << "cxGridColumn2"
                              << "SAT Name" << false << left << 133 << "";
    QTest::newRow("sat Lnb") << "sat" << int(SatColumn::Lnb) << "cxGridColumn3"
                             << "LNB" << false << centre << 132 << "";
    QTest::newRow("sat DiseqcType") << "sat" << int(SatColumn::DiseqcType) << "cxGridColumn4"
                                    << "DiseqC Type" << false << centre << 133 << "";
    QTest::newRow("sat DiseqcPort") << "sat" << int(SatColumn::DiseqcPort) << "cxGTV_SATColumn1"
                                    << "DiseqC Port" << false << centre << 131 << "";
    QTest::newRow("sat LnbPower") << "sat" << int(SatColumn::LnbPower) << "cxGTV_SATColumn2"
                                  << "Power" << false << centre << 133 << "";
    QTest::newRow("sat Orbit") << "sat" << int(SatColumn::Orbit) << "cxGTV_SATColumn3"
                               << "Orbit" << false << right << 132 << "";
    QTest::newRow("lnb No") << "lnb" << int(LnbColumn::No) << "cxGTV_LNB_No"
                            << "No" << true << right << 64 << "";
    QTest::newRow("lnb Name") << "lnb" << int(LnbColumn::Name) << "cxGTV_LNB_Descr"
                              << "LNB Name" << false << left << 64 << "";
    QTest::newRow("lnb LnbType") << "lnb" << int(LnbColumn::LnbType) << "cxGTV_LNB_LNBType"
                                 << "LNB Type" << false << centre << 64 << "";
    QTest::newRow("lnb SwitchFreq") << "lnb" << int(LnbColumn::SwitchFreq) << "cxGTV_LNBColumn1"
                                    << "Switch Freq" << true << right << 64 << "0 MHz";
    QTest::newRow("lnb Lo1Freq") << "lnb" << int(LnbColumn::Lo1Freq) << "cxGTV_LNBColumn2"
                                 << "LO1 Freq" << true << right << 64 << "0 MHz";
    QTest::newRow("lnb Lo2Freq") << "lnb" << int(LnbColumn::Lo2Freq) << "cxGTV_LNBColumn3"
                                 << "LO2 Freq" << true << right << 64 << "0 MHz";
    QTest::newRow("lnb Lo3Freq") << "lnb" << int(LnbColumn::Lo3Freq) << "cxGTV_LNBColumn4"
                                 << "LO3 Freq" << true << right << 64 << "0 MHz";
    QTest::newRow("lnb Lo4Freq") << "lnb" << int(LnbColumn::Lo4Freq) << "cxGTV_LNBColumn5"
                                 << "LO4 Freq" << true << right << 64 << "0 MHz";
    QTest::newRow("lnb Circular") << "lnb" << int(LnbColumn::Circular) << "cxGTV_LNBColumn6"
                                  << "Circular" << false << centre << 64 << "";
    QTest::newRow("lnb Power") << "lnb" << int(LnbColumn::Power) << "cxGTV_LNBColumn7"
                               << "Power" << false << centre << 64 << "";
    QTest::newRow("lnb Editable") << "lnb" << int(LnbColumn::Editable) << "cxGTV_LNB_Editable"
                                  << "User LNB" << false << centre << 64 << "";
}

void TestListViews::columnDeclarations() {
    QFETCH(QString, grid);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, number);
    QFETCH(int, alignment);
    QFETCH(int, width);
    QFETCH(QString, format);
    const QVector<GridColumn> columns = grid == "channel" ? ListViews::channelColumns()
                                        : grid == "tp"    ? ListViews::tpColumns()
                                        : grid == "sat"   ? ListViews::satColumns()
                                                          : ListViews::lnbColumns();
    QVERIFY(id < columns.size());
    const GridColumn& c = columns[id];
    QCOMPARE(c.name, name);
    QCOMPARE(c.caption, caption);
    QCOMPARE(c.type, number ? ColumnType::Number : ColumnType::Text);
    QCOMPARE(int(c.alignment), alignment);
    QCOMPARE(c.designWidth, width);
    QCOMPARE(c.displayFormat, format);
}

void TestListViews::lnbCells_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("No is position + 1") << "-" << 0 << "cxGTV_LNB_No"
                                        << "2";
    QTest::newRow("type 0") << "LnbType" << 0 << "cxGTV_LNB_LNBType"
                            << "UNIVERSAL";
    QTest::newRow("type 1") << "LnbType" << 1 << "cxGTV_LNB_LNBType"
                            << "MDU";
    QTest::newRow("type 2") << "LnbType" << 2 << "cxGTV_LNB_LNBType"
                            << "SINGLE";
    QTest::newRow("type 5") << "LnbType" << 5 << "cxGTV_LNB_LNBType"
                            << "SINGLE";
    QTest::newRow("circular 1") << "Circular" << 1 << "cxGTV_LNBColumn6"
                                << "YES";
    QTest::newRow("circular 2") << "Circular" << 2 << "cxGTV_LNBColumn6"
                                << "NO";
    QTest::newRow("circular 0") << "Circular" << 0 << "cxGTV_LNBColumn6"
                                << "NO";
    QTest::newRow("editable 1") << "Editable" << 1 << "cxGTV_LNB_Editable"
                                << "YES";
    QTest::newRow("editable 2") << "Editable" << 2 << "cxGTV_LNB_Editable"
                                << "NO";
    QTest::newRow("power 4") << "Power" << 4 << "cxGTV_LNBColumn7"
                             << "13V 22KHZ";
    QTest::newRow("power 9") << "Power" << 9 << "cxGTV_LNBColumn7"
                             << "OFF";
    QTest::newRow("switch") << "SwitchFreq" << 11700 << "cxGTV_LNBColumn1"
                            << "11700 MHz";
    QTest::newRow("LO1") << "Lo1Freq" << 9750 << "cxGTV_LNBColumn2"
                         << "9750 MHz";
    QTest::newRow("LO4 0") << "Lo4Freq" << 0 << "cxGTV_LNBColumn5"
                           << "0 MHz";
    QTest::newRow("LO1 max") << "Lo1Freq" << 65535 << "cxGTV_LNBColumn2"
                             << "65535 MHz";
}

void TestListViews::lnbCells() {
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    auto db = fixtureDatabase();
    setField(db->LnbList[1], field, value);
    RowStore store(ListViews::lnbColumns());
    RefillLnbStore(store, *db);
    QCOMPARE(cellText(store, 1, column), expected);
}

void TestListViews::channelCells_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("No") << "-" << 0 << "cxGridColumn9"
                        << "3";
    QTest::newRow("name") << "-" << 0 << "cxGridColumn11"
                          << "Bravo";
    QTest::newRow("radio 0") << "Radio" << 0 << "cxGTV_ChannelColumn1"
                             << "TV";
    QTest::newRow("radio 1") << "Radio" << 1 << "cxGTV_ChannelColumn1"
                             << "RADIO";
    QTest::newRow("radio 3") << "Radio" << 3 << "cxGTV_ChannelColumn1"
                             << "RADIO";
    QTest::newRow("scrambled 0") << "Scrambled" << 0 << "cxGTV_ChannelColumn6"
                                 << "FTA";
    QTest::newRow("scrambled 1") << "Scrambled" << 1 << "cxGTV_ChannelColumn6"
                                 << "$";
    QTest::newRow("scrambled 256") << "Scrambled" << 256 << "cxGTV_ChannelColumn6"
                                   << "$";
    QTest::newRow("sid") << "Sid" << 28006 << "cxGTV_ChannelColumn5"
                         << "28006";
    QTest::newRow("sid 0") << "Sid" << 0 << "cxGTV_ChannelColumn5"
                           << "0";
    QTest::newRow("video pid") << "VideoPid" << 65535 << "cxGridColumn12"
                               << "65535";
    QTest::newRow("pcr pid") << "PcrPid" << 1234 << "cxGridColumn14"
                             << "1234";
    QTest::newRow("video codec 1") << "VideoCodec" << 1 << "cxGTV_ChannelColumn2"
                                   << "H.264";
    QTest::newRow("video codec 2") << "VideoCodec" << 2 << "cxGTV_ChannelColumn2"
                                   << "?";
    QTest::newRow("audio codec 6") << "AudioCodec" << 6 << "cxGTV_ChannelColumn3"
                                   << "AC3P";
    QTest::newRow("audio codec 0") << "AudioCodec" << 0 << "cxGTV_ChannelColumn3"
                                   << "?";
    QTest::newRow("tp label") << "TpIndex" << 1 << "cxGridColumn10"
                              << "10971-H-29700";
    QTest::newRow("satellite of tp") << "TpIndex" << 1 << "cxGTV_ChannelColumn4"
                                     << "Hotbird";
}

void TestListViews::channelCells() {
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    auto db = fixtureDatabase();
    setField(db->ChannelList[2], field, value);
    RowStore store(ListViews::channelColumns());
    RefillChannelStore(store, *db);
    QCOMPARE(cellText(store, 2, column), expected);
}

void TestListViews::references_data() {
    // grid: 0 satellite (LnbIndex), 1 transponder (SatIndex), 2 channel (TpIndex)
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sat: used LNB") << 0 << 1 << "cxGridColumn3"
                                   << "Ku Band";
    QTest::newRow("sat: unused slot keeps its name") << 0 << 20 << "cxGridColumn3"
                                                     << "Old LNB";
    QTest::newRow("sat: never used slot") << 0 << 34 << "cxGridColumn3"
                                          << "";
    QTest::newRow("sat: LNB at capacity") << 0 << 35 << "cxGridColumn3"
                                          << "";
    QTest::newRow("sat: LNB 255") << 0 << 255 << "cxGridColumn3"
                                  << "";
    QTest::newRow("tp: used satellite") << 1 << 1 << "cxGridColumn7"
                                        << "Hotbird";
    QTest::newRow("tp: unused slot keeps its name") << 1 << 100 << "cxGridColumn7"
                                                    << "Ghost";
    QTest::newRow("tp: last slot, never used") << 1 << 248 << "cxGridColumn7"
                                               << "";
    QTest::newRow("tp: satellite 255 past capacity") << 1 << 255 << "cxGridColumn7"
                                                     << "";
    QTest::newRow("ch: unused tp slot, satellite") << 2 << 3 << "cxGTV_ChannelColumn4"
                                                   << "Ghost";
    QTest::newRow("ch: unused tp slot, label") << 2 << 3 << "cxGridColumn10"
                                               << "12000-H-30000";
    // A zero slot names satellite 0, as its contents say.
    QTest::newRow("ch: last tp slot, satellite") << 2 << 6000 << "cxGTV_ChannelColumn4"
                                                 << "Astra 19.2E";
    QTest::newRow("ch: last tp slot, label") << 2 << 6000 << "cxGridColumn10"
                                             << "0-V-0";
    QTest::newRow("ch: tp at capacity, satellite") << 2 << 6001 << "cxGTV_ChannelColumn4"
                                                   << "";
    QTest::newRow("ch: tp at capacity, label") << 2 << 6001 << "cxGridColumn10"
                                               << "";
    QTest::newRow("ch: tp 65535, satellite") << 2 << 65535 << "cxGTV_ChannelColumn4"
                                             << "";
    QTest::newRow("ch: tp 65535, label") << 2 << 65535 << "cxGridColumn10"
                                         << "";
}

void TestListViews::references() {
    QFETCH(int, grid);
    QFETCH(int, reference);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    auto db = fixtureDatabase();
    std::unique_ptr<RowStore> store;
    if (grid == 0) {
        db->SatList[0].LnbIndex = uint8_t(reference);
        store = std::make_unique<RowStore>(ListViews::satColumns());
        RefillSatStore(*store, *db);
    } else if (grid == 1) {
        db->TpList[0].SatIndex = uint8_t(reference);
        store = std::make_unique<RowStore>(ListViews::tpColumns());
        RefillTpStore(*store, *db);
    } else {
        db->ChannelList[0].TpIndex = uint16_t(reference);
        store = std::make_unique<RowStore>(ListViews::channelColumns());
        RefillChannelStore(*store, *db);
    }
    QCOMPARE(cellText(*store, 0, column), expected);
}

void TestListViews::referencedNameIsACopy() {
    auto db = fixtureDatabase();
    db->SatList[1].LnbIndex = 1;
    RowStore store(ListViews::satColumns());
    RefillSatStore(store, *db);
    PackName(QStringLiteral("Renamed"), db->LnbList[1].Name);
    QCOMPARE(cellText(store, 1, "cxGridColumn3"), QStringLiteral("Ku Band"));
    store.beginUpdate();
    FillSatRow(store, *db, 1);
    store.endUpdate();
    QCOMPARE(cellText(store, 1, "cxGridColumn3"), QStringLiteral("Renamed"));
}

void TestListViews::wordsKeepTheirLanguage() {
    auto db = fixtureDatabase();
    db->LnbList[0].Circular = 1;
    db->ChannelList[0].Radio = 1;
    RowStore lnb(ListViews::lnbColumns());
    RowStore channel(ListViews::channelColumns());
    RefillLnbStore(lnb, *db);
    RefillChannelStore(channel, *db);

    MessageConstants::apply({{"YES", "JA"}, {"NO", "NEIN"}, {"RADIO", "Hörfunk"}, {"TV", "FS"}});
    QCOMPARE(cellText(lnb, 0, "cxGTV_LNBColumn6"), QStringLiteral("YES"));
    QCOMPARE(cellText(lnb, 0, "cxGTV_LNB_Editable"), QStringLiteral("NO"));
    QCOMPARE(cellText(channel, 0, "cxGTV_ChannelColumn1"), QStringLiteral("RADIO"));

    FillLnbRow(lnb, *db, 0);
    FillChannelRow(channel, *db, 0);
    QCOMPARE(cellText(lnb, 0, "cxGTV_LNBColumn6"), QStringLiteral("JA"));
    QCOMPARE(cellText(lnb, 0, "cxGTV_LNB_Editable"), QStringLiteral("NEIN"));
    QCOMPARE(cellText(channel, 0, "cxGTV_ChannelColumn1"), QStringLiteral("Hörfunk"));
    QCOMPARE(cellText(channel, 1, "cxGTV_ChannelColumn1"), QStringLiteral("TV")); // not rewritten
}

void TestListViews::randomDatabaseFills() {
    // Dangling references and markers everywhere: the writers must stay
    // inside the tables (the sanitizer build watches) and fill every row.
    std::mt19937 rng(20240611);
    RandomDbOptions options;
    options.maxSatellites = SatCapacity;
    options.maxTransponders = 300;
    options.maxChannels = 600;
    options.danglingPercent = 30;
    options.markerPercent = 20;
    RowStore lnb(ListViews::lnbColumns()), sat(ListViews::satColumns()), tp(ListViews::tpColumns()),
        channel(ListViews::channelColumns());
    for (int round = 0; round < 20; ++round) {
        auto db = RandomDatabase(rng, options);
        RefillLnbStore(lnb, *db);
        RefillSatStore(sat, *db);
        RefillTpStore(tp, *db);
        RefillChannelStore(channel, *db);
        QCOMPARE(lnb.recordCount(), int(db->LnbCount));
        QCOMPARE(sat.recordCount(), int(db->SatCount));
        QCOMPARE(tp.recordCount(), int(db->TpCount));
        QCOMPARE(channel.recordCount(), int(db->ChannelCount));
        for (RowStore* s : {&lnb, &sat, &tp, &channel}) {
            for (int r = 0; r < s->recordCount(); ++r) {
                QCOMPARE(s->value(r, 0).toInt(), r + 1);
                QVERIFY(s->value(r, s->columnCountTotal() - 1).isValid());
            }
        }
    }
}

void TestListViews::displayFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("MHz") << "0 MHz" << QVariant(9750) << "9750 MHz";
    QTest::newRow("zero") << "0 MHz" << QVariant(0) << "0 MHz";
    QTest::newRow("no separators") << "0 MHz" << QVariant(11700) << "11700 MHz";
    QTest::newRow("translated unit") << "0 МГц" << QVariant(10600) << "10600 МГц";
    QTest::newRow("text before") << "f=0" << QVariant(5) << "f=5";
    QTest::newRow("no format") << "" << QVariant(42) << "42";
    QTest::newRow("not a number") << "0 MHz" << QVariant(QStringLiteral("n/a")) << "n/a";
}

void TestListViews::displayFormat() {
    QFETCH(QString, format);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(ApplyDisplayFormat(format, value), expected);
}

void TestListViews::storeBrackets_data() {
    // Script on a store of 4 records: b begin, e end, nK record count K,
    // vK write record K, | no announcement so far.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("changes");    // dataChanged signals
    QTest::addColumn<int>("changedRow"); // row of the last one
    QTest::addColumn<int>("resets");
    QTest::addColumn<int>("rows");
    QTest::newRow("one row in a bracket") << "b v2 v2 | e" << 1 << 2 << 0 << 4;
    QTest::newRow("nested brackets, outermost end") << "b b v1 e | v1 | e" << 1 << 1 << 0 << 4;
    QTest::newRow("two rows reset") << "b v1 v3 | e" << 0 << -1 << 1 << 4;
    QTest::newRow("refill resets") << "b n6 v0 v1 v2 v3 v4 v5 | e" << 0 << -1 << 1 << 6;
    QTest::newRow("count change alone resets") << "b n2 | e" << 0 << -1 << 1 << 2;
    QTest::newRow("count and back still resets") << "b n5 n4 e" << 0 << -1 << 1 << 4;
    QTest::newRow("same count is nothing") << "n4 b n4 e" << 0 << -1 << 0 << 4;
    QTest::newRow("negative count is zero") << "n-1" << 0 << -1 << 1 << 0;
    QTest::newRow("negative twice") << "n-1 n-5 n0" << 0 << -1 << 1 << 0;
    QTest::newRow("count outside a bracket") << "n7" << 0 << -1 << 1 << 7;
    QTest::newRow("writes outside, at once") << "v1 v3" << 2 << 3 << 0 << 4;
    QTest::newRow("empty bracket") << "b e" << 0 << -1 << 0 << 4;
    QTest::newRow("unmatched end") << "e v1" << 1 << 1 << 0 << 4;
    QTest::newRow("write past the count ignored") << "b v9 e" << 0 << -1 << 0 << 4;
}

void TestListViews::storeBrackets() {
    QFETCH(QString, script);
    QFETCH(int, changes);
    QFETCH(int, changedRow);
    QFETCH(int, resets);
    QFETCH(int, rows);
    RowStore store(ListViews::tpColumns());
    store.setRecordCount(4);
    QSignalSpy changed(&store, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&store, &QAbstractItemModel::modelReset);
    for (const QString& op : script.split(' ', Qt::SkipEmptyParts)) {
        if (op == "b")
            store.beginUpdate();
        else if (op == "e")
            store.endUpdate();
        else if (op == "|")
            QVERIFY2(changed.isEmpty() && reset.isEmpty(), "announced inside a bracket");
        else if (op.startsWith('n'))
            store.setRecordCount(op.mid(1).toInt());
        else if (op.startsWith('v'))
            store.setValue(op.mid(1).toInt(), TpColumn::Network, QStringLiteral("x"));
    }
    QVERIFY(!store.inUpdate());
    QCOMPARE(changed.count(), changes);
    QCOMPARE(reset.count(), resets);
    QCOMPARE(store.rowCount(), rows);
    QCOMPARE(store.recordCount(), rows);
    if (changes > 0) {
        const auto last = changed.last();
        const QModelIndex from = last.at(0).toModelIndex(), to = last.at(1).toModelIndex();
        QCOMPARE(from.row(), changedRow);
        QCOMPARE(to.row(), changedRow);
        QVERIFY(from.column() <= 2 && to.column() >= 2);
    }
}

void TestListViews::viewsNeverSeeUnannouncedRows() {
    // Views attached to a shrinking and a growing store ask rowCount() at
    // the start of the reset: they must still get the count they knew.
    auto db = fixtureDatabase();
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    view.resize(600, 300);
    view.show();
    RefillChannelStore(*view.store(), *db);
    QCOMPARE(view.proxy()->rowCount(), 4);

    std::vector<int> before, after;
    connect(view.store(), &QAbstractItemModel::modelAboutToBeReset, &view,
            [&] { before.push_back(view.store()->rowCount()); });
    connect(view.store(), &QAbstractItemModel::modelReset, &view,
            [&] { after.push_back(view.store()->rowCount()); });
    view.store()->beginUpdate();
    view.store()->setRecordCount(1);
    QCOMPARE(view.store()->rowCount(), 4);
    const QModelIndex pastTheRecords = view.store()->index(3, ChannelColumn::Name);
    QVERIFY(!view.store()->data(pastTheRecords, Qt::DisplayRole).isValid());
    QCoreApplication::processEvents(); // a paint now must not read past the records
    view.store()->endUpdate();
    db->ChannelCount = 3;
    RefillChannelStore(*view.store(), *db);
    QCOMPARE(before, (std::vector<int>{4, 1}));
    QCOMPARE(after, (std::vector<int>{1, 3}));
    QCOMPARE(view.proxy()->rowCount(), 3);
}

void TestListViews::storeRolesAndHeader() {
    auto db = fixtureDatabase();
    db->LnbList[0].Lo1Freq = 9750;
    RowStore store(ListViews::lnbColumns());
    RefillLnbStore(store, *db);
    const QModelIndex lo1 = store.index(0, LnbColumn::Lo1Freq);
    QCOMPARE(store.data(lo1, Qt::DisplayRole).toString(), QStringLiteral("9750 MHz"));
    QCOMPARE(store.data(lo1, Qt::EditRole), QVariant(9750));
    QCOMPARE(store.data(lo1, Qt::UserRole), QVariant(9750));
    QCOMPARE(store.data(lo1, Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(store.data(store.index(0, LnbColumn::LnbType), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignHCenter | Qt::AlignVCenter));
    QVERIFY(!(store.flags(lo1) & Qt::ItemIsEditable));
    QVERIFY(store.flags(lo1) & Qt::ItemIsSelectable);

    store.setDisplayFormat(LnbColumn::Lo1Freq, QStringLiteral("0 МГц"));
    QCOMPARE(store.displayText(0, LnbColumn::Lo1Freq), QStringLiteral("9750 МГц"));

    QCOMPARE(store.headerData(LnbColumn::Name, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("LNB Name"));
    QSignalSpy header(&store, &QAbstractItemModel::headerDataChanged);
    store.setColumnCaption(LnbColumn::Name, QStringLiteral("LNB-Name"));
    QCOMPARE(store.headerData(LnbColumn::Name, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("LNB-Name"));
    QCOMPARE(header.count(), 1);

    auto font = [&](int c) {
        return store.headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
    };
    auto brush = [&](int c, int role) {
        return store.headerData(c, Qt::Horizontal, role).value<QBrush>().color();
    };
    const int name = LnbColumn::Name;
    QCOMPARE(font(name).family(), QStringLiteral("Calibri"));
    QCOMPARE(font(name).pixelSize(), 13);
    QVERIFY(!font(name).bold());
    QCOMPARE(brush(name, Qt::BackgroundRole), QColor(255, 128, 0));
    QCOMPARE(brush(name, Qt::ForegroundRole), QColor(0, 64, 128));
    store.setColumnHighlighted(name, true);
    QCOMPARE(header.count(), 2);
    QVERIFY(store.isColumnHighlighted(name));
    QVERIFY(font(name).bold());
    QVERIFY(!font(LnbColumn::LnbType).bold());
    QCOMPARE(brush(name, Qt::BackgroundRole), QColor(255, 128, 0)); // orange kept
    store.setColumnHighlighted(name, false);
    QVERIFY(!font(name).bold());
    QVERIFY(!store.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid()); // no row numbers
}

void TestListViews::sorting_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("clicks"); // on the header: ascending, descending, unsorted
    QTest::addColumn<std::vector<int>>("expected");
    // SIDs 20, 100, 3, 20 ; video PIDs the same numbers ; names below ;
    // transponders 11778-V-27500, 3700-H-29700, 11778-V-27500, 3700-H-29700.
    QTest::newRow("SID as numbers") << "cxGTV_ChannelColumn5" << 1 << std::vector<int>{2, 0, 3, 1};
    QTest::newRow("SID as numbers, descending")
        << "cxGTV_ChannelColumn5" << 2 << std::vector<int>{1, 0, 3, 2};
    QTest::newRow("Video PID as numbers") << "cxGridColumn12" << 1 << std::vector<int>{2, 0, 3, 1};
    QTest::newRow("Video PID descending") << "cxGridColumn12" << 2 << std::vector<int>{1, 0, 3, 2};
    QTest::newRow("names without regard to case")
        << "cxGridColumn11" << 1 << std::vector<int>{3, 1, 2, 0};
    QTest::newRow("No as numbers, descending")
        << "cxGridColumn9" << 2 << std::vector<int>{3, 2, 1, 0};
    QTest::newRow("TP by its frequency") << "cxGridColumn10" << 1 << std::vector<int>{1, 3, 0, 2};
    QTest::newRow("third click on SID: record order")
        << "cxGTV_ChannelColumn5" << 3 << std::vector<int>{0, 1, 2, 3};
    QTest::newRow("third click on names: record order")
        << "cxGridColumn11" << 3 << std::vector<int>{0, 1, 2, 3};
}

void TestListViews::sorting() {
    QFETCH(QString, column);
    QFETCH(int, clicks);
    QFETCH(std::vector<int>, expected);
    auto db = fixtureDatabase();
    const int sids[] = {20, 100, 3, 20};
    const char* names[] = {"delta", "Bravo", "charlie", "alpha"};
    for (int i = 0; i < 4; ++i) {
        db->ChannelList[size_t(i)].Sid = uint16_t(sids[i]);
        db->ChannelList[size_t(i)].VideoPid = uint16_t(sids[i]);
        PackName(QString::fromLatin1(names[i]), db->ChannelList[size_t(i)].Name);
    }
    db->TpList[1].Frequency = 3700; // before 11778 as a number, after it as a text
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    RefillChannelStore(*view.store(), *db);
    QCOMPARE(displayOrder(view), (std::vector<int>{0, 1, 2, 3})); // unsorted at start
    const int c = view.store()->columnIndex(column);
    // A click on the header sorts ascending first, a second click
    // descending, a third gives the record order back.
    view.resize(800, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QHeaderView* header = view.horizontalHeader();
    const QPoint onCaption(header->sectionViewportPosition(c) + header->sectionSize(c) / 2,
                           header->height() / 2);
    QSignalSpy sortChanges(&view, &GridView::sortChanged);
    for (int k = 0; k < clicks; ++k)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onCaption);
    QCOMPARE(sortChanges.count(), clicks);
    if (clicks == 3) {
        QCOMPARE(header->sortIndicatorSection(), -1);
        QVERIFY(!view.isSorted());
    } else {
        QCOMPARE(header->sortIndicatorSection(), c);
        QCOMPARE(int(header->sortIndicatorOrder()),
                 int(clicks == 1 ? Qt::AscendingOrder : Qt::DescendingOrder));
    }
    QCOMPARE(displayOrder(view), expected);
}

void TestListViews::portsSortInTheirListsOrder() {
    auto db = fixtureDatabase();
    // Motor ports 10 and 2, DiSEqC 1.0 port B, tone burst A; as texts PORT
    // 10 would come before PORT 2.
    const struct { uint8_t type, port; } ports[] = {{4, 9}, {4, 1}, {2, 1}, {1, 0}};
    db->SatCount = 4;
    for (int i = 0; i < 4; ++i) {
        db->SatList[size_t(i)].DiseqcType = ports[i].type;
        db->SatList[size_t(i)].DiseqcPort = ports[i].port;
    }
    GridView view(QStringLiteral("cxGTV_SAT"), ListViews::satColumns(), true);
    RefillSatStore(*view.store(), *db);
    QCOMPARE(cellText(*view.store(), 0, "cxGTV_SATColumn1"), QStringLiteral("PORT 10"));
    view.sortByColumn(view.store()->columnIndex("cxGTV_SATColumn1"), Qt::AscendingOrder);
    QCOMPARE(displayOrder(view), (std::vector<int>{3, 2, 1, 0}));
}

void TestListViews::sortedFocusIsTheRecord() {
    auto db = fixtureDatabase();
    const int pids[] = {300, 100, 400, 200};
    for (int i = 0; i < 4; ++i)
        db->ChannelList[size_t(i)].VideoPid = uint16_t(pids[i]);
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    RefillChannelStore(*view.store(), *db);
    QCOMPARE(view.focusedRecordIndex(), -1);
    view.sortByColumn(view.store()->columnIndex("cxGridColumn12"), Qt::AscendingOrder);

    view.focusDisplayRow(0);
    QCOMPARE(view.focusedDisplayRow(), 0);
    QCOMPARE(view.focusedRecordIndex(), 1); // PID 100, not record 0
    view.focusDisplayRow(99);               // clamped
    QCOMPARE(view.focusedRecordIndex(), 2);
    view.focusRecord(3);
    QCOMPARE(view.focusedDisplayRow(), 1);
    QCOMPARE(view.focusedRecordIndex(), 3);
    QCOMPARE(view.selectedRecordIndexes(), std::vector<int>{3});
    view.focusRecord(17); // no such record: nothing changes
    QCOMPARE(view.focusedRecordIndex(), 3);
    // Sorting again keeps the focus on the record.
    view.sortByColumn(view.store()->columnIndex("cxGridColumn12"), Qt::DescendingOrder);
    QCOMPARE(view.focusedRecordIndex(), 3);
    QCOMPARE(view.focusedDisplayRow(), 2);
}

void TestListViews::sortedSelectionInSelectionOrder() {
    auto db = fixtureDatabase();
    db->ChannelCount = 6;
    const int pids[] = {50, 10, 60, 20, 40, 30};
    for (int i = 0; i < 6; ++i)
        db->ChannelList[size_t(i)].VideoPid = uint16_t(pids[i]);
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    view.resize(800, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    RefillChannelStore(*view.store(), *db);
    view.sortByColumn(view.store()->columnIndex("cxGridColumn12"), Qt::AscendingOrder);
    // Display order by PID: records 1, 3, 5, 4, 0, 2.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(view, 4, 3));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(view, 1, 3));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(view, 5, 3));
    QCOMPARE(view.selectedRecordIndexes(), (std::vector<int>{0, 3, 2}));
    QCOMPARE(view.focusedRecordIndex(), 2);
    // Deselecting one keeps the others in their order.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(view, 1, 3));
    QCOMPARE(view.selectedRecordIndexes(), (std::vector<int>{0, 2}));
    // A shift range adds its rows.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(view, 0, 3));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(view, 2, 3));
    auto range = view.selectedRecordIndexes();
    std::sort(range.begin(), range.end());
    QCOMPARE(range, (std::vector<int>{1, 3, 5}));
    view.clearRecordSelection();
    QVERIFY(view.selectedRecordIndexes().empty());

    // The other grids select one row only.
    GridView sat(QStringLiteral("cxGTV_SAT"), ListViews::satColumns(), false);
    QCOMPARE(sat.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(sat.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(sat.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!view.horizontalHeader()->sectionsMovable());
}

void TestListViews::rowRefreshOnSortedView_data() {
    QTest::addColumn<QString>("column");
    QTest::newRow("Video PID, a number column") << "cxGridColumn12";
    QTest::newRow("SID, a text column sorted by number") << "cxGTV_ChannelColumn5";
}

void TestListViews::rowRefreshOnSortedView() {
    QFETCH(QString, column);
    auto db = fixtureDatabase();
    const int pids[] = {10, 20, 30, 40};
    for (int i = 0; i < 4; ++i) {
        db->ChannelList[size_t(i)].VideoPid = uint16_t(pids[i]);
        db->ChannelList[size_t(i)].Sid = uint16_t(pids[i]);
    }
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    RefillChannelStore(*view.store(), *db);
    view.sortByColumn(view.store()->columnIndex(column), Qt::AscendingOrder);
    view.focusRecord(0);
    QSignalSpy reset(view.proxy(), &QAbstractItemModel::modelReset);

    // 100: last as a number, first as a text.
    db->ChannelList[0].VideoPid = 100;
    db->ChannelList[0].Sid = 100;
    view.store()->beginUpdate();
    FillChannelRow(*view.store(), *db, 0);
    view.store()->endUpdate();
    QCOMPARE(reset.count(), 0);
    QCOMPARE(displayOrder(view), (std::vector<int>{1, 2, 3, 0}));
    QCOMPARE(view.focusedRecordIndex(), 0);
    QCOMPARE(view.focusedDisplayRow(), 3);

    // Written outside a bracket, cell by cell, the row moves as well.
    db->ChannelList[0].VideoPid = 15;
    db->ChannelList[0].Sid = 15;
    FillChannelRow(*view.store(), *db, 0);
    QCOMPARE(displayOrder(view), (std::vector<int>{0, 1, 2, 3}));
    QCOMPARE(view.focusedDisplayRow(), 0);
}

void TestListViews::resetKeepsFocusedPosition() {
    auto db = fixtureDatabase();
    db->ChannelCount = 5;
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    RefillChannelStore(*view.store(), *db);
    view.focusDisplayRow(3);
    RefillChannelStore(*view.store(), *db);
    QCOMPARE(view.focusedDisplayRow(), 3);
    db->ChannelCount = 2;
    RefillChannelStore(*view.store(), *db);
    QCOMPARE(view.focusedDisplayRow(), 1); // clamped to the last row
    QCOMPARE(view.selectedRecordIndexes(), std::vector<int>{1});
    db->ChannelCount = 0;
    RefillChannelStore(*view.store(), *db);
    QCOMPARE(view.focusedRecordIndex(), -1);
    // A grid that had no focus gets none.
    GridView fresh(QStringLiteral("cxGTV_TP"), ListViews::tpColumns(), false);
    RefillTpStore(*fresh.store(), *fixtureDatabase());
    QCOMPARE(fresh.focusedRecordIndex(), -1);
}

void TestListViews::incrementalSearch_data() {
    QTest::addColumn<int>("sortOrder"); // -1 unsorted
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("expected"); // focused record, -1 none
    // Names: 0 Alpha, 1 Beta, 2 Bravo, 3 Charlie, 4 bravo two
    QTest::newRow("first letter") << -1 << "b" << 1;
    QTest::newRow("accumulated") << -1 << "br" << 2;
    QTest::newRow("without regard to case") << -1 << "CH" << 3;
    QTest::newRow("beginning only") << -1 << "e" << -1;
    QTest::newRow("a key that finds nothing is dropped") << -1 << "brx" << 2;
    QTest::newRow("blank inside the text") << -1 << "bravo " << 4;
    QTest::newRow("display order") << int(Qt::DescendingOrder) << "b" << 4;
}

void TestListViews::incrementalSearch() {
    QFETCH(int, sortOrder);
    QFETCH(QString, keys);
    QFETCH(int, expected);
    auto db = fixtureDatabase();
    db->ChannelCount = 5;
    PackName(QStringLiteral("bravo two"), db->ChannelList[4].Name);
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    view.setIncrementalSearchColumn(ChannelColumn::Name);
    RefillChannelStore(*view.store(), *db);
    if (sortOrder >= 0)
        view.sortByColumn(ChannelColumn::Name, Qt::SortOrder(sortOrder));
    QTest::keyClicks(&view, keys);
    QCOMPARE(view.focusedRecordIndex(), expected);
    if (expected >= 0)
        QCOMPARE(view.selectedRecordIndexes(), std::vector<int>{expected});
}

void TestListViews::searchEndsWhenFocusMoves() {
    auto db = fixtureDatabase();
    db->ChannelCount = 5;
    PackName(QStringLiteral("bravo two"), db->ChannelList[4].Name);
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    view.setIncrementalSearchColumn(ChannelColumn::Name);
    RefillChannelStore(*view.store(), *db);
    QTest::keyClicks(&view, "b");
    QCOMPARE(view.focusedRecordIndex(), 1);
    view.focusDisplayRow(3);
    QTest::keyClicks(&view, "r"); // a new search: no name starts with r
    QCOMPARE(view.focusedRecordIndex(), 3);
    QTest::keyClicks(&view, "a");
    QCOMPARE(view.focusedRecordIndex(), 0);
}

void TestListViews::doubleClick() {
    auto db = fixtureDatabase();
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    view.resize(800, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    RefillChannelStore(*view.store(), *db);
    view.sortByColumn(ChannelColumn::Name, Qt::DescendingOrder); // Charlie, Bravo, Beta, Alpha
    QSignalSpy clicked(&view, &GridView::cellDoubleClicked);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {},
                       cellCentre(view, 1, ChannelColumn::VideoPid));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 2);
    QCOMPARE(view.focusedRecordIndex(), 2);
    // Below the last row there is no cell.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {},
                       QPoint(100, view.viewport()->height() - 5));
    QCOMPARE(clicked.count(), 1);
}

void TestListViews::emptyText() {
    auto inkIn = [](const QImage& image, const QRect& area) {
        const QRgb background = image.pixel(area.topLeft());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    };
    GridView sat(QStringLiteral("cxGTV_SAT"), ListViews::satColumns(), false);
    GridView channel(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    channel.setEmptyText(QStringLiteral("  "));
    QCOMPARE(sat.emptyText(), QStringLiteral("<No data to display>"));
    for (GridView* v : {&sat, &channel}) {
        v->resize(600, 200);
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v));
    }
    const QRect top(0, 0, 600 - 40, 40);
    QVERIFY(inkIn(sat.viewport()->grab().toImage(), top.intersected(sat.viewport()->rect())));
    QVERIFY(
        !inkIn(channel.viewport()->grab().toImage(), top.intersected(channel.viewport()->rect())));
    // With rows the text goes away: the area below the rows stays blank.
    RefillSatStore(*sat.store(), *fixtureDatabase());
    const QImage filled = sat.viewport()->grab().toImage();
    const int below = sat.rowViewportPosition(1) + sat.rowHeight(1) + 2;
    QVERIFY(!inkIn(filled, QRect(0, below, filled.width(), filled.height() - below)));
}

void TestListViews::rowColoursAndGridLines() {
    GridView view(QStringLiteral("cxGTV_SAT"), ListViews::satColumns(), false);
    view.resize(700, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto db = fixtureDatabase();
    db->SatCount = 3;
    RefillSatStore(*view.store(), *db);
    // Colours follow display rows, not records.
    view.sortByColumn(SatColumn::No, Qt::DescendingOrder);
    view.focusDisplayRow(2);
    QCOMPARE(view.font().family(), QStringLiteral("Calibri"));
    QCOMPARE(view.font().pixelSize(), 13);
    QVERIFY(view.verticalHeader()->width() <= 16); // the row indicator

    const QImage image = view.viewport()->grab().toImage();
    // A cell's top-left corner inside the cell padding, clear of text.
    auto colourAt = [&](int row) {
        return QColor(image.pixel(view.columnViewportPosition(SatColumn::Name) + 1,
                                  view.rowViewportPosition(row) + 1));
    };
    QCOMPARE(colourAt(0), QColor(233, 241, 254));
    QCOMPARE(colourAt(1), QColor(255, 255, 255));
    QCOMPARE(colourAt(2), QColor(255, 128, 64));
    const int lineX =
        view.columnViewportPosition(SatColumn::No) + view.columnWidth(SatColumn::No) - 1;
    QCOMPARE(QColor(image.pixel(lineX, view.rowViewportPosition(0) + 2)), QColor(218, 218, 218));
    // No horizontal lines between rows.
    QCOMPARE(QColor(image.pixel(view.columnViewportPosition(SatColumn::Name) + 2,
                                view.rowViewportPosition(1) - 1)),
             QColor(233, 241, 254));
    QVERIFY(!view.showGrid());
}

void TestListViews::columnsFillTheWidth() {
    auto db = fixtureDatabase();
    PackName(QStringLiteral("A much longer ch"), db->ChannelList[1].Name);
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    view.resize(900, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(columnWidthSum(view), view.viewport()->width()); // before any fit too
    RefillChannelStore(*view.store(), *db);
    view.bestFitColumns();
    QCoreApplication::processEvents();
    QCOMPARE(columnWidthSum(view), view.viewport()->width());
    const int name = view.store()->columnIndex("cxGridColumn11");
    const int scrambled = view.store()->columnIndex("cxGTV_ChannelColumn6");
    const int codec = view.store()->columnIndex("cxGTV_ChannelColumn2");
    QVERIFY(view.columnWidth(name) > view.columnWidth(scrambled));
    // The caption counts as content: "Video Codec" over "MPEG2".
    const QFontMetrics fm(
        view.store()->headerData(codec, Qt::Horizontal, Qt::FontRole).value<QFont>());
    QVERIFY(view.columnWidth(codec) >= fm.horizontalAdvance(QStringLiteral("Video Codec")));
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);

    // A later refill without a best fit (what the editors do) keeps them.
    const int nameWidth = view.columnWidth(name);
    db->ChannelCount = 3;
    RefillChannelStore(*view.store(), *db);
    QCoreApplication::processEvents();
    QCOMPARE(view.columnWidth(name), nameWidth);
    QCOMPARE(columnWidthSum(view), view.viewport()->width());
    // Enough rows for a vertical scroll bar: the narrower viewport is filled.
    const int wide = view.viewport()->width();
    db->ChannelCount = 60;
    RefillChannelStore(*view.store(), *db);
    QCoreApplication::processEvents();
    QTRY_VERIFY(view.verticalScrollBar()->isVisible());
    QVERIFY(view.viewport()->width() < wide);
    QTRY_COMPARE(columnWidthSum(view), view.viewport()->width());
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);

    // Wider window: the same proportions, still no gap and no scrolling.
    const double ratio = double(view.columnWidth(name)) / view.columnWidth(scrambled);
    view.resize(1400, 300);
    QCoreApplication::processEvents();
    QCOMPARE(columnWidthSum(view), view.viewport()->width());
    QVERIFY(qAbs(double(view.columnWidth(name)) / view.columnWidth(scrambled) - ratio) < 0.1);

    // Dragging a column edge: the columns to its right make room.
    QHeaderView* header = view.horizontalHeader();
    header->resizeSection(name, header->sectionSize(name) + 60);
    QCoreApplication::processEvents();
    QCOMPARE(columnWidthSum(view), view.viewport()->width());

    // Too narrow for the minimum widths: scroll instead of squeezing.
    view.resize(150, 300);
    QCoreApplication::processEvents();
    QVERIFY(columnWidthSum(view) > view.viewport()->width());
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);
}

void TestListViews::bestFitFindsTheWidestName() {
    // Many long names of narrow letters, one shorter name of wide ones: a
    // fit that measured only the longest texts would cut the wide one.
    auto db = fixtureDatabase();
    db->ChannelCount = 100;
    for (int i = 0; i < 100; ++i) {
        db->ChannelList[size_t(i)].TpIndex = 0;
        PackName(QStringLiteral("iiiiiiiiiiiii%1").arg(i % 10), db->ChannelList[size_t(i)].Name);
    }
    const QString wide = QStringLiteral("WWWWWWWWWW");
    PackName(wide, db->ChannelList[77].Name);
    GridView view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    RefillChannelStore(*view.store(), *db);
    view.bestFitColumns();
    QCoreApplication::processEvents();
    const QRect cell(0, 0, view.columnWidth(ChannelColumn::Name), view.rowHeight(0));
    QVERIFY(!GridDelegate::isCut(QFontMetrics(view.font()), wide, cell));
    // Narrow as the window is, the grid scrolls rather than cut it.
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);
}

QTEST_MAIN(TestListViews)
#include "tst_listviews.moc"
