// Counts in the main window's texts: the delete question and the undo
// hint say "1 channel" and "2 channels" in each shipped language.

#include "database/names.h"
#include "localisation/languagefile.h"
#include "mainwindow/mainwindow.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTest>

#include <memory>

using namespace MainWindowParts;

namespace {

const QString ShippedFolder = QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations");

// Satellite 0 with one transponder of one channel; satellite 1 with two
// transponders, of three channels and of none.
std::unique_ptr<Database> countsDatabase() {
    auto db = std::make_unique<Database>();
    db->LnbCount = 1;
    PackName(QStringLiteral("UNIVERSAL"), db->LnbList[0].Name);
    db->SatCount = 2;
    for (int i = 0; i < 2; ++i) {
        PackName(QStringLiteral("Sat %1").arg(i + 1), db->SatList[size_t(i)].Name);
        db->SatList[size_t(i)].Orbit = uint16_t(0x8000 | (100 + i));
    }
    const int channelsOf[] = {1, 3, 0};
    db->TpCount = 3;
    int channel = 0;
    for (int t = 0; t < 3; ++t) {
        TTpRecord& tp = db->TpList[size_t(t)];
        tp.SatIndex = uint8_t(t == 0 ? 0 : 1);
        tp.Frequency = uint16_t(11000 + 100 * t);
        tp.SymbolRate = 27500;
        for (int c = 0; c < channelsOf[t]; ++c, ++channel) {
            TChannelRecord& ch = db->ChannelList[size_t(channel)];
            ch.TpIndex = uint16_t(t);
            ch.Sid = uint16_t(100 + channel);
            PackName(QStringLiteral("Channel %1").arg(channel + 1), ch.Name);
        }
    }
    db->ChannelCount = uint16_t(channel);
    return db;
}

} // namespace

class TestPlurals : public QObject {
    Q_OBJECT

private slots:
    void deleteQuestionAndStepName_data();
    void deleteQuestionAndStepName();
};

void TestPlurals::deleteQuestionAndStepName_data() {
    QTest::addColumn<int>("langId");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("cascade"); // the question's last line
    QTest::addColumn<QString>("step");    // the undo hint without its key
    const struct {
        const char* name;
        int langId;
        bool satellite;
        int record;
        const char* cascade;
        const char* step;
    } rows[] = {
        {"English, one channel", 1033, false, 0, "With it goes 1 channel.",
         "Delete transponder 11000-V-27500 with 1 channel"},
        {"English, three channels", 1033, false, 1, "With it go 3 channels.",
         "Delete transponder 11100-V-27500 with 3 channels"},
        {"English, no channel", 1033, false, 2, "With it go 0 channels.",
         "Delete transponder 11200-V-27500 with 0 channels"},
        {"English, one transponder", 1033, true, 0, "With it go 1 transponder and 1 channel.",
         "Delete satellite Sat 1 (10.0° E) with 1 transponder and 1 channel"},
        {"English, two transponders", 1033, true, 1, "With it go 2 transponders and 3 channels.",
         "Delete satellite Sat 2 (10.1° E) with 2 transponders and 3 channels"},
        {"German, one channel", 1031, false, 0, "Mit ihm geht 1 Kanal.",
         "Transponder 11000-V-27500 mit 1 Kanal löschen"},
        {"German, no channel", 1031, false, 2, "Mit ihm gehen 0 Kanäle.",
         "Transponder 11200-V-27500 mit 0 Kanälen löschen"},
        {"German, one transponder", 1031, true, 0, "Mit ihm gehen 1 Transponder und 1 Kanal.",
         "Satellit Sat 1 (10.0° E) mit 1 Transponder und 1 Kanal löschen"},
        {"German, two transponders", 1031, true, 1, "Mit ihm gehen 2 Transponder und 3 Kanäle.",
         "Satellit Sat 2 (10.1° E) mit 2 Transpondern und 3 Kanälen löschen"},
        {"French, one channel", 1036, false, 0, "Avec lui part 1 chaîne.",
         "Supprimer le transpondeur 11000-V-27500 avec 1 chaîne"},
        {"French, no channel", 1036, false, 2, "Avec lui part 0 chaîne.",
         "Supprimer le transpondeur 11200-V-27500 avec 0 chaîne"},
        {"French, three channels", 1036, false, 1, "Avec lui partent 3 chaînes.",
         "Supprimer le transpondeur 11100-V-27500 avec 3 chaînes"},
        {"French, one transponder", 1036, true, 0, "Avec lui partent 1 transpondeur et 1 chaîne.",
         "Supprimer le satellite Sat 1 (10.0° E) avec 1 transpondeur et 1 chaîne"},
        {"Turkish, one channel", 1055, false, 0, "Onunla birlikte 1 kanal gider.",
         "11000-V-27500 transponderini 1 kanalla birlikte sil"},
        {"Turkish, three channels", 1055, false, 1, "Onunla birlikte 3 kanal gider.",
         "11100-V-27500 transponderini 3 kanalla birlikte sil"},
    };
    for (const auto& r : rows) {
        QTest::newRow(r.name) << r.langId << (r.satellite ? 2 : 1)
                              << (r.satellite ? "DeleteSatelitte1" : "Delete1") << r.record
                              << QString::fromUtf8(r.cascade) << QString::fromUtf8(r.step);
    }
}

// Driven as the user does: the language box, the list's Delete, Yes.
void TestPlurals::deleteQuestionAndStepName() {
    QFETCH(int, langId);
    QFETCH(int, page);
    QFETCH(QString, command);
    QFETCH(int, record);
    QFETCH(QString, cascade);
    QFETCH(QString, step);
    ProgramFixture f;
    for (const char* name : {"German.lng", "French.lng", "Turkish.lng"}) {
        QVERIFY(
            QFile::copy(ShippedFolder + u'/' + QLatin1String(name), f.path(QLatin1String(name))));
    }
    MainWindow& w = f.startWith(*countsDatabase());
    if (langId != DefaultLanguageId) {
        QComboBox* box = languageBox(w);
        box->setCurrentIndex(box->findText(LanguageDisplayName(uint16_t(langId))));
        QVERIFY(box->currentIndex() > 0);
    }
    pages(w)->setCurrentIndex(page);
    QApplication::processEvents();
    grid(w, page == 2 ? "cxGTV_SAT" : "cxGTV_TP")->focusRecord(record);
    f.prompts.answers.enqueue(true);
    menuCommand(w, qPrintable(command));
    const QStringList questions = f.prompts.texts(QStringLiteral("question"));
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0].section(u'\n', -1), cascade);
    const QString hint = smallButton(w, "dxBLB_Undo")->toolTip();
    QVERIFY2(hint.startsWith(step + QStringLiteral(" (")), qPrintable(hint));
    f.prompts.answers.clear(); // the close question answers No
    f.close();
}

QTEST_MAIN(TestPlurals)
#include "tst_plurals.moc"
