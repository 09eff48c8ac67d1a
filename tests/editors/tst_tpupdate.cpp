// Transponders from a public list through the whole program: the
// satellite list's commands, the difference with its check boxes, the one
// undo step of OK, the refusals, the scan tables and the new satellite.

#include "database/codetables.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "editors/transponderupdatedialog.h"
#include "localisation/languagecontroller.h"
#include "localisation/languagefile.h"
#include "localisation/messages.h"
#include "mainwindow/mainwindow.h"
#include "support/gui/editortest.h"
#include "support/gui/mainwindowparts.h"
#include "support/randomdb.h"
#include "support/testfiles.h"
#include "tplists/scantables.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace TpLists;

namespace {

constexpr uint8_t V = 0, H = 1;

// Three satellites; the first one's transponders interleaved with the
// others', two channels on each transponder, taken in turn.
std::unique_ptr<Database> interleaved() {
    auto db = NewDatabase();
    db->LnbCount = 2;
    PackName(QStringLiteral("Universal"), db->LnbList[0].Name);
    // Receives the lists' Ku-band frequencies, so none is left unchecked.
    db->LnbList[0].SwitchFreq = 11700;
    db->LnbList[0].Lo1Freq = 9750;
    db->LnbList[0].Lo2Freq = 10600;
    PackName(QStringLiteral("C-Band"), db->LnbList[1].Name);
    const struct {
        const char* name;
        int orbit;
    } sats[] = {{"Astra", 192}, {"Hotbird", 130}, {"Hispasat", -300}};
    db->SatCount = 3;
    for (int i = 0; i < 3; ++i) {
        TSatRecord& s = db->SatList[size_t(i)];
        PackName(QLatin1String(sats[i].name), s.Name);
        s.Orbit = OrbitWord(sats[i].orbit);
    }
    db->SatList[1].LnbIndex = 1;
    db->SatList[1].DiseqcType = 2;
    db->SatList[1].DiseqcPort = 1;
    db->SatList[1].LnbPower = 1;
    const struct {
        int sat, frequency, symbolRate;
        uint8_t polarity;
    } tps[] = {{0, 11000, 27500, H}, {1, 11010, 27500, V}, {0, 11200, 22000, V},
               {1, 11300, 27500, H}, {0, 11500, 22000, H}, {2, 12000, 27500, V},
               {0, 12100, 29900, V}};
    db->TpCount = 7;
    for (int i = 0; i < 7; ++i) {
        TTpRecord& t = db->TpList[size_t(i)];
        t.SatIndex = uint8_t(tps[i].sat);
        PackName(QStringLiteral("Net %1").arg(i + 1), t.Network);
        t.Frequency = uint16_t(tps[i].frequency);
        t.SymbolRate = uint16_t(tps[i].symbolRate);
        t.Polarity = tps[i].polarity;
    }
    db->ChannelCount = 14;
    for (int i = 0; i < 14; ++i) {
        TChannelRecord& c = db->ChannelList[size_t(i)];
        c.TpIndex = uint16_t(i % 7);
        PackName(QStringLiteral("Channel %1").arg(i + 1), c.Name);
    }
    return db;
}

// For Astra: 11000 H moved to 11001, 11200 V as it is, 12100 V at a new
// symbol rate, two new ones; 11500 H (two channels) is not in it.
const QByteArray AstraIni = "[SATTYPE]\n1=0192\n2=Astra\n[DVB]\n0=5\n"
                            "1=11001,H,27500,34\n2=11200,V,22000,56\n3=12100,V,30000,23\n"
                            "4=11700,V,22000,56\n5=10800,H,22000,56\n";

// Frequency and polarity of each channel's transponder.
QStringList channelTransponders(const Database& db) {
    QStringList out;
    for (int i = 0; i < db.ChannelCount; ++i) {
        const uint16_t tp = db.ChannelList[size_t(i)].TpIndex;
        const TTpRecord& t = db.TpList[tp];
        out << QStringLiteral("%1 %2 %3")
                   .arg(UnpackName(db.ChannelList[size_t(i)].Name))
                   .arg(t.Frequency)
                   .arg(QChar(t.Polarity == H ? u'H' : u'V'));
    }
    return out;
}

TransponderUpdateDialog* updateDialog(const MainWindow& w) {
    return MainWindowParts::part<TransponderUpdateDialog>(w, "F_TpUpdate",
                                                          Qt::FindDirectChildrenOnly);
}

template <class T> T* control(const TransponderUpdateDialog* d, const char* name) {
    return MainWindowParts::part<T>(*d, name);
}

QStringList column(const QTableWidget* table, int col) {
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, col)->text();
    return texts;
}

QList<bool> checks(const QTableWidget* table) {
    QList<bool> out;
    for (int row = 0; row < table->rowCount(); ++row)
        out << (table->item(row, 0)->checkState() == Qt::Checked);
    return out;
}

// The rows whose kind column reads kind.
QList<int> rowsOf(const QTableWidget* table, const QString& kind) {
    QList<int> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == kind)
            rows << row;
    }
    return rows;
}

void setChecked(QTableWidget* table, int row, bool checked) {
    table->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// "Update Transponders..." on Astra without the scan tables, and the
// Astra list read through "File..."; act runs while the dialog is up.
// True when the dialog was shown.
bool updateAstraFrom(ProgramFixture& f, const QByteArray& ini,
                     const std::function<void(TransponderUpdateDialog*)>& act) {
    MainWindow& w = f.main();
    f.writeFile(QStringLiteral("astra.ini"), ini);
    TransponderUpdateDialog* d = updateDialog(w);
    d->setScanTables({});
    grid(w, "cxGTV_SAT")->focusRecord(0);
    f.prompts.fileNames << f.path(QStringLiteral("astra.ini"));
    return whileShown(
        d, [&] { menuCommand(w, "aUpdateTransponders"); },
        [&] {
            QTest::mouseClick(MainWindowParts::part<QPushButton>(*d, "cxButton_File"),
                              Qt::LeftButton);
            act(d);
        });
}

bool updateAstraFromFile(ProgramFixture& f,
                         const std::function<void(TransponderUpdateDialog*)>& act) {
    return updateAstraFrom(f, AstraIni, act);
}

// Calls act with the progress box of a list read once it is up.
void whenReadingShown(const std::function<void(QProgressDialog*)>& act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = top->findChild<QProgressDialog*>(QStringLiteral("cxPD_Reading"));
            if (box && box->isVisible()) {
                poll->deleteLater();
                act(box);
                return;
            }
        }
    });
    poll->start(20);
}

// A row as "kind frequency polarity symbol-rate checked", a changed value
// as "old->new".
QString rowText(const QString& kind, const QString& frequency, QChar polarity,
                const QString& symbolRate, bool checked) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(kind, frequency, polarity, symbolRate, checked ? QStringLiteral("checked") : "-");
}

QStringList dialogRows(const QTableWidget* table) {
    static const QHash<QString, QString> kinds = {{"New", "new"},
                                                  {"Changed", "changed"},
                                                  {"Unchanged", "unchanged"},
                                                  {"Not in the list", "missing"}};
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        auto text = [&](int c) {
            return table->item(row, c)->text().replace(QStringLiteral(" \u2192 "), "->");
        };
        rows << rowText(kinds.value(text(0)), text(2), text(1).at(0), text(3),
                        table->item(row, 0)->checkState() == Qt::Checked);
    }
    return rows;
}

// The rows of tp-update's output; the first line names the satellites and
// the last is the summary.
QStringList commandLineRows(const QString& out) {
    static const QRegularExpression label(QStringLiteral("(\\d+)-([VHLR])-(\\d+)"));
    QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    QStringList rows;
    for (int i = 1; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString kind = line.section(u' ', 0, 0);
        QList<QRegularExpressionMatch> labels;
        for (auto it = label.globalMatch(line); it.hasNext();)
            labels << it.next();
        const QRegularExpressionMatch& a = labels.front();
        const QRegularExpressionMatch& b = kind == QLatin1String("changed") ? labels[1] : a;
        auto value = [&](int n) {
            return a.captured(n) == b.captured(n) ? a.captured(n)
                                                  : a.captured(n) + "->" + b.captured(n);
        };
        const bool checked = kind == QLatin1String("missing")
                                 ? line.contains(QLatin1String(", removed"))
                                 : kind != QLatin1String("unchanged") &&
                                       !line.contains(QLatin1String("(left out: "));
        rows << rowText(kind, value(1), a.captured(2).at(0), value(3), checked);
    }
    return rows;
}

// The number in the summary's skipped-lines part, 0 when it has none.
int skippedIn(const QString& summary, const QRegularExpression& pattern) {
    const QRegularExpressionMatch m = pattern.match(summary);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

class TestTpUpdate : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageConstants::resetToDefaults(); }

    void popupEntries();
    void differenceShown();
    void apply_data();
    void apply();
    void cancelChangesNothing();
    void textsFollowTheLanguage();
    void countsTakeTheLanguagesForms_data();
    void countsTakeTheLanguagesForms();
    void limitRefusesAndKeepsDialog();
    void readErrorNamesFileAndLine();
    void scanTablePreselected();
    void newSatellite();
    void newSatelliteRefusedWhenFull();
    void listOfAnotherOrbit_data();
    void listOfAnotherOrbit();
    void removingEveryTransponderAsks_data();
    void removingEveryTransponderAsks();
    void slowReadShowsProgress_data();
    void slowReadShowsProgress();
    void commandLineAgrees();
    void notesAndDoubtsShown();
    void keyboard();
    void checkButtons_data();
    void checkButtons();
    void freshOnEveryOpening();
};

void TestTpUpdate::popupEntries() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    QMenu* menu = popupMenu(w, "pmSatellites");
    QVERIFY(menu->actions().contains(action(w, "aUpdateTransponders")));
    QVERIFY(menu->actions().contains(action(w, "aNewSatelliteFromList")));
    QCOMPARE(action(w, "aUpdateTransponders")->text(), QStringLiteral("Update Transponders..."));
    QCOMPARE(action(w, "aNewSatelliteFromList")->text(),
             QStringLiteral("New Satellite from List..."));

    grid(w, "cxGTV_SAT")->setCurrentIndex(QModelIndex());
    emit menu->aboutToShow();
    QVERIFY(!action(w, "aUpdateTransponders")->isEnabled());
    QVERIFY(action(w, "aNewSatelliteFromList")->isEnabled());
    grid(w, "cxGTV_SAT")->focusRecord(1);
    emit menu->aboutToShow();
    QVERIFY(action(w, "aUpdateTransponders")->isEnabled());

    // The same commands under the ribbon's Tools button, from any page.
    QMenu* tools = popupMenu(w, "pmTools");
    QVERIFY(tools->actions().contains(action(w, "aUpdateTransponders")));
    QVERIFY(tools->actions().contains(action(w, "aNewSatelliteFromList")));
    pages(w)->setCurrentIndex(0);
    grid(w, "cxGTV_SAT")->setCurrentIndex(QModelIndex());
    emit tools->aboutToShow();
    QVERIFY(!action(w, "aUpdateTransponders")->isEnabled());
    grid(w, "cxGTV_SAT")->focusRecord(2);
    emit tools->aboutToShow();
    QVERIFY(action(w, "aUpdateTransponders")->isEnabled());
}

void TestTpUpdate::differenceShown() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    f.writeFile(QStringLiteral("astra.ini"), AstraIni);
    TransponderUpdateDialog* d = updateDialog(w);
    d->setScanTables({});
    grid(w, "cxGTV_SAT")->focusRecord(0);
    f.prompts.fileNames << f.path(QStringLiteral("astra.ini"));
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "aUpdateTransponders"); },
        [&] {
            // The satellite it will change, in the title and above the
            // difference.
            const QString target =
                QStringLiteral("Update the transponders of Astra (19.2\u00B0 E)");
            QCOMPARE(d->windowTitle(), target);
            QCOMPARE(control<QLabel>(d, "cxL_Target")->text(), target);
            // Without the scan tables only the file button.
            QVERIFY(!control<QListWidget>(d, "cxLB_Tables")->isVisible());
            QVERIFY(!control<QLineEdit>(d, "cxTE_TableSearch")->isVisible());
            QCOMPARE(control<QLabel>(d, "cxL_Source")->text(), QStringLiteral("No list chosen"));
            QVERIFY(!control<QPushButton>(d, "cxButton_OK")->isEnabled());
            QTest::mouseClick(control<QPushButton>(d, "cxButton_File"), Qt::LeftButton);
            QVERIFY(control<QPushButton>(d, "cxButton_OK")->isEnabled());
            // One filter for every format, then each.
            const FileDialogSpec asked = f.prompts.asked.constLast().dialogSpec;
            QCOMPARE(asked.pattern, QStringLiteral("*"));
            QCOMPARE(asked.moreFilters.size(), 3);
            QVERIFY(asked.moreFilters.join(u' ').contains(QStringLiteral("(*.xml)")));
            QVERIFY(asked.moreFilters.join(u' ').contains(QStringLiteral("(*.ini)")));
            QCOMPARE(control<QLabel>(d, "cxL_Source")->text(), QStringLiteral("astra.ini"));

            auto* table = control<QTableWidget>(d, "cxGTV_TpDiff");
            // By frequency, then polarity.
            QCOMPARE(column(table, 0), (QStringList{"New", "Changed", "Unchanged",
                                                    "Not in the list", "New", "Changed"}));
            QCOMPARE(column(table, 1), (QStringList{"HOR", "HOR", "VER", "HOR", "VER", "VER"}));
            QCOMPARE(column(table, 2), (QStringList{"10800", u"11000 \u2192 11001"_qs, "11200",
                                                    "11500", "11700", "12100"}));
            QCOMPARE(column(table, 3), (QStringList{"22000", "27500", "22000", "22000", "22000",
                                                    u"29900 \u2192 30000"_qs}));
            QCOMPARE(column(table, 4), (QStringList{"", "2", "2", "2", "", "2"}));
            QCOMPARE(checks(table), (QList<bool>{true, true, false, false, true, true}));
            QCOMPARE(control<QLabel>(d, "cxL_Summary")->text(),
                     QStringLiteral("2 new, 2 changed, 1 unchanged, 1 not in the list (2 "
                                    "channels)"));
            auto* warning = control<QLabel>(d, "cxL_RemovalWarning");
            QVERIFY(!warning->isVisible());
            setChecked(table, 3, true);
            QVERIFY(warning->isVisible());
            QCOMPARE(warning->text(), QStringLiteral("The checked removals delete 2 channels."));
            setChecked(table, 3, false);
            QVERIFY(!warning->isVisible());

            // Without tolerance 11001 H is not 11000 H any more.
            control<QSpinBox>(d, "cxSE_Tolerance")->setValue(0);
            QCOMPARE(column(table, 0).count(QStringLiteral("Changed")), 1);
            QCOMPARE(column(table, 0).count(QStringLiteral("Not in the list")), 2);
        }));
    QCOMPARE(d->result(), int(QDialog::Rejected));
}

void TestTpUpdate::apply_data() {
    QTest::addColumn<bool>("removeMissing");
    QTest::addColumn<int>("transponders");
    QTest::addColumn<int>("channels");
    QTest::newRow("as proposed") << false << 9 << 14;
    QTest::newRow("with the removal") << true << 8 << 12;
}

void TestTpUpdate::apply() {
    QFETCH(bool, removeMissing);
    QFETCH(int, transponders);
    QFETCH(int, channels);
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    const QByteArray before = SerializeDB5(w.db());
    QStringList expected = channelTransponders(w.db());
    expected.replaceInStrings(QStringLiteral(" 11000 H"), QStringLiteral(" 11001 H"));
    if (removeMissing) {
        expected.removeAll(QStringLiteral("Channel 5 11500 H"));
        expected.removeAll(QStringLiteral("Channel 12 11500 H"));
    }
    TransponderUpdateDialog* d = updateDialog(w);
    QVERIFY(updateAstraFromFile(f, [&](TransponderUpdateDialog* dialog) {
        auto* table = control<QTableWidget>(dialog, "cxGTV_TpDiff");
        if (removeMissing)
            setChecked(table, rowsOf(table, QStringLiteral("Not in the list")).front(), true);
        QTest::mouseClick(control<QPushButton>(dialog, "cxButton_OK"), Qt::LeftButton);
    }));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(int(w.db().TpCount), transponders);
    QCOMPARE(int(w.db().ChannelCount), channels);
    // Every channel keeps its transponder, the other satellites' too.
    QCOMPARE(channelTransponders(w.db()), expected);
    int astra = 0;
    for (int i = 0; i < w.db().TpCount; ++i)
        astra += w.db().TpList[size_t(i)].SatIndex == 0;
    QCOMPARE(astra, removeMissing ? 5 : 6);
    QCOMPARE(grid(w, "cxGTV_TP")->store()->recordCount(), transponders);
    QVERIFY(f.prompts.texts(QStringLiteral("error")).isEmpty());

    // One step.
    action(w, "aUndo")->trigger();
    QCOMPARE(SerializeDB5(w.db()), before);
    QVERIFY(!action(w, "aUndo")->isEnabled());
}

void TestTpUpdate::cancelChangesNothing() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    const QByteArray before = SerializeDB5(w.db());
    QVERIFY(updateAstraFromFile(f, [](TransponderUpdateDialog* d) {
        QTest::mouseClick(control<QPushButton>(d, "cxButton_Cancel"), Qt::LeftButton);
    }));
    QCOMPARE(SerializeDB5(w.db()), before);
    QVERIFY(!w.isModified());
}

void TestTpUpdate::textsFollowTheLanguage() {
    ProgramFixture f;
    f.startWith(*interleaved());
    QVERIFY(updateAstraFromFile(f, [](TransponderUpdateDialog* d) {
        auto* table = control<QTableWidget>(d, "cxGTV_TpDiff");
        const int missing = rowsOf(table, QStringLiteral("Not in the list")).front();
        setChecked(table, missing, true);
        const QHash<QString, QString> texts = {{"cxGTV_TpDiff.Kinds[3]", "Fehlt"},
                                               {"cxGTV_TpDiff.Columns[2]", "Frequenz"},
                                               {"RemovalWarning.Caption", "%1 Kanäle weg"}};
        languageController(d)->apply(&texts);
        // The user's check marks stay.
        QCOMPARE(table->item(missing, 0)->text(), QStringLiteral("Fehlt"));
        QCOMPARE(checks(table), (QList<bool>{true, true, false, true, true, true}));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Frequenz"));
        QCOMPARE(control<QLabel>(d, "cxL_RemovalWarning")->text(), QStringLiteral("2 Kanäle weg"));
        languageController(d)->apply(nullptr);
        QCOMPARE(table->item(missing, 0)->text(), QStringLiteral("Not in the list"));
    }));
}

void TestTpUpdate::countsTakeTheLanguagesForms_data() {
    QTest::addColumn<int>("langId");
    QTest::addColumn<int>("channels"); // on the transponder the list lacks
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("warning"); // once that transponder is checked
    QTest::newRow("English, 1") << 1033 << 1
                                << "2 new, 2 changed, 1 unchanged, 1 not in the list (1 channel)"
                                << "The checked removals delete 1 channel.";
    QTest::newRow("English, 2") << 1033 << 2
                                << "2 new, 2 changed, 1 unchanged, 1 not in the list (2 channels)"
                                << "The checked removals delete 2 channels.";
    QTest::newRow("German, 1") << 1031 << 1
                               << "2 neu, 2 geändert, 1 unverändert, 1 nicht in der Liste (1 Kanal)"
                               << "Die markierten Entfernungen löschen 1 Kanal.";
    QTest::newRow("German, 2")
        << 1031 << 2 << "2 neu, 2 geändert, 1 unverändert, 1 nicht in der Liste (2 Kanäle)"
        << "Die markierten Entfernungen löschen 2 Kanäle.";
    QTest::newRow("French, 1")
        << 1036 << 1 << "2 nouveaux, 2 modifiés, 1 inchangé, 1 absent de la liste (1 chaîne)"
        << "Les suppressions cochées effacent 1 chaîne.";
    QTest::newRow("French, 2")
        << 1036 << 2 << "2 nouveaux, 2 modifiés, 1 inchangé, 1 absent de la liste (2 chaînes)"
        << "Les suppressions cochées effacent 2 chaînes.";
    QTest::newRow("Turkish, 1") << 1055 << 1
                                << "2 yeni, 2 değişen, 1 değişmeyen, 1 listede yok (1 kanal)"
                                << "İşaretli silmeler 1 kanalı siler.";
}

// The summary and the removal warning in the shipped languages, chosen in
// the main window's language box.
void TestTpUpdate::countsTakeTheLanguagesForms() {
    QFETCH(int, langId);
    QFETCH(int, channels);
    QFETCH(QString, summary);
    QFETCH(QString, warning);
    auto db = interleaved();
    // Channel 12 leaves 11500 H for 11000 H, which the list changes.
    if (channels == 1)
        db->ChannelList[11].TpIndex = 0;
    ProgramFixture f;
    for (const char* name : {"German.lng", "French.lng", "Turkish.lng"}) {
        f.writeFile(QLatin1String(name),
                    ReadWholeFile(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/") +
                                  QLatin1String(name)));
    }
    MainWindow& w = f.startWith(*db);
    if (langId != DefaultLanguageId) {
        QComboBox* box = languageBox(w);
        box->setCurrentIndex(box->findText(LanguageDisplayName(uint16_t(langId))));
        QVERIFY(box->currentIndex() > 0);
    }
    QVERIFY(updateAstraFromFile(f, [&](TransponderUpdateDialog* d) {
        QCOMPARE(control<QLabel>(d, "cxL_Summary")->text(), summary);
        auto* table = control<QTableWidget>(d, "cxGTV_TpDiff");
        setChecked(table, 3, true);
        QCOMPARE(control<QLabel>(d, "cxL_RemovalWarning")->text(), warning);
        QTest::mouseClick(control<QPushButton>(d, "cxButton_Cancel"), Qt::LeftButton);
    }));
}

void TestTpUpdate::limitRefusesAndKeepsDialog() {
    auto db = interleaved();
    // Room for one of the two new ones.
    for (int i = db->TpCount; i < MaxTransponders - 1; ++i) {
        TTpRecord& t = db->TpList[size_t(i)];
        t.SatIndex = 2;
        t.Frequency = uint16_t(3000 + i);
        t.SymbolRate = 27500;
    }
    db->TpCount = MaxTransponders - 1;
    ProgramFixture f;
    MainWindow& w = f.startWith(*db);
    const QByteArray before = SerializeDB5(w.db());
    TransponderUpdateDialog* d = updateDialog(w);
    QVERIFY(updateAstraFromFile(f, [&](TransponderUpdateDialog* dialog) {
        auto* ok = control<QPushButton>(dialog, "cxButton_OK");
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(f.prompts.texts(QStringLiteral("error")),
                 QStringList{QStringLiteral("Only 1 of the 2 new transponders fits in the list "
                                            "(6000 at most). Nothing was changed.")});
        QVERIFY(dialog->isVisible());
        QCOMPARE(SerializeDB5(w.db()), before);
        QVERIFY(!action(w, "aUndo")->isEnabled());
        // One new one fits.
        auto* table = control<QTableWidget>(dialog, "cxGTV_TpDiff");
        setChecked(table, rowsOf(table, QStringLiteral("New")).front(), false);
        QTest::mouseClick(ok, Qt::LeftButton);
    }));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(int(w.db().TpCount), MaxTransponders);
}

void TestTpUpdate::readErrorNamesFileAndLine() {
    ProgramFixture f;
    f.startWith(*interleaved());
    f.writeFile(QStringLiteral("broken.ini"), "[SATTYPE]\n1=0192\n[DVB]\n0=1\n10714,H,22000,56\n");
    QVERIFY(updateAstraFromFile(f, [&](TransponderUpdateDialog* d) {
        f.prompts.fileNames << f.path(QStringLiteral("broken.ini"));
        auto* file = control<QPushButton>(d, "cxButton_File");
        auto* table = control<QTableWidget>(d, "cxGTV_TpDiff");
        const QStringList shown = column(table, 2);
        QTest::mouseClick(file, Qt::LeftButton);
        const QStringList errors = f.prompts.texts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.front().contains(QStringLiteral("broken.ini")), qPrintable(errors[0]));
        QVERIFY2(errors.front().contains(QStringLiteral("5")), qPrintable(errors[0]));
        // The list read before stays.
        QCOMPARE(column(table, 2), shown);
        QCOMPARE(control<QLabel>(d, "cxL_Source")->text(), QStringLiteral("astra.ini"));
    }));
}

void TestTpUpdate::scanTablePreselected() {
    const std::vector<ScanTable> tables = InstalledScanTables();
    if (tables.empty())
        QSKIP("the scan tables (dtv-scan-tables) are not installed");
    const int astra = TableAtOrbit(tables, OrbitWord(192));
    QVERIFY(astra >= 0);
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    TransponderUpdateDialog* d = updateDialog(w);
    grid(w, "cxGTV_SAT")->focusRecord(0);
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "aUpdateTransponders"); },
        [&] {
            auto* list = control<QListWidget>(d, "cxLB_Tables");
            QVERIFY(list->isVisible());
            QCOMPARE(list->count(), int(tables.size()));
            QVERIFY(list->currentItem());
            QCOMPARE(list->currentItem()->text(), tables[size_t(astra)].name);
            QCOMPARE(control<QLabel>(d, "cxL_Source")->text(), tables[size_t(astra)].name);
            auto* table = control<QTableWidget>(d, "cxGTV_TpDiff");
            // Every transponder of the table has its row beside the satellite's.
            TpListFile file;
            QVERIFY(ReadTpList(tables[size_t(astra)].path, file));
            QCOMPARE(table->rowCount() - column(table, 0).count(QStringLiteral("Not in the list")),
                     int(file.satellites.front().entries.size()));
            QVERIFY(!control<QComboBox>(d, "cxCB_ListSatellite")->isVisible());

            QTest::keyClicks(control<QLineEdit>(d, "cxTE_TableSearch"), QStringLiteral("hispa"));
            int shown = 0;
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->isHidden())
                    continue;
                ++shown;
                QVERIFY(
                    list->item(i)->text().contains(QStringLiteral("Hispa"), Qt::CaseInsensitive));
            }
            QVERIFY(shown > 0);
            // Enter chooses the first one found and applies nothing.
            auto* search = control<QLineEdit>(d, "cxTE_TableSearch");
            QTest::keyClick(search, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QVERIFY(
                list->currentItem()->text().contains(QStringLiteral("Hispa"), Qt::CaseInsensitive));
            QCOMPARE(control<QLabel>(d, "cxL_Source")->text(), list->currentItem()->text());
            QVERIFY(!w.isModified());
        }));
    QVERIFY(f.prompts.texts(QStringLiteral("error")).isEmpty());
}

void TestTpUpdate::newSatellite() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    const QByteArray before = SerializeDB5(w.db());
    f.writeFile(QStringLiteral("satellites.xml"),
                "<satellites>\n<sat name=\"19.2E Astra\" position=\"192\">\n"
                "<transponder frequency=\"10714000\" symbol_rate=\"22000000\" "
                "polarization=\"0\"/>\n</sat>\n"
                "<sat name=\"13.0E Hotbird\" position=\"130\">\n"
                "<transponder frequency=\"12111000\" symbol_rate=\"27500000\" "
                "polarization=\"1\"/>\n"
                "<transponder frequency=\"10992000\" symbol_rate=\"27500000\" "
                "polarization=\"1\"/>\n"
                "<transponder frequency=\"11013000\" symbol_rate=\"27500000\" "
                "polarization=\"0\"/>\n</sat>\n</satellites>\n");
    TransponderUpdateDialog* d = updateDialog(w);
    grid(w, "cxGTV_SAT")->focusRecord(1);
    f.prompts.fileNames << f.path(QStringLiteral("satellites.xml"));
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "aNewSatelliteFromList"); },
        [&] {
            QCOMPARE(d->windowTitle(), QStringLiteral("New Satellite from List"));
            QVERIFY(!control<QSpinBox>(d, "cxSE_Tolerance")->isVisible());
            QTest::mouseClick(control<QPushButton>(d, "cxButton_File"), Qt::LeftButton);
            // The satellite at the template's orbit.
            auto* satellite = control<QComboBox>(d, "cxCB_ListSatellite");
            QVERIFY(satellite->isVisible());
            QCOMPARE(satellite->count(), 2);
            QCOMPARE(satellite->currentIndex(), 1);
            auto* table = control<QTableWidget>(d, "cxGTV_TpDiff");
            QCOMPARE(table->rowCount(), 3);
            // The template's C-band LNB cannot receive them: each is left
            // unchecked with the reason, and OK waits for a check.
            QCOMPARE(
                control<QLabel>(d, "cxL_Summary")->text(),
                QStringLiteral("13.0E Hotbird: 3 transponders; 3 left unchecked (see the notes) "
                               "It goes on DISEQC 1.0, PORT A, the first port no other "
                               "satellite uses."));
            QCOMPARE(checks(table), (QList<bool>{false, false, false}));
            QVERIFY(table->item(0, 1)->toolTip().contains(QStringLiteral("cannot receive")));
            auto* ok = control<QPushButton>(d, "cxButton_OK");
            QVERIFY(!ok->isEnabled());
            setChecked(table, 0, true);
            setChecked(table, 2, true);
            QVERIFY(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
        }));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    const Database& db = w.db();
    QCOMPARE(int(db.SatCount), 4);
    const TSatRecord& sat = db.SatList[3];
    QCOMPARE(UnpackName(sat.Name), QStringLiteral("13.0E Hotbird"));
    QCOMPARE(sat.Orbit, OrbitWord(130));
    QCOMPARE(sat.LnbIndex, db.SatList[1].LnbIndex);
    QCOMPARE(sat.DiseqcType, db.SatList[1].DiseqcType);
    // Hotbird's DISEQC 1.0 port 1 is its own; the first free one.
    QCOMPARE(int(sat.DiseqcPort), 0);
    QCOMPARE(sat.LnbPower, db.SatList[1].LnbPower);
    QCOMPARE(int(db.TpCount), 9);
    QStringList added;
    for (int i = 0; i < db.TpCount; ++i) {
        if (db.TpList[size_t(i)].SatIndex == 3)
            added << TpLabel(db, i);
    }
    // The checked ones, in the list's order.
    QCOMPARE(added.size(), 2);
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), 4);

    action(w, "aUndo")->trigger();
    QCOMPARE(SerializeDB5(w.db()), before);
}

void TestTpUpdate::newSatelliteRefusedWhenFull() {
    auto db = interleaved();
    for (int i = db->SatCount; i < MaxSatellites; ++i)
        PackName(QStringLiteral("Sat %1").arg(i + 1), db->SatList[size_t(i)].Name);
    db->SatCount = MaxSatellites;
    ProgramFixture f;
    MainWindow& w = f.startWith(*db);
    grid(w, "cxGTV_SAT")->focusRecord(0);
    QVERIFY(!whileShown(updateDialog(w), [&] { menuCommand(w, "aNewSatelliteFromList"); }));
    QCOMPARE(f.prompts.texts(QStringLiteral("message")), QStringList{ConstText("SatListFull")});
    QCOMPARE(int(w.db().SatCount), MaxSatellites);
}

void TestTpUpdate::listOfAnotherOrbit_data() {
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("answer");
    QTest::newRow("30.0 W, confirmed") << QByteArray("3300") << true << true;
    QTest::newRow("30.0 W, not confirmed") << QByteArray("3300") << true << false;
    QTest::newRow("within a degree") << QByteArray("0201") << false << false;
}

// Astra (19.2 E) updated from a list of another position: said in red above
// the difference, and OK asks once more.
void TestTpUpdate::listOfAnotherOrbit() {
    QFETCH(QByteArray, position);
    QFETCH(bool, warned);
    QFETCH(bool, answer);
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    const QByteArray before = SerializeDB5(w.db());
    f.prompts.answers << answer;
    QVERIFY(updateAstraFrom(f, QByteArray(AstraIni).replace("0192", position), [&](auto* dialog) {
        auto* warning = control<QLabel>(dialog, "cxL_OrbitWarning");
        QCOMPARE(warning->isVisible(), warned);
        if (warned)
            QVERIFY2(warning->text().contains(OrbitText(OrbitWord(-300))),
                     qPrintable(warning->text()));
        QTest::mouseClick(control<QPushButton>(dialog, "cxButton_OK"), Qt::LeftButton);
        QCOMPARE(dialog->isVisible(), warned && !answer);
        if (dialog->isVisible())
            QTest::mouseClick(control<QPushButton>(dialog, "cxButton_Cancel"), Qt::LeftButton);
    }));
    QCOMPARE(f.prompts.texts(QStringLiteral("question")).size(), warned ? 1 : 0);
    QCOMPARE(SerializeDB5(w.db()) == before, warned && !answer);
}

void TestTpUpdate::removingEveryTransponderAsks_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("confirmed") << true;
    QTest::newRow("not confirmed") << false;
}

// A list that matches none of Astra's four transponders, all of them
// checked for removal.
void TestTpUpdate::removingEveryTransponderAsks() {
    QFETCH(bool, answer);
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    const QByteArray before = SerializeDB5(w.db());
    f.prompts.answers << answer;
    const QByteArray other = "[SATTYPE]\n1=0192\n2=Astra\n[DVB]\n0=1\n1=10900,V,22000,56\n";
    QVERIFY(updateAstraFrom(f, other, [&](auto* dialog) {
        auto* table = control<QTableWidget>(dialog, "cxGTV_TpDiff");
        for (int row : rowsOf(table, QStringLiteral("Not in the list")))
            setChecked(table, row, true);
        QTest::mouseClick(control<QPushButton>(dialog, "cxButton_OK"), Qt::LeftButton);
        if (dialog->isVisible())
            QTest::mouseClick(control<QPushButton>(dialog, "cxButton_Cancel"), Qt::LeftButton);
    }));
    const QStringList questions = f.prompts.texts(QStringLiteral("question"));
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions[0].contains(QStringLiteral("Astra (4 transponders, 8 channels)")),
             qPrintable(questions[0]));
    if (!answer) {
        QCOMPARE(SerializeDB5(w.db()), before);
        return;
    }
    // The new one where Astra's first one was.
    QCOMPARE(int(w.db().TpCount), 4);
    QCOMPARE(int(w.db().TpList[0].SatIndex), 0);
    QCOMPARE(int(w.db().TpList[0].Frequency), 10900);
    QCOMPARE(int(w.db().ChannelCount), 6);
}

void TestTpUpdate::slowReadShowsProgress_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("finishes") << false;
    QTest::newRow("cancelled") << true;
}

// A read that takes longer than a moment shows a progress box; Cancel
// stops it and keeps the list read before.
void TestTpUpdate::slowReadShowsProgress() {
    QFETCH(bool, cancel);
    ProgramFixture f;
    f.startWith(*interleaved());
    QVERIFY(updateAstraFromFile(f, [&](TransponderUpdateDialog* d) {
        std::atomic<bool> release{false};
        d->setListReader([&](const QString& path, TpListFile& file, ReadProgress* progress) {
            progress->permille = 500;
            while (!progress->cancel && !release)
                QThread::msleep(5);
            if (progress->cancel)
                return Result::failure(QStringLiteral("cancelled"));
            return ReadTpList(path, file, progress);
        });
        bool seen = false;
        whenReadingShown([&](QProgressDialog* box) {
            seen = true;
            QVERIFY(box->isModal() || box->windowModality() != Qt::NonModal);
            if (cancel)
                QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
            else
                release = true;
        });
        const QString other = f.path(QStringLiteral("other.ini"));
        f.writeFile(QStringLiteral("other.ini"), QByteArray(AstraIni).replace("11700", "11750"));
        QCOMPARE(d->OpenList(other), !cancel);
        QVERIFY(seen);
        QCOMPARE(control<QLabel>(d, "cxL_Source")->text(),
                 cancel ? QStringLiteral("astra.ini") : QStringLiteral("other.ini"));
        QVERIFY(f.prompts.texts(QStringLiteral("error")).isEmpty());
    }));
}

// Every fixture list, each of its satellites: the dialog and the command
// line read the same rows, notes and skipped lines.
void TestTpUpdate::commandLineAgrees() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    const QString db = f.path(QStringLiteral("agree.db5"));
    f.writeFile(QStringLiteral("agree.db5"), SerializeDB5(w.db()));
    const QFileInfoList files =
        QDir(QStringLiteral(DISHPOINT_TEST_DATA "/tplists")).entryInfoList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    TransponderUpdateDialog* d = updateDialog(w);
    d->setScanTables({});
    grid(w, "cxGTV_SAT")->focusRecord(0);
    int compared = 0;
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "aUpdateTransponders"); },
        [&] {
            for (const QFileInfo& file : files) {
                const QString path = file.filePath();
                const bool read = d->OpenList(path);
                auto* satellites = control<QComboBox>(d, "cxCB_ListSatellite");
                const int count = read ? satellites->count() : 1;
                for (int k = 0; k < count; ++k) {
                    if (read)
                        satellites->setCurrentIndex(k);
                    QProcess cli;
                    cli.start(QStringLiteral(DISHPOINT_BINARY_DIR "/src/dishpoint-cli"),
                              {"tp-update", db, "--satellite", "1", "--list-satellite",
                               QString::number(k + 1), "--any-orbit", "--dry-run", path});
                    QVERIFY(cli.waitForFinished(30000));
                    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
                    const QString err = QString::fromUtf8(cli.readAllStandardError());
                    const QString where = file.fileName() + QStringLiteral(" satellite ") +
                                          QString::number(k + 1) + u'\n' + err;
                    QStringList notes = err.split(u'\n', Qt::SkipEmptyParts);
                    const QString prefix = QStringLiteral("dishpoint-cli: ") + path + ": ";
                    const bool usable = read && cli.exitCode() == 0;
                    if (!usable) {
                        // Refused by both, or read by both and the satellite
                        // is empty (OK is off).
                        QVERIFY2(cli.exitCode() == 2, qPrintable(where));
                        QVERIFY2(!read || !control<QPushButton>(d, "cxButton_OK")->isEnabled(),
                                 qPrintable(where));
                        continue;
                    }
                    for (QString& note : notes) {
                        QVERIFY2(note.startsWith(prefix), qPrintable(where));
                        note.remove(0, prefix.size());
                    }
                    QStringList shown;
                    auto* noteList = control<QListWidget>(d, "cxLB_Notes");
                    for (int i = 0; i < noteList->count(); ++i)
                        shown << noteList->item(i)->text();
                    QCOMPARE(shown, notes);
                    QCOMPARE(dialogRows(control<QTableWidget>(d, "cxGTV_TpDiff")),
                             commandLineRows(out));
                    const QString summary = out.split(u'\n', Qt::SkipEmptyParts).constLast();
                    QCOMPARE(skippedIn(control<QLabel>(d, "cxL_Summary")->text(),
                                       QRegularExpression(QStringLiteral("skipped: (\\d+)"))),
                             skippedIn(summary, QRegularExpression(QStringLiteral(
                                                    "(\\d+) unreadable lines? of the list"))));
                    ++compared;
                }
            }
        }));
    QVERIFY(compared >= 3);
}

// What the reader noted and the doubts of each row are shown; rows in doubt
// start unchecked.
void TestTpUpdate::notesAndDoubtsShown() {
    ProgramFixture f;
    f.startWith(*interleaved());
    const QByteArray messy = "[SATTYPE]\n1=0192\n2=Astra\n[DVB]\n0=5\n1=11000,H,285,34\n"
                             "2=18507,V,27500,34\n3=11200,V,20000,34\n4=11200,V,22000,34,S2\n"
                             "5=bad\n";
    QVERIFY(updateAstraFrom(f, messy, [&](TransponderUpdateDialog* d) {
        auto* table = control<QTableWidget>(d, "cxGTV_TpDiff");
        QCOMPARE(column(table, 0), (QStringList{"Changed", "Unchanged", "Not in the list",
                                                "Not in the list", "New"}));
        QCOMPARE(checks(table), (QList<bool>{false, false, false, false, false}));
        auto tip = [&](int row) { return table->item(row, 2)->toolTip(); };
        QVERIFY2(tip(0).contains(QStringLiteral("Values changed to fit the meter")) &&
                     tip(0).contains(QStringLiteral("symbol rate 285 kS/s set to 1000")),
                 qPrintable(tip(0)));
        QVERIFY2(tip(1).contains(QStringLiteral("also listed with 20000 kS/s (line 8)")),
                 qPrintable(tip(1)));
        QVERIFY(tip(2).isEmpty());
        QVERIFY2(tip(4).contains(QStringLiteral("The LNB cannot receive 18507 MHz")),
                 qPrintable(tip(4)));
        for (int row : {0, 1, 4})
            QVERIFY(!table->item(row, 0)->icon().isNull());
        QVERIFY(table->item(2, 0)->icon().isNull());

        auto* notes = control<QListWidget>(d, "cxLB_Notes");
        QVERIFY(notes->isVisible());
        QStringList lines;
        for (int i = 0; i < notes->count(); ++i)
            lines << notes->item(i)->text();
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.join(u'\n').contains(QStringLiteral("line 10:")),
                 qPrintable(lines.join(u'\n')));
        const QString summary = control<QLabel>(d, "cxL_Summary")->text();
        QVERIFY2(summary.contains(QStringLiteral("2 left unchecked")) &&
                     summary.contains(QStringLiteral("1 unreadable line of the list skipped.")),
                 qPrintable(summary));
        // A clean list has no notes.
        f.writeFile(QStringLiteral("clean.ini"), AstraIni);
        QVERIFY(d->OpenList(f.path(QStringLiteral("clean.ini"))));
        QVERIFY(!notes->isVisible());
    }));
}

// The scan tables of a test: Astra's list at 19.2 E and another one.
std::vector<ScanTable> testTables(ProgramFixture& f) {
    f.writeFile(QStringLiteral("Astra-19.2E"), AstraIni);
    f.writeFile(QStringLiteral("Hotbird-13.0E"), QByteArray(AstraIni).replace("0192", "0130"));
    std::vector<ScanTable> tables(2);
    tables[0] = {QStringLiteral("Astra-19.2E"), f.path(QStringLiteral("Astra-19.2E")), false, true,
                 OrbitWord(192)};
    tables[1] = {QStringLiteral("Hotbird-13.0E"), f.path(QStringLiteral("Hotbird-13.0E")), false,
                 true, OrbitWord(130)};
    return tables;
}

// By keyboard: the search has the focus, Enter picks a table and applies
// nothing, Space and Enter toggle the selected rows, Tab leaves the table,
// Ctrl+Enter applies.
void TestTpUpdate::keyboard() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    TransponderUpdateDialog* d = updateDialog(w);
    d->setScanTables(testTables(f));
    grid(w, "cxGTV_SAT")->focusRecord(0);
    QVERIFY(whileShown(
        d, [&] { menuCommand(w, "aUpdateTransponders"); },
        [&] {
            auto* search = control<QLineEdit>(d, "cxTE_TableSearch");
            QCOMPARE(d->focusWidget(), search);
            QTest::keyClicks(search, QStringLiteral("hot"));
            QTest::keyClick(search, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QCOMPARE(control<QLabel>(d, "cxL_Source")->text(), QStringLiteral("Hotbird-13.0E"));
            QVERIFY(!w.isModified());

            auto* table = control<QTableWidget>(d, "cxGTV_TpDiff");
            table->setFocus();
            const QList<bool> before = checks(table);
            table->selectRow(0);
            QTest::keyClick(table, Qt::Key_Space);
            QList<bool> after = before;
            after[0] = !after[0];
            QCOMPARE(checks(table), after);
            QTest::keyClick(table, Qt::Key_Return);
            QCOMPARE(checks(table), before);
            QVERIFY(d->isVisible());
            // Rows 0 and 2 selected, one of them unchecked: both checked.
            table->clearSelection();
            table->selectionModel()->select(table->model()->index(0, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
            table->selectionModel()->select(table->model()->index(3, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
            QTest::keyClick(table, Qt::Key_Space);
            QVERIFY(checks(table)[0] && checks(table)[3]);
            QTest::keyClick(table, Qt::Key_Space);
            QVERIFY(!checks(table)[0] && !checks(table)[3]);
            QTest::keyClick(table, Qt::Key_Tab);
            QVERIFY(d->focusWidget() != table);
            // Hotbird's list is at another orbit: OK asks once more.
            f.prompts.answers << true;
            QTest::keyClick(d->focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        }));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(f.prompts.texts(QStringLiteral("question")).size(), 1);
    QVERIFY(w.isModified());
}

void TestTpUpdate::checkButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<bool>>("checked");
    // New, Changed, Unchanged, Not in the list, New, Changed.
    QTest::newRow("all") << "cxButton_CheckAll" << QList<bool>{true, true, false, true, true, true};
    QTest::newRow("none") << "cxButton_CheckNone"
                          << QList<bool>{false, false, false, false, false, false};
    QTest::newRow("new") << "cxButton_CheckNew"
                         << QList<bool>{true, false, false, false, true, false};
    QTest::newRow("changed") << "cxButton_CheckChanged"
                             << QList<bool>{false, true, false, false, false, true};
}

// From none, each button checks its rows; the removal warning follows.
void TestTpUpdate::checkButtons() {
    QFETCH(QString, button);
    QFETCH(QList<bool>, checked);
    ProgramFixture f;
    f.startWith(*interleaved());
    QVERIFY(updateAstraFromFile(f, [&](TransponderUpdateDialog* d) {
        auto* table = control<QTableWidget>(d, "cxGTV_TpDiff");
        QTest::mouseClick(control<QPushButton>(d, "cxButton_CheckNone"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(d, qPrintable(button)), Qt::LeftButton);
        QCOMPARE(checks(table), checked);
        QCOMPARE(control<QLabel>(d, "cxL_RemovalWarning")->isVisible(), checked[3]);
    }));
}

// A reopened dialog starts with the default tolerance; a search that hides
// the chosen table drops its difference.
void TestTpUpdate::freshOnEveryOpening() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    TransponderUpdateDialog* d = updateDialog(w);
    d->setScanTables(testTables(f));
    grid(w, "cxGTV_SAT")->focusRecord(0);
    for (int opening = 0; opening < 2; ++opening) {
        QVERIFY(whileShown(
            d, [&] { menuCommand(w, "aUpdateTransponders"); },
            [&] {
                auto* tolerance = control<QSpinBox>(d, "cxSE_Tolerance");
                QCOMPARE(tolerance->value(), DefaultTolerance);
                tolerance->setValue(7);
                QCOMPARE(control<QLabel>(d, "cxL_Source")->text(), QStringLiteral("Astra-19.2E"));
                auto* ok = control<QPushButton>(d, "cxButton_OK");
                QVERIFY(ok->isEnabled());
                QTest::keyClicks(control<QLineEdit>(d, "cxTE_TableSearch"), QStringLiteral("hot"));
                QVERIFY(!ok->isEnabled());
                QCOMPARE(control<QTableWidget>(d, "cxGTV_TpDiff")->rowCount(), 0);
                QCOMPARE(control<QLabel>(d, "cxL_Source")->text(),
                         QStringLiteral("No list chosen"));
                QTest::mouseClick(control<QPushButton>(d, "cxButton_Cancel"), Qt::LeftButton);
            }));
    }
    QVERIFY(!w.isModified());
}

QTEST_MAIN(TestTpUpdate)
#include "tst_tpupdate.moc"
