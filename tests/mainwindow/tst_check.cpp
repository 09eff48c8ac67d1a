// The check in the main window: the delete questions with what goes with
// the record, the check panel following edits and undo, its double-click
// reaching the record, the status-bar count.

#include "check/checkrules.h"
#include "database/names.h"
#include "localisation/messages.h"
#include "mainwindow/checkpanel.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/twodatabases.h"
#include "widgets/grid/columnfilters.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <memory>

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

QTEST_MAIN(TestCheck)
#include "tst_check.moc"
