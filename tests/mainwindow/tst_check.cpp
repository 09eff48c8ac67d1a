// The check in the main window: the delete questions with what goes with
// the record, the check panel following edits and undo, its sorting, kind
// filter, copy and save, its double-click reaching the record, the
// status-bar count.

#include "check/checkrules.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "localisation/messages.h"
#include "mainwindow/checkpanel.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/randomdb.h"
#include "support/twodatabases.h"
#include "widgets/grid/columnfilters.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <random>

namespace {

// Two satellites; satellite 0 owns transponders 0..2, satellite 1
// transponder 3; transponder t owns t+1 channels.
std::unique_ptr<Database> cascadeDatabase() {
    auto db = std::make_unique<Database>();
    db->LnbCount = 1;
    db->LnbList[0] = {TestName("UNIVERSAL"), 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
    db->SatCount = 2;
    for (int i = 0; i < 2; ++i) {
        PackName(QStringLiteral("Sat %1").arg(i + 1), db->SatList[size_t(i)].Name);
        db->SatList[size_t(i)].Orbit = uint16_t(0x8000 | (100 + i));
    }
    db->TpCount = 4;
    int channel = 0;
    for (int t = 0; t < 4; ++t) {
        TTpRecord& tp = db->TpList[size_t(t)];
        tp.SatIndex = uint8_t(t < 3 ? 0 : 1);
        tp.Frequency = uint16_t(11000 + 40 * t); // past each other's band
        tp.SymbolRate = 27500;
        for (int c = 0; c <= t; ++c, ++channel) {
            TChannelRecord& ch = db->ChannelList[size_t(channel)];
            ch.TpIndex = uint16_t(t);
            ch.Sid = uint16_t(100 + channel);
            PackName(QStringLiteral("Channel %1").arg(channel + 1), ch.Name);
        }
    }
    db->ChannelCount = uint16_t(channel);
    return db;
}

void settle() {
    QApplication::processEvents();
}

CheckPanel* checkPanel(const MainWindow& w) {
    return MainWindowParts::part<CheckPanel>(w, "dpCheck");
}
QTreeView* checkView(const MainWindow& w) {
    return MainWindowParts::part<QTreeView>(w, "cxGTV_Check");
}
QToolButton* problemsButton(const MainWindow& w) {
    return MainWindowParts::part<QToolButton>(w, "sbProblems");
}

// The panel's rows as shown, and as a full check of the database gives them.
QStringList panelRows(const MainWindow& w) {
    const QAbstractItemModel* m = checkView(w)->model();
    QStringList rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}
QStringList checkedRows(const Database& db) {
    QStringList rows;
    for (const CheckProblem& p : CheckDatabase(db))
        rows << QStringList{CheckKindText(p.kind), CheckRecordText(db, p), CheckProblemText(db, p)}
                    .join(QLatin1Char('|'));
    return rows;
}
QString emptyNameRow(const Database& db, int channel) {
    const CheckProblem p{CheckKind::EmptyName, CheckList::Channels, channel};
    return QStringList{CheckKindText(p.kind), CheckRecordText(db, p), CheckProblemText(db, p)}.join(
        QLatin1Char('|'));
}

// A double-click on the panel's row that shows problem.
void doubleClickProblem(const MainWindow& w, const CheckProblem& problem) {
    QTreeView* view = checkView(w);
    const QAbstractItemModel* m = view->model();
    const QString record = CheckRecordText(w.db(), problem);
    const QString kind = CheckKindText(problem.kind);
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, 0).data().toString() == kind &&
            m->index(r, 1).data().toString() == record) {
            const QRect cell = view->visualRect(m->index(r, 1));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no row for ") + record));
}

// The cascade with four problems whose orders differ by column: symbol
// rates 50000 (transponder 1) and 900 (transponder 4), channels 2 and 10
// without names.
std::unique_ptr<Database> fourProblems() {
    auto db = cascadeDatabase();
    db->TpList[0].SymbolRate = 50000;
    db->TpList[3].SymbolRate = 900;
    db->ChannelList[1].Name = {};
    db->ChannelList[9].Name = {};
    return db;
}

// The shown rows' records without the name part: "Channel 10".
QStringList shownRecords(const MainWindow& w) {
    const QAbstractItemModel* m = checkView(w)->model();
    QStringList records;
    for (int r = 0; r < m->rowCount(); ++r)
        records << m->index(r, 1).data().toString().section(QLatin1Char(' '), 0, 1);
    return records;
}

void clickHeader(const MainWindow& w, int column) {
    QHeaderView* header = checkView(w)->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

QComboBox* kindBox(const MainWindow& w) {
    return MainWindowParts::part<QComboBox>(w, "cxCB_CheckKind");
}
QStringList kindItems(const MainWindow& w) {
    QStringList items;
    for (int i = 0; i < kindBox(w)->count(); ++i)
        items << kindBox(w)->itemText(i);
    return items;
}

// The record of the panel's current row, as shownRecords gives it.
QString currentRecord(const MainWindow& w) {
    return checkView(w)->currentIndex().siblingAtColumn(1).data().toString().section(
        QLatin1Char(' '), 0, 1);
}

void clickRecord(const MainWindow& w, const QString& record) {
    const int row = int(shownRecords(w).indexOf(record));
    QVERIFY2(row >= 0, qPrintable(record));
    QTreeView* view = checkView(w);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 1)).center());
}

// An item of the list's popup menu, opened as the Menu key opens it.
void popupCommand(const MainWindow& w, const QString& item) {
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions()) {
            if (a->text() == item && a->isEnabled()) {
                found = true;
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    QTreeView* view = checkView(w);
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &event);
    QVERIFY2(found, qPrintable(item));
}

// The rule the sort keeps, said plainly: accents and case left out, and
// every run of digits padded to one width so that it compares as a number;
// equal texts in the check's order.
QString plainSortKey(const QString& text) {
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c.toCaseFolded();
    }
    QString key;
    for (qsizetype i = 0; i < folded.size();) {
        if (folded[i] < u'0' || folded[i] > u'9') {
            key += folded[i++];
            continue;
        }
        qsizetype end = i;
        while (end < folded.size() && folded[end] >= u'0' && folded[end] <= u'9')
            ++end;
        QString digits = folded.mid(i, end - i);
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        key += QString(24 - digits.size(), QLatin1Char('0')) + digits;
        i = end;
    }
    return key;
}

// A full check's rows of one kind (-1: all), sorted by column (-1: none).
QStringList expectedRows(const Database& db, int kind, int column, Qt::SortOrder order) {
    std::vector<QStringList> rows;
    for (const CheckProblem& p : CheckDatabase(db)) {
        if (kind < 0 || int(p.kind) == kind)
            rows.push_back(
                {CheckKindText(p.kind), CheckRecordText(db, p), CheckProblemText(db, p)});
    }
    if (column >= 0) {
        std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
            const QString ka = plainSortKey(a[column]);
            const QString kb = plainSortKey(b[column]);
            return order == Qt::AscendingOrder ? ka < kb : kb < ka;
        });
    }
    QStringList joined;
    for (const QStringList& row : rows)
        joined << row.join(QLatin1Char('|'));
    return joined;
}

} // namespace

class TestCheck : public QObject {
    Q_OBJECT
private slots:
    void panelFollowsEditAndUndo();
    void panelShowsASharedSwitchPort();
    void emptyPanelAndNamelessRecords();
    void commandAndCountOpenThePanel();
    void doubleClickShowsTheRecord_data();
    void doubleClickShowsTheRecord();
    void panelFollowsTheLanguage();
    void kindColumnFitsEveryKind();
    void sortByEachColumn_data();
    void sortByEachColumn();
    void filterByKind();
    void sortFilterAndCurrentStayOverEdits();
    void panelEqualsAFullCheck_data();
    void panelEqualsAFullCheck();
    void copyShownRows_data();
    void copyShownRows();
    void saveShownRows_data();
    void saveShownRows();
    void saveCancelledOrFailed_data();
    void saveCancelledOrFailed();
    void deleteQuestionsNameTheCascade_data();
    void deleteQuestionsNameTheCascade();
};

void TestCheck::deleteQuestionsNameTheCascade_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("question");
    const QString sat = QStringLiteral("Do you want to delete the Satelitte?\n\r"
                                       "All Transponders and Channels will be deleted.\n\n");
    const QString tp = QStringLiteral("Do you want to delete the TP?\n\r"
                                      "All Channels will be deleted.\n\n");
    QTest::newRow("satellite with three transponders")
        << 2 << "cxGTV_SAT"
        << "DeleteSatelitte1" << 0
        << sat + QStringLiteral("With it go 3 transponders and 6 channels.");
    QTest::newRow("satellite with one transponder")
        << 2 << "cxGTV_SAT"
        << "DeleteSatelitte1" << 1
        << sat + QStringLiteral("With it go 1 transponder and 4 channels.");
    QTest::newRow("transponder") << 1 << "cxGTV_TP"
                                 << "Delete1" << 2 << tp + QStringLiteral("With it go 3 channels.");
    QTest::newRow("transponder with one channel")
        << 1 << "cxGTV_TP"
        << "Delete1" << 0 << tp + QStringLiteral("With it goes 1 channel.");
}

void TestCheck::deleteQuestionsNameTheCascade() {
    QFETCH(int, page);
    QFETCH(QString, grid);
    QFETCH(QString, command);
    QFETCH(int, record);
    QFETCH(QString, question);
    ProgramFixture f;
    MainWindow& w = f.startWith(*cascadeDatabase());
    pages(w)->setCurrentIndex(page);
    settle();
    ::grid(w, qPrintable(grid))->focusRecord(record);
    f.prompts.answers.enqueue(false);
    menuCommand(w, qPrintable(command));
    QCOMPARE(f.prompts.texts(QStringLiteral("question")), QStringList{question});
    QCOMPARE(w.db().SatCount, uint8_t(2)); // No keeps it
    f.close();
}

void TestCheck::panelFollowsEditAndUndo() {
    ProgramFixture f;
    auto db = cascadeDatabase();
    MainWindow& w = f.startWith(*db);
    DatabaseDocument& doc = w.document();
    QVERIFY(!checkPanel(w)->isVisible()); // hidden until asked for
    const QStringList before = panelRows(w);
    QCOMPARE(before, checkedRows(w.db()));
    QVERIFY(!before.contains(emptyNameRow(w.db(), 2)));

    TChannelRecord nameless = w.db().ChannelList[2];
    nameless.Name = {};
    doc.storeChannel(2, nameless);
    QVERIFY(panelRows(w).contains(emptyNameRow(w.db(), 2)));
    QCOMPARE(panelRows(w), checkedRows(w.db()));
    QCOMPARE(problemsButton(w)->text(),
             QStringLiteral("Problems: %1").arg(CheckDatabase(w.db()).size()));
    QVERIFY(!problemsButton(w)->isHidden());

    action(w, "aUndo")->trigger();
    QCOMPARE(panelRows(w), before);
    action(w, "aRedo")->trigger();
    QCOMPARE(panelRows(w), checkedRows(w.db()));
    QVERIFY(panelRows(w).contains(emptyNameRow(w.db(), 2)));
    // A delete renumbers: the nameless channel is channel 1 now.
    grid(w, "cxGTV_Channel")->focusRecord(0);
    f.prompts.answers.enqueue(true);
    menuCommand(w, "Delete2");
    QCOMPARE(panelRows(w), checkedRows(w.db()));
    QVERIFY(panelRows(w).contains(emptyNameRow(w.db(), 1)));
    f.prompts.answers.clear();
    f.close();
}

// Satellite 2 put on satellite 1's DiSEqC 1.0 port through its dialog: the
// panel names satellite 1, and Undo takes the problem away.
void TestCheck::panelShowsASharedSwitchPort() {
    ProgramFixture f;
    auto db = cascadeDatabase();
    db->SatList[0].DiseqcType = 2;
    db->SatList[0].DiseqcPort = 1;
    MainWindow& w = f.startWith(*db);
    QCOMPARE(panelRows(w), QStringList{});
    pages(w)->setCurrentIndex(2);
    settle();
    grid(w, "cxGTV_SAT")->focusRecord(1);
    QTimer::singleShot(0, this, [] {
        QWidget* d = QApplication::activeModalWidget();
        QVERIFY(d);
        part<QComboBox>(d, "cxCB_DiseqcType")->setCurrentIndex(2);
        part<QComboBox>(d, "cxCB_DiseqcPort")->setCurrentIndex(1);
        part<QPushButton>(d, "cxButton1")->click();
    });
    menuCommand(w, "Edit1");
    const QString shared = QStringLiteral("Shared DiSEqC port|Satellite 2 (Sat 2)|"
                                          "DISEQC 1.0 PORT B is also used by satellite 1 (Sat 1)");
    QCOMPARE(panelRows(w), QStringList{shared});
    QCOMPARE(panelRows(w), checkedRows(w.db()));
    QCOMPARE(problemsButton(w)->text(), QStringLiteral("Problems: 1"));
    action(w, "aUndo")->trigger();
    QCOMPARE(panelRows(w), QStringList{});
    QVERIFY(problemsButton(w)->isHidden());
    f.close();
}

// Nothing found is said, not left as an empty table; a record without a
// name says so instead of empty brackets.
void TestCheck::emptyPanelAndNamelessRecords() {
    ProgramFixture f;
    auto db = cascadeDatabase();
    MainWindow& w = f.startWith(*db);
    action(w, "aCheck")->trigger();
    settle();
    auto* nothing = part<QLabel>(w, "lNoProblems");
    QCOMPARE(panelRows(w), QStringList{});
    QVERIFY(nothing->isVisible());
    QCOMPARE(nothing->text(), QStringLiteral("No problems found."));
    TSatRecord nameless = w.db().SatList[1];
    nameless.Name = {};
    nameless.LnbIndex = 200;
    w.document().storeSatellite(1, nameless);
    settle();
    QVERIFY(!nothing->isVisible());
    QCOMPARE(panelRows(w), QStringList{QStringLiteral(
                               "Missing LNB|Satellite 2 (no name)|LNB 201 does not exist")});
    action(w, "aUndo")->trigger();
    settle();
    QVERIFY(nothing->isVisible());
    f.close();
}

void TestCheck::commandAndCountOpenThePanel() {
    ProgramFixture f;
    auto db = cascadeDatabase();
    db->ChannelList[0].Name = {};
    MainWindow& w = f.startWith(*db);
    QVERIFY(!checkPanel(w)->isVisible());
    QVERIFY(!problemsButton(w)->isHidden());
    problemsButton(w)->click();
    QVERIFY(checkPanel(w)->isVisible());
    checkPanel(w)->close();
    QVERIFY(!checkPanel(w)->isVisible());
    action(w, "aCheck")->trigger();
    QVERIFY(checkPanel(w)->isVisible());

    // A database without problems: no count.
    TChannelRecord named = w.db().ChannelList[0];
    PackName(QStringLiteral("Named"), named.Name);
    w.document().storeChannel(0, named);
    QCOMPARE(CheckDatabase(w.db()).size(), size_t(0));
    QVERIFY(problemsButton(w)->isHidden());
    f.close();
}

void TestCheck::doubleClickShowsTheRecord_data() {
    QTest::addColumn<int>("list"); // CheckList
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("filtered"); // a filter hides the record first
    QTest::newRow("channel") << int(CheckList::Channels) << 4 << 0 << "cxGTV_Channel" << false;
    QTest::newRow("channel behind a filter")
        << int(CheckList::Channels) << 4 << 0 << "cxGTV_Channel" << true;
    QTest::newRow("transponder behind a filter")
        << int(CheckList::Transponders) << 1 << 1 << "cxGTV_TP" << true;
    QTest::newRow("satellite") << int(CheckList::Satellites) << 1 << 2 << "cxGTV_SAT" << false;
}

void TestCheck::doubleClickShowsTheRecord() {
    QFETCH(int, list);
    QFETCH(int, record);
    QFETCH(int, page);
    QFETCH(QString, grid);
    QFETCH(bool, filtered);
    ProgramFixture f;
    auto db = cascadeDatabase();
    CheckProblem problem{CheckKind::EmptyName, CheckList(list), record};
    if (problem.list == CheckList::Channels) {
        db->ChannelList[size_t(record)].Name = {};
    } else if (problem.list == CheckList::Transponders) {
        problem.kind = CheckKind::SymbolRate;
        db->TpList[size_t(record)].SymbolRate = 500;
    } else {
        problem.kind = CheckKind::NoTransponders;
        db->TpList[3].SatIndex = 0; // satellite 1 keeps none
    }
    MainWindow& w = f.startWith(*db);
    GridView* g = ::grid(w, qPrintable(grid));
    if (filtered) {
        // Only another record's name or frequency passes.
        const int other = record == 0 ? 1 : 0;
        pages(w)->setCurrentIndex(page);
        settle();
        const int column =
            grid == "cxGTV_Channel" ? int(ChannelColumn::Name) : int(TpColumn::Frequency);
        QVERIFY(g->filters()->setCondition(
            column, ColumnCondition::ofValue(g->store()->displayText(other, column))));
        settle();
        QVERIFY(!g->filters()->accepts(record));
    }
    pages(w)->setCurrentIndex(3);
    action(w, "aCheck")->trigger();
    settle();
    doubleClickProblem(w, problem);
    settle();
    QCOMPARE(pages(w)->currentIndex(), page);
    QCOMPARE(g->focusedRecordIndex(), record);
    if (filtered)
        QVERIFY(g->filters()->isEmpty());
    f.close();
}

void TestCheck::panelFollowsTheLanguage() {
    ProgramFixture f;
    QVERIFY(QFile::copy(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/German.lng"),
                        f.path(QStringLiteral("German.lng"))));
    auto db = cascadeDatabase();
    db->ChannelList[0].Name = {};
    MainWindow& w = f.startWith(*db);
    QComboBox* box = languageBox(w);
    box->setCurrentIndex(box->findText(QStringLiteral("Deutsch")));
    QVERIFY(box->currentIndex() > 0);
    QCOMPARE(checkPanel(w)->windowTitle(), QStringLiteral("Prüfung"));
    QCOMPARE(checkView(w)->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Art"));
    QVERIFY(panelRows(w).contains(emptyNameRow(w.db(), 0)));
    QVERIFY(emptyNameRow(w.db(), 0).startsWith(QStringLiteral("Kanal ohne Namen|")));
    QCOMPARE(problemsButton(w)->text(),
             QStringLiteral("Probleme: %1").arg(CheckDatabase(w.db()).size()));
    box->setCurrentIndex(0);
    QCOMPARE(checkPanel(w)->windowTitle(), QStringLiteral("Check"));
    QVERIFY(panelRows(w).contains(emptyNameRow(w.db(), 0)));
    f.close();
}

// In every shipped language no kind's name is cut in its column.
void TestCheck::kindColumnFitsEveryKind() {
    ProgramFixture f;
    for (const char* file : {"German.lng", "French.lng", "Turkish.lng"})
        QVERIFY(QFile::copy(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/") +
                                QLatin1String(file),
                            f.path(QLatin1String(file))));
    MainWindow& w = f.startWith(*fourProblems());
    action(w, "aCheck")->trigger();
    settle();
    QTreeView* view = checkView(w);
    QComboBox* box = languageBox(w);
    QCOMPARE(box->count(), 4);
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int language = 0; language < box->count(); ++language) {
        box->setCurrentIndex(language);
        settle();
        for (int kind = 0; kind <= int(CheckKind::EmptyName); ++kind) {
            const QString name = CheckKindText(CheckKind(kind));
            QVERIFY2(view->fontMetrics().horizontalAdvance(name) + margins <=
                         view->header()->sectionSize(0),
                     qPrintable(name));
        }
    }
    box->setCurrentIndex(0);
    f.close();
}

void TestCheck::sortByEachColumn_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("records");
    const QString tp1 = QStringLiteral("Transponder 1"), tp4 = QStringLiteral("Transponder 4");
    const QString ch2 = QStringLiteral("Channel 2"), ch10 = QStringLiteral("Channel 10");
    // Equal texts stay in the check's order, descending too.
    QTest::newRow("kind") << 0 << 1 << QStringList{ch2, ch10, tp1, tp4};
    QTest::newRow("kind, descending") << 0 << 2 << QStringList{tp1, tp4, ch2, ch10};
    // Numbers as numbers: channel 2 before channel 10.
    QTest::newRow("record") << 1 << 1 << QStringList{ch2, ch10, tp1, tp4};
    QTest::newRow("record, descending") << 1 << 2 << QStringList{tp4, tp1, ch10, ch2};
    // "Symbol rate 900" before "Symbol rate 50000".
    QTest::newRow("problem") << 2 << 1 << QStringList{tp4, tp1, ch2, ch10};
    QTest::newRow("problem, descending") << 2 << 2 << QStringList{ch2, ch10, tp1, tp4};
    // A third click: the check's order again.
    QTest::newRow("record, third click") << 1 << 3 << QStringList{tp1, tp4, ch2, ch10};
}

void TestCheck::sortByEachColumn() {
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, records);
    ProgramFixture f;
    MainWindow& w = f.startWith(*fourProblems());
    action(w, "aCheck")->trigger();
    settle();
    QCOMPARE(shownRecords(w),
             (QStringList{QStringLiteral("Transponder 1"), QStringLiteral("Transponder 4"),
                          QStringLiteral("Channel 2"), QStringLiteral("Channel 10")}));
    for (int c = 0; c < clicks; ++c)
        clickHeader(w, column);
    settle();
    QCOMPARE(shownRecords(w), records);
    QStringList sorted = panelRows(w);
    QStringList full = checkedRows(w.db());
    std::sort(sorted.begin(), sorted.end());
    std::sort(full.begin(), full.end());
    QCOMPARE(sorted, full);
    f.close();
}

// The box lists the kinds found with their counts; a kind chosen stays
// chosen while an edit takes its problems away and brings them back.
void TestCheck::filterByKind() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*fourProblems());
    action(w, "aCheck")->trigger();
    settle();
    const QString all = QStringLiteral("All kinds (4)");
    const QString rate = QStringLiteral("Symbol rate out of range (2)");
    const QString nameless = QStringLiteral("Channel without a name (2)");
    QCOMPARE(kindItems(w), (QStringList{all, rate, nameless}));
    QCOMPARE(kindBox(w)->currentText(), all);
    kindBox(w)->setFocus();
    QTest::keyClick(kindBox(w), Qt::Key_Down);
    settle();
    QCOMPARE(kindBox(w)->currentText(), rate);
    QCOMPARE(shownRecords(w),
             (QStringList{QStringLiteral("Transponder 1"), QStringLiteral("Transponder 4")}));
    QCOMPARE(problemsButton(w)->text(), QStringLiteral("Problems: 4")); // all of them

    TTpRecord fixed = w.db().TpList[0];
    fixed.SymbolRate = 27500;
    w.document().storeTransponder(0, fixed);
    settle();
    QCOMPARE(shownRecords(w), QStringList{QStringLiteral("Transponder 4")});
    QCOMPARE(kindItems(w), (QStringList{QStringLiteral("All kinds (3)"),
                                        QStringLiteral("Symbol rate out of range (1)"), nameless}));
    fixed = w.db().TpList[3];
    fixed.SymbolRate = 27500;
    w.document().storeTransponder(3, fixed);
    settle();
    QCOMPARE(shownRecords(w), QStringList{});
    QCOMPARE(kindBox(w)->currentText(), QStringLiteral("Symbol rate out of range (0)"));
    QVERIFY(part<QLabel>(w, "lNoProblems")->isVisible());
    action(w, "aUndo")->trigger();
    settle();
    QCOMPARE(shownRecords(w), QStringList{QStringLiteral("Transponder 4")});
    QVERIFY(!part<QLabel>(w, "lNoProblems")->isVisible());

    QTest::keyClick(kindBox(w), Qt::Key_Down);
    settle();
    QCOMPARE(kindBox(w)->currentText(), nameless);
    QCOMPARE(shownRecords(w),
             (QStringList{QStringLiteral("Channel 2"), QStringLiteral("Channel 10")}));
    QTest::keyClick(kindBox(w), Qt::Key_Home);
    settle();
    QCOMPARE(kindBox(w)->currentText(), QStringLiteral("All kinds (3)"));
    QCOMPARE(panelRows(w), checkedRows(w.db()));
    f.close();
}

// Edits, their undo, a change of language and a closed panel keep the
// sort and the kind, and the problem the user is on stays current while
// rows come and go around it; a double-click on a sorted row still shows
// its record.
void TestCheck::sortFilterAndCurrentStayOverEdits() {
    ProgramFixture f;
    QVERIFY(QFile::copy(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/German.lng"),
                        f.path(QStringLiteral("German.lng"))));
    MainWindow& w = f.startWith(*fourProblems());
    action(w, "aCheck")->trigger();
    settle();
    clickHeader(w, 1);
    clickHeader(w, 1);
    settle();
    clickRecord(w, QStringLiteral("Channel 2"));
    QCOMPARE(currentRecord(w), QStringLiteral("Channel 2"));
    // Channel 5 loses its name: a row above the current one.
    TChannelRecord r = w.db().ChannelList[4];
    r.Name = {};
    w.document().storeChannel(4, r);
    settle();
    QCOMPARE(shownRecords(w),
             (QStringList{QStringLiteral("Transponder 4"), QStringLiteral("Transponder 1"),
                          QStringLiteral("Channel 10"), QStringLiteral("Channel 5"),
                          QStringLiteral("Channel 2")}));
    QCOMPARE(currentRecord(w), QStringLiteral("Channel 2"));
    QCOMPARE(panelRows(w), expectedRows(w.db(), -1, 1, Qt::DescendingOrder));

    QTest::keyClick(kindBox(w), Qt::Key_End); // channels without a name
    settle();
    QCOMPARE(currentRecord(w), QStringLiteral("Channel 2"));
    action(w, "aUndo")->trigger();
    settle();
    QCOMPARE(panelRows(w), expectedRows(w.db(), int(CheckKind::EmptyName), 1, Qt::DescendingOrder));
    QCOMPARE(shownRecords(w),
             (QStringList{QStringLiteral("Channel 10"), QStringLiteral("Channel 2")}));
    QCOMPARE(currentRecord(w), QStringLiteral("Channel 2"));

    QComboBox* language = languageBox(w);
    language->setCurrentIndex(language->findText(QStringLiteral("Deutsch")));
    settle();
    QCOMPARE(shownRecords(w), (QStringList{QStringLiteral("Kanal 10"), QStringLiteral("Kanal 2")}));
    QCOMPARE(kindBox(w)->currentText(), QStringLiteral("Kanal ohne Namen (2)"));
    QCOMPARE(kindBox(w)->itemText(0), QStringLiteral("Alle Arten (4)"));
    QCOMPARE(currentRecord(w), QStringLiteral("Kanal 2"));
    language->setCurrentIndex(0);
    settle();

    // Closed, the panel catches up when it is shown again.
    checkPanel(w)->close();
    r = w.db().ChannelList[2];
    r.Name = {};
    w.document().storeChannel(2, r);
    settle();
    action(w, "aCheck")->trigger();
    settle();
    QCOMPARE(shownRecords(w),
             (QStringList{QStringLiteral("Channel 10"), QStringLiteral("Channel 3"),
                          QStringLiteral("Channel 2")}));
    QCOMPARE(kindBox(w)->currentText(), QStringLiteral("Channel without a name (3)"));
    QCOMPARE(currentRecord(w), QStringLiteral("Channel 2"));

    doubleClickProblem(w, CheckProblem{CheckKind::EmptyName, CheckList::Channels, 9});
    settle();
    QCOMPARE(pages(w)->currentIndex(), 0);
    QCOMPARE(grid(w, "cxGTV_Channel")->focusedRecordIndex(), 9);
    f.close();
}

void TestCheck::panelEqualsAFullCheck_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::newRow("in the check's order") << 11 << 0 << 0;
    QTest::newRow("by kind") << 12 << 0 << 1;
    QTest::newRow("by record, descending") << 13 << 1 << 2;
    QTest::newRow("by problem") << 14 << 2 << 1;
}

// Random edits, deletes, reorders, undos and loads through the document
// with the panel sorted and, in turn, showing all kinds or one: after each,
// the panel shows what a full check gives, filtered and sorted.
void TestCheck::panelEqualsAFullCheck() {
    QFETCH(int, seed);
    QFETCH(int, column);
    QFETCH(int, clicks);
    std::mt19937 rng{uint32_t(seed)};
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    RandomDbOptions options;
    options.danglingPercent = 10;
    options.maxChannels = 400;
    ProgramFixture f;
    MainWindow& w = f.startWith(*RandomDatabase(rng, options));
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        files << dir.filePath(QStringLiteral("r%1.db5").arg(i));
        QVERIFY(SaveDB5(*RandomDatabase(rng, options), files.back()));
    }
    action(w, "aCheck")->trigger();
    settle();
    for (int c = 0; c < clicks; ++c)
        clickHeader(w, column);
    const int sortColumn = clicks == 0 ? -1 : column;
    const Qt::SortOrder order = clicks == 2 ? Qt::DescendingOrder : Qt::AscendingOrder;
    DatabaseDocument& doc = w.document();
    for (int step = 0; step < 150; ++step) {
        const Database& db = doc.database();
        const int tps = db.TpCount, channels = db.ChannelCount;
        switch (pick(0, 9)) {
        case 0:
        case 1:
            if (channels > 0) {
                const int k = pick(0, channels - 1);
                TChannelRecord r = db.ChannelList[size_t(k)];
                r.Sid = uint16_t(pick(0, 8));
                r.TpIndex = uint16_t(pick(0, tps));
                r.Name = pick(0, 3) ? TestName("Ch") : NameField{};
                doc.storeChannel(k, r);
            }
            break;
        case 2:
            if (tps > 0) {
                const int j = pick(0, tps - 1);
                TTpRecord r = db.TpList[size_t(j)];
                r.SymbolRate = uint16_t(pick(0, 46000));
                r.Frequency = uint16_t(pick(0, 1) ? db.TpList[size_t(pick(0, tps - 1))].Frequency
                                                  : pick(2900, 13000));
                doc.storeTransponder(j, r);
            }
            break;
        case 3:
            if (tps > 0)
                doc.deleteTransponder(pick(0, tps - 1));
            break;
        case 4:
            if (channels > 0)
                doc.deleteChannels({pick(0, channels - 1)});
            break;
        case 5:
            doc.undo();
            break;
        case 6:
            doc.redo();
            break;
        case 7: {
            std::vector<int> shuffled(size_t(channels), 0);
            for (int i = 0; i < channels; ++i)
                shuffled[size_t(i)] = i;
            std::shuffle(shuffled.begin(), shuffled.end(), rng);
            doc.reorder(DatabaseDocument::Table::Channels, shuffled);
            break;
        }
        case 8:
            QVERIFY(doc.load(files[pick(0, 1)]).ok);
            break;
        case 9: {
            // Another entry of the kind box.
            QComboBox* box = kindBox(w);
            box->setFocus();
            QTest::keyClick(box, pick(0, 1) ? Qt::Key_Down : Qt::Key_Up);
            break;
        }
        }
        settle();
        const int kind = kindBox(w)->currentData().toInt();
        const QStringList expected = expectedRows(doc.database(), kind, sortColumn, order);
        if (panelRows(w) != expected) {
            QCOMPARE(panelRows(w), expected);
            QFAIL(qPrintable(QStringLiteral("step %1").arg(step)));
        }
        QCOMPARE(kindBox(w)->itemText(0),
                 QStringLiteral("All kinds (%1)").arg(CheckDatabase(doc.database()).size()));
    }
    f.close();
}

void TestCheck::copyShownRows_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("filtered"); // only the channels without a name
    QTest::newRow("Ctrl+C in the list") << "list" << false;
    QTest::newRow("Ctrl+C in the kind box, filtered") << "box" << true;
    QTest::newRow("button") << "button" << false;
    QTest::newRow("popup menu, filtered") << "popup" << true;
}

// The shown rows in their order, a tab between the cells; a tab in a name
// would split its cell and becomes a blank.
void TestCheck::copyShownRows() {
    QFETCH(QString, way);
    QFETCH(bool, filtered);
    ProgramFixture f;
    auto db = fourProblems();
    db->TpList[3].SatIndex = 9; // and a missing satellite
    MainWindow& w = f.startWith(*db);
    TChannelRecord tabbed = w.db().ChannelList[4];
    PackName(QStringLiteral("A\tB"), tabbed.Name);
    tabbed.TpIndex = 70;
    w.document().storeChannel(4, tabbed);
    action(w, "aCheck")->trigger();
    settle();
    clickHeader(w, 1); // by record
    if (filtered) {
        kindBox(w)->setFocus();
        QTest::keyClick(kindBox(w), Qt::Key_End);
    }
    settle();
    QGuiApplication::clipboard()->clear();
    QString expected;
    if (filtered) {
        expected = QStringLiteral("Channel without a name\tChannel 2 (no name)\tThe channel has "
                                  "no name\n"
                                  "Channel without a name\tChannel 10 (no name)\tThe channel has "
                                  "no name\n");
    } else {
        for (const QString& row : expectedRows(w.db(), -1, 1, Qt::AscendingOrder))
            expected += QString(row)
                            .replace(QLatin1Char('\t'), QLatin1Char(' '))
                            .replace(QLatin1Char('|'), QLatin1Char('\t')) +
                        QLatin1Char('\n');
        QVERIFY(expected.contains(QStringLiteral("\tChannel 5 (A B)\t")));
        QVERIFY(expected.indexOf(QStringLiteral("Channel 2 (")) <
                expected.indexOf(QStringLiteral("Channel 10 (")));
    }
    if (way == "list") {
        checkView(w)->setFocus();
        QTest::keyClick(checkView(w), Qt::Key_C, Qt::ControlModifier);
    } else if (way == "box") {
        QTest::keyClick(kindBox(w), Qt::Key_C, Qt::ControlModifier);
    } else if (way == "button") {
        QCOMPARE(part<QToolButton>(w, "cxButton_CheckCopy")->text(), QStringLiteral("Copy"));
        part<QToolButton>(w, "cxButton_CheckCopy")->click();
    } else {
        popupCommand(w, QStringLiteral("Copy"));
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    f.close();
}

void TestCheck::saveShownRows_data() {
    QTest::addColumn<QString>("name"); // of channel 1, which names a missing transponder
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("way");
    QTest::newRow("plain") << "Plain" << QByteArray("Channel 1 (Plain)") << "button";
    QTest::newRow("comma") << "Rai 1, HD" << QByteArray("\"Channel 1 (Rai 1, HD)\"") << "popup";
    QTest::newRow("quotes") << "Say \"hi\"" << QByteArray("\"Channel 1 (Say \"\"hi\"\")\"")
                            << "button";
    QTest::newRow("line break") << "A\nB" << QByteArray("\"Channel 1 (A\nB)\"") << "button";
    QTest::newRow("accents") << QStringLiteral("Télé Ünal") << QByteArray("Channel 1 (Télé Ünal)")
                             << "button";
}

// The shown rows after a line of the column captions, as CSV in UTF-8.
void TestCheck::saveShownRows() {
    QFETCH(QString, name);
    QFETCH(QByteArray, record);
    QFETCH(QString, way);
    ProgramFixture f;
    auto db = cascadeDatabase();
    PackName(name, db->ChannelList[0].Name);
    db->ChannelList[0].TpIndex = 40;
    db->ChannelList[9].Name = {};
    MainWindow& w = f.startWith(*db);
    action(w, "aCheck")->trigger();
    settle();
    clickHeader(w, 2); // by problem: the nameless channel first
    settle();
    const QString target = f.path(QStringLiteral("problems.csv"));
    f.prompts.fileNames.enqueue(target);
    if (way == "button")
        part<QToolButton>(w, "cxButton_CheckSave")->click();
    else
        popupCommand(w, QStringLiteral("Save as Text..."));
    QCOMPARE(f.prompts.kinds(), QStringList{QStringLiteral("save")});
    const FileDialogSpec& dialog = f.prompts.asked.front().dialogSpec;
    QCOMPARE(dialog.title, QStringLiteral("Save Problems as Text"));
    QCOMPARE(dialog.pattern, QStringLiteral("*.csv"));
    QCOMPARE(dialog.defaultSuffix, QStringLiteral("csv"));
    QVERIFY(dialog.confirmOverwrite);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                        "Kind,Record,Problem\r\n"
                                        "Channel without a name,Channel 10 (no name),"
                                        "The channel has no name\r\n"
                                        "Missing transponder,") +
                                 record + QByteArray(",Transponder 41 does not exist\r\n"));
    f.close();
}

void TestCheck::saveCancelledOrFailed_data() {
    QTest::addColumn<QString>("target"); // in the program folder; empty: cancelled
    QTest::addColumn<QString>("error");
    QTest::newRow("cancelled") << ""
                               << "";
    QTest::newRow("missing folder") << "gone/problems.csv"
                                    << "Path not found";
}

// Nothing is written; a failure says why and names the file. The second
// save offers the name the first was given.
void TestCheck::saveCancelledOrFailed() {
    QFETCH(QString, target);
    QFETCH(QString, error);
    ProgramFixture f;
    MainWindow& w = f.startWith(*fourProblems());
    action(w, "aCheck")->trigger();
    settle();
    const QString path = target.isEmpty() ? QString() : f.path(target);
    f.prompts.fileNames.enqueue(path);
    part<QToolButton>(w, "cxButton_CheckSave")->click();
    const QStringList errors = f.prompts.texts(QStringLiteral("error"));
    if (error.isEmpty()) {
        QCOMPARE(errors, QStringList{});
    } else {
        QCOMPARE(errors,
                 QStringList{error + QStringLiteral("\n\n") + QDir::toNativeSeparators(path)});
        QVERIFY(!QFile::exists(path));
        f.prompts.fileNames.enqueue(QString());
        part<QToolButton>(w, "cxButton_CheckSave")->click();
        QCOMPARE(f.prompts.asked.back().offered, path);
    }
    QCOMPARE(QDir(f.folder()).entryList({QStringLiteral("*.csv")}), QStringList{});
    f.close();
}

QTEST_MAIN(TestCheck)
#include "tst_check.moc"
