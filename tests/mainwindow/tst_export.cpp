// Export to Excel through the main window, with the written files read back
// by readers written by others (xlrd and Spreadsheet::ParseExcel): the
// offered and the written names, and that the sheet holds what the grid
// shows (visible columns, filter, sort order, display texts, all rows).

#include "database/codetables.h"
#include "database/dbfile.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "mainwindow/exportexcel.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "platform/filefaults.h"
#include "sampledata/sampledata.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/xlsreadback.h"
#include "widgets/grid/columnfilters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

using Grid = QList<QStringList>;

enum Reader { Xlrd, ParseExcel };

using ReadBack = XlsReadBack;

bool readBack(Reader reader, const QString& path, ReadBack& out, QString& error) {
    return ReadXlsBack(reader == Xlrd ? XlsReader::Xlrd : XlsReader::ParseExcel, path, out, error);
}

// What the user sees in the grid, taken from the view's model: the visible
// columns' captions, then every displayed row's display texts.
Grid shownGrid(const GridView& view) {
    const QAbstractItemModel* model = view.model();
    QList<int> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!view.isColumnHidden(c))
            columns.append(c);
    }
    Grid grid;
    QStringList header;
    for (int c : columns)
        header.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    grid.append(header);
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c : columns)
            row.append(model->index(r, c).data(Qt::DisplayRole).toString());
        grid.append(row);
    }
    return grid;
}

// Empty when equal, else where the first difference lies. Readers may drop
// trailing empty cells.
QString difference(const Grid& actual, const Grid& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("%1 rows, expected %2").arg(actual.size()).arg(expected.size());
    for (qsizetype r = 0; r < expected.size(); ++r) {
        QStringList row = actual[r];
        while (row.size() < expected[r].size())
            row.append(QString());
        if (row.size() != expected[r].size())
            return QStringLiteral("row %1: %2 cells, expected %3")
                .arg(r)
                .arg(row.size())
                .arg(expected[r].size());
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (row[c] != expected[r][c])
                return QStringLiteral("cell %1,%2: \"%3\", expected \"%4\"")
                    .arg(r)
                    .arg(c)
                    .arg(row[c], expected[r][c]);
        }
    }
    return {};
}

bool contains(const Grid& grid, const QString& text) {
    return std::any_of(grid.begin(), grid.end(),
                       [&](const QStringList& row) { return row.contains(text); });
}

// First row (from 1) out of the order the grid sorts in, -1 when none:
// numbers as numbers, texts without regard to case.
// A text column with sort keys holds numbers here (the SID).
qsizetype disorder(const Grid& rows, int column, const GridColumn& sortedBy, Qt::SortOrder order) {
    const bool numbers = sortedBy.type == ColumnType::Number || sortedBy.sortsByKey;
    auto before = [&](const QStringList& a, const QStringList& b) {
        if (numbers)
            return a[column].toInt() < b[column].toInt();
        return QString::compare(a[column], b[column], Qt::CaseInsensitive) < 0;
    };
    for (qsizetype r = 1; r < rows.size(); ++r) {
        if (order == Qt::AscendingOrder ? before(rows[r], rows[r - 1])
                                        : before(rows[r - 1], rows[r]))
            return r;
    }
    return -1;
}

GridView* gridOfPage(MainWindow& w, int page) {
    GridView* grids[] = {grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP"), grid(w, "cxGTV_SAT"),
                         grid(w, "cxGTV_LNB")};
    return grids[page];
}

// Runs the command with the dialog answering `answer` (empty: cancel).
void exportAs(ProgramFixture& f, const QString& answer) {
    f.prompts.fileNames.enqueue(answer);
    action(f.main(), "aExportExcel")->trigger();
}

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageConstants::resetToDefaults(); }
    void cleanup() {
        ExportExcelToday = [] { return QDate::currentDate(); };
    }

    void offeredName_data();
    void offeredName();
    void offeredNameIsBareEveryTime();
    void cancelWritesNothing();
    void writtenName_data();
    void writtenName();
    void replacedWithoutQuestion();
    void samplePages_data();
    void samplePages();
    void emptyGridWritesTheHeader();
    void fullChannelList_data();
    void fullChannelList();
    void sortedGrid_data();
    void sortedGrid();
    void filteredAndSortedGrid_data();
    void filteredAndSortedGrid();
    void selectionDoesNotLimit();
    void visibleColumnsAndCurrentCaptions();
    void captionsOfTheChosenLanguage();
    void writeFailures_data();
    void writeFailures();
};

// ------------------------------------------------------------------ names

void TestExport::offeredName_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("expected");
    QTest::newRow("channels") << QDate(2018, 2, 19) << 0 << "2018_02_19_Dishpoint_Channels.xls";
    QTest::newRow("TPs") << QDate(2020, 12, 31) << 1 << "2020_12_31_Dishpoint_TPs.xls";
    QTest::newRow("satellites") << QDate(2021, 10, 1) << 2 << "2021_10_01_Dishpoint_Satellites.xls";
    QTest::newRow("LNBs") << QDate(2019, 1, 5) << 3 << "2019_01_05_Dishpoint_LNBs.xls";
    // The +10000 rule keeps the last four digits of a year.
    QTest::newRow("year below 1000")
        << QDate(987, 6, 7) << 0 << "0987_06_07_Dishpoint_Channels.xls";
    QTest::newRow("year above 9999") << QDate(12345, 3, 4) << 3 << "2345_03_04_Dishpoint_LNBs.xls";
}

void TestExport::offeredName() {
    QFETCH(QDate, date);
    QFETCH(int, page);
    QFETCH(QString, expected);
    ExportExcelToday = [date] { return date; };
    ProgramFixture f;
    f.start();
    MainWindow& w = f.main();
    pages(w)->setCurrentIndex(page);
    exportAs(f, QString());

    QCOMPARE(f.prompts.kinds(), QStringList{"save"});
    const ScriptedPrompts::Asked& asked = f.prompts.asked.constFirst();
    QCOMPARE(asked.offered, expected);
    QCOMPARE(asked.dialogSpec.title, QStringLiteral("Export to Excel"));
    QCOMPARE(asked.dialogSpec.filterDescription, QStringLiteral("Excel Files"));
    QCOMPARE(asked.dialogSpec.pattern, QStringLiteral("*.xls"));
    QCOMPARE(asked.dialogSpec.defaultSuffix, QStringLiteral("xls"));
    QVERIFY(asked.dialogSpec.confirmOverwrite);
    QCOMPARE(ExportFileName(date, page), expected);
}

void TestExport::offeredNameIsBareEveryTime() {
    ExportExcelToday = [] { return QDate(2018, 2, 19); };
    ProgramFixture f;
    f.start();
    MainWindow& w = f.main();
    exportAs(f, f.path("first.xls"));
    QVERIFY(QFile::exists(f.path("first.xls")));
    // The next day on another page: the name is built afresh, with no folder.
    ExportExcelToday = [] { return QDate(2018, 2, 20); };
    pages(w)->setCurrentIndex(2);
    exportAs(f, QString());
    QCOMPARE(f.prompts.kinds(), (QStringList{"save", "save"}));
    QCOMPARE(f.prompts.asked.at(1).offered, QStringLiteral("2018_02_20_Dishpoint_Satellites.xls"));
    QCOMPARE(ExportFileName(QDate(2018, 2, 20), 4), QString()); // no such page
}

void TestExport::cancelWritesNothing() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    const QStringList before = folderEntries(f.folder());
    const QByteArray tables = SerializeDB5(w.db());
    exportAs(f, QString());
    QCOMPARE(f.prompts.kinds(), QStringList{"save"});
    QCOMPARE(folderEntries(f.folder()), before);
    QCOMPARE(SerializeDB5(w.db()), tables);
    QVERIFY(!w.isModified());
}

void TestExport::writtenName_data() {
    QTest::addColumn<QString>("typed"); // inside the program folder
    QTest::addColumn<QString>("written");
    QTest::newRow("other extension") << "report.txt"
                                     << "report.xls";
    QTest::newRow("no extension") << "report"
                                  << "report.xls";
    QTest::newRow("xls kept") << "report.xls"
                              << "report.xls";
    QTest::newRow("last extension only") << "archive.tar.gz"
                                         << "archive.tar.xls";
    QTest::newRow("trailing dot") << "report."
                                  << "report.xls";
    QTest::newRow("dot in the folder") << "my.folder/report"
                                       << "my.folder/report.xls";
    QTest::newRow("dot in folder and name") << "my.folder/report.csv"
                                            << "my.folder/report.xls";
    QTest::newRow("xls in capitals kept") << "REPORT.XLS"
                                          << "REPORT.XLS";
}

void TestExport::writtenName() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    ProgramFixture f;
    QVERIFY(QDir(f.folder()).mkdir(QStringLiteral("my.folder")));
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    pages(w)->setCurrentIndex(3);
    QCOMPARE(XlsFileName(f.path(typed)), f.path(written));

    const QStringList before = folderEntries(f.folder());
    exportAs(f, f.path(typed));
    QCOMPARE(f.prompts.kinds(), QStringList{"save"});
    QVERIFY2(QFile::exists(f.path(written)), qPrintable(written));
    if (typed != written)
        QVERIFY(!QFile::exists(f.path(typed)));
    // Nothing else appeared beside it (no temporary file left).
    const QString sub = QFileInfo(f.path(written)).absolutePath();
    QStringList expected = folderEntries(sub);
    expected.removeOne(QFileInfo(written).fileName());
    QCOMPARE(expected, sub == f.folder() ? before : QStringList());

    ReadBack back;
    QString error;
    QVERIFY2(readBack(Xlrd, f.path(written), back, error), qPrintable(error));
    QCOMPARE(difference(back.cells, shownGrid(*grid(w, "cxGTV_LNB"))), QString());
}

void TestExport::replacedWithoutQuestion() {
    // The dialog asked about report.txt, if at all; report.xls is replaced.
    ProgramFixture f;
    f.startWith(*MakeDemoDatabase());
    f.writeFile(QStringLiteral("report.xls"), "an older file");
    exportAs(f, f.path("report.txt"));
    QCOMPARE(f.prompts.kinds(), QStringList{"save"});
    QVERIFY(!QFile::exists(f.path("report.txt")));
    ReadBack back;
    QString error;
    QVERIFY2(readBack(ParseExcel, f.path("report.xls"), back, error), qPrintable(error));
    QCOMPARE(difference(back.cells, shownGrid(*grid(f.main(), "cxGTV_Channel"))), QString());
}

// --------------------------------------------------------------- contents

void TestExport::samplePages_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("texts"); // cells the page must show
    const QString orbit = OrbitText(0x8000 | 192);
    const struct {
        const char* name;
        int page;
        const char* sheet;
        QStringList texts;
    } pages[] = {
        {"channels", 0, "Channel List", {"TV", "FTA", "Astra 1KR/1L"}},
        {"TPs", 1, "TP List", {"Astra 1KR/1L"}},
        {"satellites", 2, "Satellite List", {orbit, "UNIVERSAL"}},
        {"LNBs", 3, "LNB List", {"9750 MHz", "11700 MHz", "0 MHz", "YES", "NO", "MDU"}},
    };
    for (const auto& p : pages) {
        for (Reader reader : {Xlrd, ParseExcel}) {
            QTest::addRow("%s, %s", p.name, reader == Xlrd ? "xlrd" : "ParseExcel")
                << p.page << int(reader) << QString::fromLatin1(p.sheet) << p.texts;
        }
    }
}

void TestExport::samplePages() {
    QFETCH(int, page);
    QFETCH(int, reader);
    QFETCH(QString, sheet);
    QFETCH(QStringList, texts);
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    MarkModified(w.document()); // the export neither clears nor sets it
    const QByteArray tables = SerializeDB5(w.db());
    pages(w)->setCurrentIndex(page);
    GridView* grid = gridOfPage(w, page);
    const int focused = grid->focusedRecordIndex();
    exportAs(f, f.path("sheet.xls"));
    QCOMPARE(f.prompts.kinds(), QStringList{"save"});
    QVERIFY(w.isModified());
    QCOMPARE(SerializeDB5(w.db()), tables);
    QCOMPARE(grid->focusedRecordIndex(), focused);

    ReadBack back;
    QString error;
    QVERIFY2(readBack(Reader(reader), f.path("sheet.xls"), back, error), qPrintable(error));
    QCOMPARE(back.sheetName, sheet);
    const Grid shown = shownGrid(*grid);
    QVERIFY(shown.size() > 5);
    QCOMPARE(shown.constFirst().size(), grid->store()->columnCountTotal());
    QCOMPARE(difference(back.cells, shown), QString());
    for (const QString& text : texts)
        QVERIFY2(contains(back.cells, text), qPrintable(text));

    // Every column wide enough for its longest text, none far wider.
    if (reader == Xlrd) {
        QCOMPARE(back.widths.size(), shown.constFirst().size());
        for (qsizetype c = 0; c < back.widths.size(); ++c) {
            qsizetype longest = 0;
            for (const QStringList& row : shown)
                longest = std::max(longest, row[c].size());
            QVERIFY2(back.widths[c] >= 256 * longest && back.widths[c] <= 256 * (longest + 6),
                     qPrintable(QStringLiteral("column %1: width %2 for %3 characters")
                                    .arg(c)
                                    .arg(back.widths[c])
                                    .arg(longest)));
        }
    }
}

void TestExport::emptyGridWritesTheHeader() {
    ProgramFixture f;
    f.start();
    MainWindow& w = f.main();
    for (int page = 0; page < 4; ++page) {
        pages(w)->setCurrentIndex(page);
        const QString path = f.path(QStringLiteral("empty%1.xls").arg(page));
        exportAs(f, path);
        ReadBack back;
        QString error;
        QVERIFY2(readBack(Xlrd, path, back, error), qPrintable(error));
        QCOMPARE(back.cells.size(), 1);
        QCOMPARE(difference(back.cells, shownGrid(*gridOfPage(w, page))), QString());
    }
    QCOMPARE(grid(f.main(), "cxGTV_Channel")->store()->column(ChannelColumn::No).caption,
             QStringLiteral("No"));
    QVERIFY(!f.prompts.kinds().contains("error"));
}

void TestExport::fullChannelList_data() {
    QTest::addColumn<int>("reader");
    QTest::newRow("xlrd") << int(Xlrd);
    QTest::newRow("ParseExcel") << int(ParseExcel);
}

void TestExport::fullChannelList() {
    QFETCH(int, reader);
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeFullDatabase());
    QCOMPARE(grid(w, "cxGTV_Channel")->store()->recordCount(), 10000);
    exportAs(f, f.path("full.xls"));
    ReadBack back;
    QString error;
    QVERIFY2(readBack(Reader(reader), f.path("full.xls"), back, error), qPrintable(error));
    QCOMPARE(back.cells.size(), 10001);
    QCOMPARE(difference(back.cells, shownGrid(*grid(w, "cxGTV_Channel"))), QString());
    QCOMPARE(back.cells.last().constFirst(), QStringLiteral("10000"));
}

void TestExport::sortedGrid_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("order");
    QTest::newRow("Video PID descending, as numbers")
        << "cxGridColumn12" << int(Qt::DescendingOrder);
    QTest::newRow("SID ascending, as numbers") << "cxGTV_ChannelColumn5" << int(Qt::AscendingOrder);
    QTest::newRow("Channel ascending") << "cxGridColumn11" << int(Qt::AscendingOrder);
}

void TestExport::sortedGrid() {
    QFETCH(QString, column);
    QFETCH(int, order);
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    GridView* grid = ::grid(w, "cxGTV_Channel");
    const int c = grid->store()->columnIndex(column);
    grid->sortByColumn(c, Qt::SortOrder(order));
    exportAs(f, f.path("sorted.xls"));
    ReadBack back;
    QString error;
    QVERIFY2(readBack(Xlrd, f.path("sorted.xls"), back, error), qPrintable(error));
    QCOMPARE(difference(back.cells, shownGrid(*grid)), QString());

    // The file's own order, checked from its cells: sorted by the column
    // as the grid sorts it, every record once.
    const Grid rows = back.cells.mid(1);
    QCOMPARE(rows.size(), int(grid->store()->recordCount()));
    QVERIFY(rows.size() > 100);
    QCOMPARE(disorder(rows, c, grid->store()->column(c), Qt::SortOrder(order)), -1);
    QStringList numbers;
    for (const QStringList& row : rows)
        numbers.append(row[0]);
    QVERIFY(numbers != [&] {
        QStringList plain;
        for (int i = 1; i <= rows.size(); ++i)
            plain.append(QString::number(i));
        return plain;
    }());
    std::sort(numbers.begin(), numbers.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    for (qsizetype i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers[i], QString::number(i + 1));
}

void TestExport::filteredAndSortedGrid_data() {
    QTest::addColumn<int>("page");
    // Pairs of column name and text: "x*" keeps the rows starting with x
    // (a "like" condition), any other text the rows showing that value.
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QString>("sortColumn"); // empty: table order
    QTest::addColumn<int>("order");
    QTest::newRow("channels of some satellites, by name")
        << 0 << QStringList{"cxGTV_ChannelColumn4", "Astra 1*"} << "cxGridColumn11"
        << int(Qt::AscendingOrder);
    QTest::newRow("two columns, by SID descending")
        << 0 << QStringList{"cxGTV_ChannelColumn1", "RADIO", "cxGTV_ChannelColumn4", "Astra*"}
        << "cxGTV_ChannelColumn5" << int(Qt::DescendingOrder);
    QTest::newRow("TPs of one satellite, by frequency descending")
        << 1 << QStringList{"cxGridColumn7", "Astra 1KR/1L"} << "cxGridColumn8"
        << int(Qt::DescendingOrder);
    QTest::newRow("no row passes")
        << 0 << QStringList{"cxGridColumn11", "no such channel"} << "" << int(Qt::AscendingOrder);
}

void TestExport::filteredAndSortedGrid() {
    QFETCH(int, page);
    QFETCH(QStringList, conditions);
    QFETCH(QString, sortColumn);
    QFETCH(int, order);
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    pages(w)->setCurrentIndex(page);
    GridView* grid = gridOfPage(w, page);
    const RowStore& store = *grid->store();
    QVERIFY(grid->filters());

    struct Test {
        int column;
        QString text;
        bool prefix;
        bool passes(const QString& cell) const {
            return prefix ? cell.startsWith(text, Qt::CaseInsensitive)
                          : cell.compare(text, Qt::CaseInsensitive) == 0;
        }
    };
    std::vector<Test> tests;
    for (qsizetype i = 0; i + 1 < conditions.size(); i += 2) {
        const int c = store.columnIndex(conditions[i]);
        QVERIFY(c >= 0);
        QString text = conditions[i + 1];
        const bool prefix = text.endsWith(u'*');
        if (prefix) {
            text.chop(1);
            QVERIFY(grid->filters()->setCondition(
                c, ColumnCondition::custom({FilterOperator::Like, text + u'%'})));
        } else {
            QVERIFY(grid->filters()->setCondition(c, ColumnCondition::ofValue(text)));
        }
        tests.push_back({c, text, prefix});
    }
    // The records that pass, by their numbers (column "No").
    QStringList passing;
    for (int r = 0; r < store.recordCount(); ++r) {
        if (std::all_of(tests.begin(), tests.end(),
                        [&](const Test& t) { return t.passes(store.displayText(r, t.column)); }))
            passing.append(QString::number(r + 1));
    }
    if (QByteArray(QTest::currentDataTag()) == "no row passes")
        QVERIFY(passing.isEmpty());
    else
        QVERIFY(passing.size() > 1 && passing.size() < store.recordCount());
    const int sortBy = sortColumn.isEmpty() ? -1 : store.columnIndex(sortColumn);
    if (sortBy >= 0)
        grid->sortByColumn(sortBy, Qt::SortOrder(order));
    QCOMPARE(grid->proxy()->rowCount(), int(passing.size()));

    exportAs(f, f.path("filtered.xls"));
    for (Reader reader : {Xlrd, ParseExcel}) {
        ReadBack back;
        QString error;
        QVERIFY2(readBack(reader, f.path("filtered.xls"), back, error), qPrintable(error));
        QCOMPARE(difference(back.cells, shownGrid(*grid)), QString());
        QCOMPARE(back.cells.size(), passing.size() + 1);
        // Checked from the file's own cells: the rows that pass, each once,
        // in the grid's order.
        const Grid rows = back.cells.mid(1);
        QStringList numbers;
        for (const QStringList& row : rows) {
            for (const Test& t : tests)
                QVERIFY2(t.passes(row[t.column]), qPrintable(row.join(u'|')));
            numbers.append(row[0]);
        }
        if (sortBy >= 0) {
            QCOMPARE(disorder(rows, sortBy, store.column(sortBy), Qt::SortOrder(order)), -1);
            QVERIFY(numbers != passing); // the sort moved rows
        }
        std::sort(numbers.begin(), numbers.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        QCOMPARE(numbers, passing);
    }
}

void TestExport::selectionDoesNotLimit() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    GridView* grid = ::grid(w, "cxGTV_Channel");
    grid->focusRecord(5);
    grid->selectionModel()->select(grid->model()->index(9, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const std::vector<int> selected = grid->selectedRecordIndexes();
    QCOMPARE(selected, (std::vector<int>{5, 9}));
    exportAs(f, f.path("all.xls"));
    ReadBack back;
    QString error;
    QVERIFY2(readBack(Xlrd, f.path("all.xls"), back, error), qPrintable(error));
    QCOMPARE(back.cells.size(), grid->store()->recordCount() + 1);
    QCOMPARE(difference(back.cells, shownGrid(*grid)), QString());
    // The selection and the focus are as they were.
    QCOMPARE(grid->selectedRecordIndexes(), selected);
    QCOMPARE(grid->focusedRecordIndex(), 5);
}

void TestExport::visibleColumnsAndCurrentCaptions() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    // A translation of the page caption, two column captions and the
    // display format; the page caption holds characters a sheet name cannot.
    const QHash<QString, QString> texts = {
        {"cxTabSheet4.Caption", "LNB: Liste [ü/ş]"},
        {"cxGTV_LNB_Descr.Caption", "LNB-Name"},
        {"cxGTV_LNBColumn2.Caption", "LO1-Frequenz"},
        {"cxGTV_LNBColumn2.Properties.DisplayFormat", "0 МГц"},
    };
    languageController(w)->apply(&texts);
    pages(w)->setCurrentIndex(3);
    GridView* grid = ::grid(w, "cxGTV_LNB");
    grid->setColumnHidden(grid->store()->columnIndex("cxGTV_LNBColumn1"), true);
    exportAs(f, f.path("lnb.xls"));
    for (Reader reader : {Xlrd, ParseExcel}) {
        ReadBack back;
        QString error;
        QVERIFY2(readBack(reader, f.path("lnb.xls"), back, error), qPrintable(error));
        QCOMPARE(back.sheetName, QStringLiteral("LNB_ Liste _ü_ş_"));
        QCOMPARE(back.cells.constFirst(),
                 (QStringList{"No", "LNB-Name", "LNB Type", "LO1-Frequenz", "LO2 Freq", "LO3 Freq",
                              "LO4 Freq", "Circular", "Power", "User LNB"}));
        QCOMPARE(back.cells.at(1).at(3), QStringLiteral("9750 МГц"));
        QCOMPARE(back.cells.at(1).at(4), QStringLiteral("10600 MHz"));
        QCOMPARE(difference(back.cells, shownGrid(*grid)), QString());
    }
}

void TestExport::captionsOfTheChosenLanguage() {
    // The German translation the program ships, chosen in the language box.
    ProgramFixture f;
    QFile german(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/German.lng"));
    QVERIFY(german.open(QIODevice::ReadOnly));
    f.writeFile(QStringLiteral("German.lng"), german.readAll());
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    QCOMPARE(languageBox(w)->itemText(1), QStringLiteral("Deutsch"));
    languageBox(w)->setCurrentIndex(1);
    pages(w)->setCurrentIndex(3);
    exportAs(f, f.path("lnb.xls"));
    ReadBack back;
    QString error;
    QVERIFY2(readBack(Xlrd, f.path("lnb.xls"), back, error), qPrintable(error));
    QCOMPARE(back.sheetName, QStringLiteral("LNB-Liste"));
    QCOMPARE(back.cells.constFirst(),
             (QStringList{"Nr.", "LNB-Name", "LNB-Typ", "Umschaltfreq.", "LO1-Freq.", "LO2-Freq.",
                          "LO3-Freq.", "LO4-Freq.", "Zirkular", "Speisung", "Benutzer-LNB"}));
    // The rows were written before the switch: their words stay English,
    // as the grid shows them.
    QCOMPARE(back.cells.at(1).at(8), QStringLiteral("NO"));
    QCOMPARE(difference(back.cells, shownGrid(*grid(w, "cxGTV_LNB"))), QString());
}

void TestExport::writeFailures_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("faultAt"); // empty: the file system alone refuses
    QTest::addColumn<FileFaults::Step>("step");
    QTest::addColumn<int>("error");
    using Step = FileFaults::Step;
    // A folder that cannot be created or written, even by root: its place
    // is taken by a file.
    QTest::newRow("folder is a file") << "plain.txt/report.xls"
                                      << "" << Step::Open << 0;
    // An earlier entry of that name that a file cannot replace.
    QTest::newRow("name taken by a folder") << "taken.xls"
                                            << "" << Step::Open << 0;
    // An earlier export in a folder the user may not write.
    QTest::newRow("read-only folder") << "locked/report.xls"
                                      << "locked" << Step::Open << EACCES;
    // An earlier export that may not be replaced (immutable): the rename
    // over it fails.
    QTest::newRow("earlier file immutable") << "locked/report.xls"
                                            << "locked/report.xls" << Step::Rename << EPERM;
    QTest::newRow("disk full while writing") << "locked/report.xls"
                                             << "locked" << Step::Write << ENOSPC;
    QTest::newRow("disk full at flush") << "locked/report.xls"
                                        << "locked" << Step::Flush << ENOSPC;
}

void TestExport::writeFailures() {
    QFETCH(QString, target);
    QFETCH(QString, faultAt);
    QFETCH(FileFaults::Step, step);
    QFETCH(int, error);
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    f.writeFile(QStringLiteral("plain.txt"), "not a folder");
    QVERIFY(QDir(f.folder()).mkpath(QStringLiteral("taken.xls/inside")));
    QVERIFY(QDir(f.folder()).mkdir(QStringLiteral("locked")));
    const QByteArray earlier = "an earlier export";
    f.writeFile(QStringLiteral("locked/report.xls"), earlier);
    const QString locked = f.path("locked");

    const QStringList before = folderEntries(f.folder());
    const QByteArray tables = SerializeDB5(w.db());
    {
        std::optional<FileFaults::Fault> fault;
        if (!faultAt.isEmpty())
            fault.emplace(f.path(faultAt), step, error);
        exportAs(f, f.path(target));
    }

    QCOMPARE(f.prompts.kinds(), (QStringList{"save", "error"}));
    const QString message = f.prompts.texts("error").constFirst();
    QVERIFY2(message.startsWith(QLatin1String("Error write XLS file: ")), qPrintable(message));
    QVERIFY(message.size() > int(qstrlen("Error write XLS file: ")));
    if (error != 0)
        QCOMPARE(message, "Error write XLS file: " + QString::fromLocal8Bit(std::strerror(error)));
    // Nothing written, nothing left behind, the earlier export as it was.
    QCOMPARE(folderEntries(f.folder()), before);
    QCOMPARE(f.readFile(QStringLiteral("plain.txt")), QByteArray("not a folder"));
    QCOMPARE(folderEntries(f.path("taken.xls")), QStringList{"inside"});
    QCOMPARE(folderEntries(locked), QStringList{"report.xls"});
    QCOMPARE(f.readFile(QStringLiteral("locked/report.xls")), earlier);
    QCOMPARE(SerializeDB5(w.db()), tables);
    QVERIFY(!w.isModified());

    // The next export to a good place works.
    exportAs(f, f.path("good.xls"));
    QVERIFY(QFile::exists(f.path("good.xls")));
    QCOMPARE(f.prompts.kinds().count("error"), 1);
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
