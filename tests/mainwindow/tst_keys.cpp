// The main window's keys: the record commands in the focused grid, the
// ribbon's commands and the tabs anywhere in the window.

#include "database/names.h"
#include "mainwindow/mainwindow.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

std::unique_ptr<Database> keysDatabase() {
    auto db = std::make_unique<Database>();
    db->LnbCount = 1;
    PackName(QStringLiteral("Universal"), db->LnbList[0].Name);
    db->SatCount = 2;
    for (int i = 0; i < 2; ++i)
        PackName(QStringLiteral("Sat %1").arg(i + 1), db->SatList[size_t(i)].Name);
    db->TpCount = 2;
    for (int i = 0; i < 2; ++i) {
        db->TpList[size_t(i)].SatIndex = uint8_t(i);
        db->TpList[size_t(i)].Frequency = uint16_t(11000 + i);
        db->TpList[size_t(i)].SymbolRate = 27500;
    }
    db->ChannelCount = 4;
    for (int i = 0; i < 4; ++i) {
        db->ChannelList[size_t(i)].TpIndex = uint16_t(i / 2);
        PackName(QStringLiteral("Channel %1").arg(i + 1), db->ChannelList[size_t(i)].Name);
    }
    return db;
}

const char* const Grids[] = {"cxGTV_Channel", "cxGTV_TP", "cxGTV_SAT", "cxGTV_LNB"};

} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
};

void TestKeys::keys_data() {
    QTest::addColumn<int>("page"); // whose grid has the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("modified"); // before the key
    // What the key did: "dialog <name>", "question", "<prompt>
    // <title>", "help", "page <n>", or "" for nothing.
    QTest::addColumn<QString>("outcome");

    const int none = int(Qt::NoModifier);
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Enter edits a channel")
        << 0 << int(Qt::Key_Return) << none << false << "dialog F_Channels";
    QTest::newRow("keypad Enter edits a transponder")
        << 1 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << "dialog F_TP";
    QTest::newRow("Enter edits a satellite")
        << 2 << int(Qt::Key_Return) << none << false << "dialog F_SAT";
    QTest::newRow("Enter opens an LNB")
        << 3 << int(Qt::Key_Return) << none << false << "dialog F_LNB";
    QTest::newRow("Insert inserts a channel")
        << 0 << int(Qt::Key_Insert) << none << false << "dialog F_Channels";
    QTest::newRow("Insert inserts a satellite")
        << 2 << int(Qt::Key_Insert) << none << false << "dialog F_SAT";
    QTest::newRow("Delete asks first") << 0 << int(Qt::Key_Delete) << none << false << "question";
    QTest::newRow("Delete asks for a transponder")
        << 1 << int(Qt::Key_Delete) << none << false << "question";
    QTest::newRow("F1 opens the manual") << 0 << int(Qt::Key_F1) << none << false << "help";
    QTest::newRow("Ctrl+O loads") << 2 << int(Qt::Key_O) << ctrl << false << "open Open Database";
    QTest::newRow("Ctrl+S saves") << 1 << int(Qt::Key_S) << ctrl << true << "save Save Database";
    QTest::newRow("Ctrl+S without changes") << 1 << int(Qt::Key_S) << ctrl << false << "";
    QTest::newRow("Ctrl+E exports")
        << 0 << int(Qt::Key_E) << ctrl << false << "save Export to Excel";
    for (int page = 0; page < 4; ++page) {
        QTest::addRow("Ctrl+%d", page + 1) << (page + 1) % 4 << int(Qt::Key_1 + page) << ctrl
                                           << false << QStringLiteral("page %1").arg(page);
    }
}

void TestKeys::keys() {
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, modified);
    QFETCH(QString, outcome);
    ProgramFixture f;
    f.writeFile(QStringLiteral("help.pdf"), "%PDF");
    MainWindow& w = f.startWith(*keysDatabase());
    QString opened;
    w.openDocument = [&opened](const QString& path) { opened = path; };
    if (modified)
        MarkModified(w.document());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    pages(w)->setCurrentIndex(page);
    GridView* g = grid(w, Grids[page]);
    g->focusRecord(std::min(2, g->store()->recordCount() - 1));
    g->setFocus();
    QApplication::processEvents();
    const int focused = g->focusedRecordIndex();

    // A dialog the key opens is noted and closed again.
    QString dialog;
    QTimer::singleShot(0, this, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog = d->objectName();
            d->reject();
        }
    });
    f.prompts.clear();
    QTest::keyClick(g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QApplication::processEvents();

    QString did;
    if (!dialog.isEmpty()) {
        did = QStringLiteral("dialog ") + dialog;
    } else if (!f.prompts.asked.isEmpty()) {
        const ScriptedPrompts::Asked& a = f.prompts.asked.front();
        did = a.kind == QLatin1String("question") ? a.kind : a.kind + QLatin1Char(' ') + a.text;
    } else if (!opened.isEmpty()) {
        QCOMPARE(opened, f.path(QStringLiteral("help.pdf")));
        did = QStringLiteral("help");
    } else if (pages(w)->currentIndex() != page) {
        did = QStringLiteral("page %1").arg(pages(w)->currentIndex());
        QCOMPARE(QApplication::focusWidget(), grid(w, Grids[pages(w)->currentIndex()]));
    }
    QCOMPARE(did, outcome);
    if (outcome == QLatin1String("question")) {
        // Answered No: nothing deleted, the focus kept.
        QVERIFY(!w.isModified());
        QCOMPARE(g->focusedRecordIndex(), focused);
    }
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
