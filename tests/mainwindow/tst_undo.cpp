// Undo and redo in the main window: the buttons and their hints, the keys,
// the modified state against the clean point, and that the grids, the usage
// bars and the focus after an undo or redo are those of the equivalent edit.

#include "database/dbfile.h"
#include "database/names.h"
#include "localisation/messages.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/smallbutton.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/smalldatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Three satellites; satellite k owns transponders 2k and 2k+1, transponder
// t owns channels 2t and 2t+1.
std::unique_ptr<Database> smallDatabase() {
    QStringList names;
    for (int i = 1; i <= 12; ++i)
        names << QStringLiteral("Channel %1").arg(i);
    return ThreeSatellites(names, true);
}

const char* const Grids[] = {"cxGTV_Channel", "cxGTV_TP", "cxGTV_SAT", "cxGTV_LNB"};
const char* const Bars[] = {"cxBarEditItem1", "cxBarEditItem2", "cxBarEditItem3"};

// What the user sees of the lists: every cell, the focused record of each
// grid, the usage bars.
struct View {
    QStringList cells;
    QList<int> focus;
    QStringList bars;
    bool operator==(const View& o) const {
        return cells == o.cells && focus == o.focus && bars == o.bars;
    }
};

View viewOf(const MainWindow& w) {
    View v;
    for (const char* name : Grids) {
        const GridView* g = grid(w, name);
        const RowStore* store = g->store();
        v.cells << QStringLiteral("%1: %2 rows").arg(QLatin1String(name)).arg(store->recordCount());
        for (int r = 0; r < store->recordCount(); ++r) {
            QStringList row;
            for (int c = 0; c < store->columnCountTotal(); ++c)
                row << store->displayText(r, c);
            v.cells << row.join(QLatin1Char('|'));
        }
        v.focus << g->focusedRecordIndex();
    }
    for (const char* name : Bars)
        v.bars << usageBar(w, name)->text();
    return v;
}

QString describe(const View& v) {
    QStringList focus;
    for (int f : v.focus)
        focus << QString::number(f);
    return QStringLiteral("focus %1, bars %2, %3 lines")
        .arg(focus.join(QLatin1Char(',')), v.bars.join(QLatin1Char(',')))
        .arg(v.cells.size());
}

void settle() {
    QApplication::processEvents();
}

struct Program {
    ProgramFixture f;
    MainWindow* w = nullptr;

    Program() { w = &f.startWith(*smallDatabase()); }
    ~Program() {
        f.prompts.answers.clear(); // the close question answers No
        f.close();
    }
    DatabaseDocument& doc() { return w->document(); }
    SmallButton* undoButton() { return smallButton(*w, "dxBLB_Undo"); }
    SmallButton* redoButton() { return smallButton(*w, "dxBLB_Redo"); }
    bool saveEnabled() { return button(*w, "dxBLB_Save")->isEnabled(); }
    void undo() { undoButton()->click(); }
    void redo() { redoButton()->click(); }
    void show(int page) {
        pages(*w)->setCurrentIndex(page);
        settle();
    }
    // A satellite edited through its dialog: renamed, and moved to `to`
    // (0-based) when that is another position.
    void editSatellite(int index, const QString& name, int to = -1) {
        SatelliteDialog* d = satDialog(*w);
        d->LoadRecord(index);
        part<QLineEdit>(d, "cxTE_SAT_Descr")->setText(name);
        if (to >= 0)
            part<QSpinBox>(d, "cxSE_No")->setValue(to + 1);
        part<QPushButton>(d, "cxButton1")->click();
    }
    // The database saved to its default file through the Save button.
    void save() {
        f.prompts.fileNames.enqueue(f.path(QStringLiteral("dishpoint.db5")));
        button(*w, "dxBLB_Save")->click();
    }
};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void buttonsFollowTheHistory();
    void hintsFollowTheLanguage();
    void keys_data();
    void keys();
    void modifiedFollowsTheCleanPoint_data();
    void modifiedFollowsTheCleanPoint();
    void newChangeDropsTheRedoSteps();
    void loadAndImportClearTheHistory_data();
    void loadAndImportClearTheHistory();
    void viewAsAfterTheEquivalentEdit_data();
    void viewAsAfterTheEquivalentEdit();
};

void TestUndo::buttonsFollowTheHistory() {
    Program p;
    QVERIFY(!p.undoButton()->isEnabled());
    QVERIFY(!p.redoButton()->isEnabled());
    QVERIFY(!action(*p.w, "aUndo")->isEnabled());
    QVERIFY(!action(*p.w, "aRedo")->isEnabled());
    QCOMPARE(p.undoButton()->toolTip(), QString());

    p.show(2);
    grid(*p.w, "cxGTV_SAT")->focusRecord(0);
    p.f.prompts.answers.enqueue(true);
    menuCommand(*p.w, "DeleteSatelitte1");
    const QString deleted =
        QStringLiteral("Delete satellite Sat 1 (10.0° E) with 2 transponders and 4 channels");
    // The hints name the keys too.
    const QString undoDeleted = deleted + QStringLiteral(" (Ctrl+Z)");
    const QString redoDeleted = deleted + QStringLiteral(" (Ctrl+Y)");
    QVERIFY(p.undoButton()->isEnabled());
    QVERIFY(!p.redoButton()->isEnabled());
    QCOMPARE(p.undoButton()->toolTip(), undoDeleted);
    QCOMPARE(p.redoButton()->toolTip(), QString());

    p.undo();
    QVERIFY(!p.undoButton()->isEnabled());
    QVERIFY(p.redoButton()->isEnabled());
    QVERIFY(action(*p.w, "aRedo")->isEnabled());
    QCOMPARE(p.undoButton()->toolTip(), QString());
    QCOMPARE(p.redoButton()->toolTip(), redoDeleted);
    QCOMPARE(p.w->db().SatCount, uint8_t(3));

    // A disabled button does nothing.
    p.undo();
    QCOMPARE(p.doc().redoCount(), 1);
    p.redo();
    QCOMPARE(p.w->db().SatCount, uint8_t(2));
    QVERIFY(!p.redoButton()->isEnabled());
    QCOMPARE(p.undoButton()->toolTip(), undoDeleted);
}

void TestUndo::hintsFollowTheLanguage() {
    Program p;
    p.f.close();
    QVERIFY(QFile::copy(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/German.lng"),
                        p.f.path(QStringLiteral("German.lng"))));
    p.w = &p.f.startWith(*smallDatabase());
    p.editSatellite(1, QStringLiteral("Neu"));
    QCOMPARE(p.undoButton()->toolTip(), QStringLiteral("Edit satellite Neu (Ctrl+Z)"));
    QComboBox* box = languageBox(*p.w);
    box->setCurrentIndex(box->findText(QStringLiteral("Deutsch")));
    QVERIFY(box->currentIndex() > 0);
    QCOMPARE(p.undoButton()->toolTip(), QStringLiteral("Satellit Neu bearbeiten (Strg+Z)"));
    QCOMPARE(p.undoButton()->text(), QStringLiteral("Rückgängig"));
    p.undo();
    QCOMPARE(p.redoButton()->toolTip(), QStringLiteral("Satellit Neu bearbeiten (Strg+Y)"));
    box->setCurrentIndex(0);
    QCOMPARE(p.redoButton()->toolTip(), QStringLiteral("Edit satellite Neu (Ctrl+Y)"));
}

void TestUndo::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("undoSteps"); // after one undo and then this key
    QTest::newRow("Ctrl+Z undoes") << int(Qt::Key_Z) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Ctrl+Y redoes") << int(Qt::Key_Y) << int(Qt::ControlModifier) << 2;
    QTest::newRow("Ctrl+Shift+Z redoes")
        << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier) << 2;
    QTest::newRow("Z alone is typing") << int(Qt::Key_Z) << int(Qt::NoModifier) << 1;
}

void TestUndo::keys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, undoSteps);
    Program p;
    p.editSatellite(0, QStringLiteral("A"));
    p.editSatellite(1, QStringLiteral("B"));
    p.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.w));
    p.show(2);
    QWidget* target = grid(*p.w, "cxGTV_SAT");
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(p.doc().undoCount(), 1);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(p.doc().undoCount(), undoSteps);
    QCOMPARE(UnpackName(p.w->db().SatList[1].Name),
             undoSteps == 2 ? QStringLiteral("B") : QStringLiteral("Sat 2"));
}

void TestUndo::modifiedFollowsTheCleanPoint_data() {
    QTest::addColumn<QString>("script");   // e: edit, s: save, u: undo, r: redo
    QTest::addColumn<QString>("modified"); // Save enabled after each letter: 1 or 0
    QTest::newRow("undo to the loaded state") << "eeuur"
                                              << "11101";
    QTest::newRow("save in the middle") << "eesuurr"
                                        << "1101110";
    QTest::newRow("save after an undo") << "eeusur"
                                        << "111010";
    QTest::newRow("save at the start of the history") << "euseu"
                                                      << "10010";
}

void TestUndo::modifiedFollowsTheCleanPoint() {
    QFETCH(QString, script);
    QFETCH(QString, modified);
    Program p;
    QVERIFY(!p.saveEnabled());
    int edits = 0;
    QString seen;
    for (QChar step : script) {
        if (step == QLatin1Char('e'))
            p.editSatellite(0, QStringLiteral("Edit %1").arg(++edits));
        else if (step == QLatin1Char('s'))
            p.save();
        else if (step == QLatin1Char('u'))
            p.undo();
        else
            p.redo();
        QCOMPARE(p.saveEnabled(), p.w->isModified());
        seen += p.saveEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(seen, modified);
    QCOMPARE(p.f.prompts.texts(QStringLiteral("error")), QStringList());
}

void TestUndo::newChangeDropsTheRedoSteps() {
    Program p;
    p.editSatellite(0, QStringLiteral("A"));
    p.editSatellite(0, QStringLiteral("B"));
    p.undo();
    QVERIFY(p.redoButton()->isEnabled());
    p.editSatellite(2, QStringLiteral("C"));
    QVERIFY(!p.redoButton()->isEnabled());
    QCOMPARE(p.doc().undoCount(), 2);
    p.undo();
    p.undo();
    QCOMPARE(UnpackName(p.w->db().SatList[0].Name), QStringLiteral("Sat 1"));
    QVERIFY(!p.saveEnabled());
}

void TestUndo::loadAndImportClearTheHistory_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("readable");
    QTest::newRow("Load Database") << "aLoadDatabase" << true;
    QTest::newRow("Load Database of a damaged file") << "aLoadDatabase" << false;
    QTest::newRow("Import (LGD) of a damaged file") << "aImportLGD" << false;
}

// A successful read clears the history and is the new clean state; a
// failed one changes nothing, the history included.
void TestUndo::loadAndImportClearTheHistory() {
    QFETCH(QString, command);
    QFETCH(bool, readable);
    Program p;
    const QString file = p.f.path(QStringLiteral("other.db5"));
    auto other = smallDatabase();
    other->SatCount = 1;
    QByteArray bytes = SerializeDB5(*other);
    if (!readable)
        bytes.chop(1);
    p.f.writeFile(QStringLiteral("other.db5"), bytes);

    p.editSatellite(0, QStringLiteral("A"));
    p.editSatellite(0, QStringLiteral("B"));
    p.undo();
    QVERIFY(p.undoButton()->isEnabled() && p.redoButton()->isEnabled());
    p.f.prompts.answers.enqueue(false); // do not save
    p.f.prompts.fileNames.enqueue(file);
    action(*p.w, command.toLatin1().constData())->trigger();
    QCOMPARE(p.f.prompts.texts(QStringLiteral("error")).size(), readable ? 0 : 1);
    QCOMPARE(p.undoButton()->isEnabled(), !readable);
    QCOMPARE(p.redoButton()->isEnabled(), !readable);
    QCOMPARE(p.doc().undoCount() + p.doc().redoCount(), readable ? 0 : 2);
    QCOMPARE(p.saveEnabled(), !readable);
    QCOMPARE(int(p.w->db().SatCount), readable ? 1 : 3);
    if (!readable)
        return;
    // The next change is modified again, its undo clean.
    p.editSatellite(0, QStringLiteral("C"));
    QVERIFY(p.saveEnabled());
    p.undo();
    QVERIFY(!p.saveEnabled());
}

void TestUndo::viewAsAfterTheEquivalentEdit_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("record"); // focused before the edit
    // Focused after the undo; -1: as before the edit. Undoing an insert is
    // deleting the focused new last record: the one before it takes the
    // focus.
    QTest::addColumn<int>("undoFocus");
    QTest::newRow("delete satellite") << "DeleteSatelitte1" << 2 << 1 << -1;
    QTest::newRow("delete the last satellite") << "DeleteSatelitte1" << 2 << 2 << -1;
    QTest::newRow("delete transponder") << "Delete1" << 1 << 3 << -1;
    QTest::newRow("delete the last transponder") << "Delete1" << 1 << 5 << -1;
    QTest::newRow("delete channel") << "Delete2" << 0 << 5 << -1;
    QTest::newRow("delete the last channel") << "Delete2" << 0 << 11 << -1;
    QTest::newRow("insert satellite") << "Insert1" << 2 << 0 << 2;
    QTest::newRow("insert transponder") << "Insert2" << 1 << 5 << 5;
    QTest::newRow("insert channel") << "Insert3" << 0 << 4 << 11;
    QTest::newRow("move satellite 1 to 3") << "move" << 2 << 0 << -1;
    QTest::newRow("rename satellite 2") << "rename" << 2 << 1 << -1;
    QTest::newRow("edit user LNB") << "lnb" << 3 << 1 << -1;
}

void TestUndo::viewAsAfterTheEquivalentEdit() {
    QFETCH(QString, edit);
    QFETCH(int, page);
    QFETCH(int, record);
    QFETCH(int, undoFocus);
    Program p;
    p.show(page);
    GridView* g = grid(*p.w, Grids[page]);
    g->focusRecord(record);
    settle();
    View before = viewOf(*p.w);

    p.f.prompts.answers.enqueue(true);
    if (edit == QLatin1String("move")) {
        p.editSatellite(record, QStringLiteral("Moved"), 2);
    } else if (edit == QLatin1String("rename")) {
        p.editSatellite(record, QStringLiteral("Renamed"));
    } else if (edit == QLatin1String("lnb")) {
        LnbDialog* d = lnbDialog(*p.w);
        d->LoadRecord(record);
        part<QLineEdit>(d, "cxTE_LNB_Descr")->setText(QStringLiteral("Renamed"));
        part<QPushButton>(d, "cxB_Update")->click();
    } else {
        // Inserts open their dialog: it is closed at once.
        QTimer::singleShot(0, [] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible())
                    d->reject();
            }
        });
        menuCommand(*p.w, edit.toLatin1().constData());
    }
    settle();
    const View after = viewOf(*p.w);
    QVERIFY2(!(after == before), "the edit changed nothing");
    QCOMPARE(p.doc().undoCount(), 1);

    p.undo();
    settle();
    if (undoFocus >= 0)
        before.focus[page] = undoFocus;
    const View undone = viewOf(*p.w);
    QVERIFY2(undone == before, qPrintable(describe(undone) + " / " + describe(before)));
    QVERIFY(!p.saveEnabled());

    p.redo();
    settle();
    const View redone = viewOf(*p.w);
    QVERIFY2(redone == after, qPrintable(describe(redone) + " / " + describe(after)));
    QVERIFY(p.saveEnabled());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
