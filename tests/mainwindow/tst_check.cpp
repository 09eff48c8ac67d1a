// The check in the main window: the delete questions with what goes with
// the record, the check panel following edits and undo, its double-click
// reaching the record, the status-bar count.

#include "check/checkrules.h"
#include "database/names.h"
#include "localisation/messages.h"
#include "mainwindow/uMain.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// Two satellites; satellite 0 owns transponders 0..2, satellite 1
// transponder 3; transponder t owns t+1 channels.
std::unique_ptr<Database> cascadeDatabase() {
    auto db = std::make_unique<Database>();
    db->LnbCount = 1;
    PackName(QStringLiteral("Universal"), db->LnbList[0].Name);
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
        tp.Frequency = uint16_t(11000 + 10 * t);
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

} // namespace

class TestCheck : public QObject {
    Q_OBJECT
private slots:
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
        << sat + QStringLiteral("With it go 1 transponders and 4 channels.");
    QTest::newRow("transponder") << 1 << "cxGTV_TP"
                                 << "Delete1" << 2 << tp + QStringLiteral("With it go 3 channels.");
    QTest::newRow("transponder with one channel")
        << 1 << "cxGTV_TP"
        << "Delete1" << 0 << tp + QStringLiteral("With it go 1 channels.");
}

void TestCheck::deleteQuestionsNameTheCascade() {
    QFETCH(int, page);
    QFETCH(QString, grid);
    QFETCH(QString, command);
    QFETCH(int, record);
    QFETCH(QString, question);
    ProgramFixture f;
    Tf_main& w = f.startWith(*cascadeDatabase());
    pages(w)->setCurrentIndex(page);
    settle();
    ::grid(w, qPrintable(grid))->focusRecord(record);
    f.prompts.answers.enqueue(false);
    menuCommand(w, qPrintable(command));
    QCOMPARE(f.prompts.texts(QStringLiteral("question")), QStringList{question});
    QCOMPARE(w.db().SatCount, uint8_t(2)); // No keeps it
    f.close();
}

QTEST_MAIN(TestCheck)
#include "tst_check.moc"
