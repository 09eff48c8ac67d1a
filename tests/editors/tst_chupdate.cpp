// Channels from a public channel list through the whole program: the
// satellite list's command, the difference grouped by transponder with its
// check boxes, the orbit choice, the one undo step of OK and the refusal.

#include "database/dbfile.h"
#include "database/names.h"
#include "editors/channelupdatedialog.h"
#include "localisation/languagecontroller.h"
#include "localisation/languagefile.h"
#include "localisation/messages.h"
#include "localisation/pluralforms.h"
#include "mainwindow/mainwindow.h"
#include "support/gui/editortest.h"
#include "support/gui/mainwindowparts.h"
#include "support/randomdb.h"
#include "support/testfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using TpLists::OrbitWord;

namespace {

constexpr uint8_t V = 0, H = 1;

// Astra and Hot Bird, their transponders and channels interleaved.
std::unique_ptr<Database> interleaved() {
    auto db = NewDatabase();
    db->LnbCount = 1;
    PackName(QStringLiteral("Universal"), db->LnbList[0].Name);
    // Receives the list's frequencies: no transponder is left in doubt.
    db->LnbList[0].SwitchFreq = 11700;
    db->LnbList[0].Lo1Freq = 9750;
    db->LnbList[0].Lo2Freq = 10600;
    db->SatCount = 3;
    const struct {
        const char* name;
        int orbit;
    } sats[] = {{"Astra", 192}, {"Hotbird", 130}, {"Hispasat", -300}};
    for (int i = 0; i < 3; ++i) {
        PackName(QLatin1String(sats[i].name), db->SatList[size_t(i)].Name);
        db->SatList[size_t(i)].Orbit = OrbitWord(sats[i].orbit);
    }
    const struct {
        int sat, frequency, symbolRate;
        uint8_t polarity;
    } tps[] = {{0, 11000, 27500, H},
               {1, 11010, 27500, V},
               {0, 11200, 22000, V},
               {1, 11300, 27500, H},
               {2, 12000, 27500, V}};
    db->TpCount = 5;
    for (int i = 0; i < db->TpCount; ++i) {
        TTpRecord& t = db->TpList[size_t(i)];
        t.SatIndex = uint8_t(tps[i].sat);
        t.Frequency = uint16_t(tps[i].frequency);
        t.SymbolRate = uint16_t(tps[i].symbolRate);
        t.Polarity = tps[i].polarity;
    }
    const struct {
        int tp, sid;
        const char* name;
        int video, audio;
    } channels[] = {{0, 0x65, "Alpha", 0, 0},
                    {1, 5, "Hot One", 0x500, 0x501},
                    {2, 0x67, "Gamma", 0x300, 0x301},
                    {0, 0x99, "Old", 0x700, 0x701},
                    {3, 6, "Hot Two", 0x600, 0x601}};
    db->ChannelCount = 5;
    for (int i = 0; i < db->ChannelCount; ++i) {
        TChannelRecord& c = db->ChannelList[size_t(i)];
        c.TpIndex = uint16_t(channels[i].tp);
        c.Sid = uint16_t(channels[i].sid);
        PackName(QLatin1String(channels[i].name), c.Name);
        c.VideoPid = uint16_t(channels[i].video);
        c.AudioPid = uint16_t(channels[i].audio);
        c.PcrPid = c.VideoPid;
        c.AudioCodec = 1; // MPEG
    }
    return db;
}

// A lamedb of format 4 for Astra: Alpha with its PIDs now, Beta and the
// radio Xradio new on 11000 H, Gamma as it is on 11200 V, Delta on 11600 H
// (a transponder Astra lacks) and Hot One at 13.0 E.
const QByteArray AstraLamedb = "eDVB services /4/\n"
                               "transponders\n"
                               "00c00000:0001:0001\n"
                               "\ts 11000000:27500000:0:2:192:2:0\n"
                               "/\n"
                               "00c00000:0002:0001\n"
                               "\ts 11200000:22000000:1:2:192:2:0:1:2:0:2\n"
                               "/\n"
                               "00c00000:0003:0001\n"
                               "\ts 11600000:27500000:0:2:192:2:0:1:2:0\n"
                               "/\n"
                               "00820000:0004:0002\n"
                               "\ts 11010000:27500000:1:2:130:2:0\n"
                               "/\n"
                               "end\n"
                               "services\n"
                               "0065:00c00000:0001:0001:1:0\n"
                               "Alpha\n"
                               "p:A,c:000200,c:010201,c:030200,C:0000\n"
                               "0066:00c00000:0001:0001:1:0\n"
                               "Beta\n"
                               "p:B,c:000210,c:010211\n"
                               "0068:00c00000:0001:0001:2:0\n"
                               "Xradio\n"
                               "p:X,c:010220\n"
                               "0067:00c00000:0002:0001:1:0\n"
                               "Gamma\n"
                               "p:G,c:000300,c:010301,c:030300\n"
                               "0070:00c00000:0003:0001:1:0\n"
                               "Delta\n"
                               "p:D,c:000400,c:010401\n"
                               "0005:00820000:0004:0002:1:0\n"
                               "Hot One\n"
                               "p:H,c:000500,c:010501\n"
                               "end\n";

ChannelUpdateDialog* updateDialog(const MainWindow& w) {
    return MainWindowParts::part<ChannelUpdateDialog>(w, "F_ChUpdate", Qt::FindDirectChildrenOnly);
}

template <class T> T* control(const ChannelUpdateDialog* d, const char* name) {
    return MainWindowParts::part<T>(*d, name);
}

// Each channel as "name frequency polarity video-pid".
QStringList channelTransponders(const Database& db) {
    QStringList out;
    for (int i = 0; i < db.ChannelCount; ++i) {
        const TChannelRecord& c = db.ChannelList[size_t(i)];
        const TTpRecord& t = db.TpList[c.TpIndex];
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(UnpackName(c.Name))
                   .arg(t.Frequency)
                   .arg(QChar(t.Polarity == H ? u'H' : u'V'))
                   .arg(c.VideoPid);
    }
    return out;
}

// The tree as "group" lines and indented "kind name checked" lines.
QStringList treeRows(const QTreeWidget* tree) {
    QStringList rows;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* top = tree->topLevelItem(g);
        QString head = top->text(0);
        if (top->flags() & Qt::ItemIsUserCheckable)
            head +=
                top->checkState(0) == Qt::Checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        rows << head;
        for (int c = 0; c < top->childCount(); ++c) {
            const QTreeWidgetItem* item = top->child(c);
            QString mark = QStringLiteral("   ");
            if (item->flags() & Qt::ItemIsUserCheckable)
                mark = item->checkState(0) == Qt::Checked ? QStringLiteral("[x]")
                                                          : QStringLiteral("[ ]");
            rows << QStringLiteral("  %1 %2 %3").arg(mark, item->text(0), item->text(2));
        }
    }
    return rows;
}

QTreeWidgetItem* rowNamed(QTreeWidget* tree, const QString& name) {
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* top = tree->topLevelItem(g);
        for (int c = 0; c < top->childCount(); ++c) {
            if (top->child(c)->text(2).endsWith(name))
                return top->child(c);
        }
    }
    return nullptr;
}

// The row chosen with the keys and Space pressed on it.
void toggleWithSpace(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->setFocus();
    tree->setCurrentItem(item);
    QTest::keyClick(tree, Qt::Key_Space);
}

// "Update Channels..." on satellite sat, the lamedb read through
// "File..."; act runs while the dialog is up. True when it was shown.
bool updateFrom(ProgramFixture& f, int sat, const std::function<void(ChannelUpdateDialog*)>& act) {
    MainWindow& w = f.main();
    f.writeFile(QStringLiteral("lamedb"), AstraLamedb);
    ChannelUpdateDialog* d = updateDialog(w);
    grid(w, "cxGTV_SAT")->focusRecord(sat);
    f.prompts.fileNames << f.path(QStringLiteral("lamedb"));
    return whileShown(
        d, [&] { menuCommand(w, "aUpdateChannels"); },
        [&] {
            QTest::mouseClick(control<QPushButton>(d, "cxButton_File"), Qt::LeftButton);
            act(d);
        });
}

} // namespace

class TestChUpdate : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageConstants::resetToDefaults(); }

    void menuEntries();
    void differenceShown();
    void apply_data();
    void apply();
    void listOfAnotherOrbit_data();
    void listOfAnotherOrbit();
    void refusedPlanChangesNothing();
    void readFailureKeepsList();
    void changesInTheLanguage_data();
    void changesInTheLanguage();
};

void TestChUpdate::menuEntries() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    QCOMPARE(action(w, "aUpdateChannels")->text(), QStringLiteral("Update Channels..."));
    // Beside "Update Transponders..." in the satellites' menu and Tools.
    for (const char* name : {"pmSatellites", "pmTools"}) {
        const QList<QAction*> items = popupMenu(w, name)->actions();
        const qsizetype at = items.indexOf(action(w, "aUpdateTransponders"));
        QVERIFY(at >= 0 && at + 1 < items.size());
        QCOMPARE(items[at + 1], action(w, "aUpdateChannels"));
        QMenu* menu = popupMenu(w, name);
        grid(w, "cxGTV_SAT")->setCurrentIndex(QModelIndex());
        emit menu->aboutToShow();
        QVERIFY(!action(w, "aUpdateChannels")->isEnabled());
        grid(w, "cxGTV_SAT")->focusRecord(1);
        emit menu->aboutToShow();
        QVERIFY(action(w, "aUpdateChannels")->isEnabled());
    }
}

void TestChUpdate::differenceShown() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    ChannelUpdateDialog* d = updateDialog(w);
    QVERIFY(updateFrom(f, 0, [&](ChannelUpdateDialog* dialog) {
        const QString target = QStringLiteral("Update the channels of Astra (19.2\u00B0 E)");
        QCOMPARE(dialog->windowTitle(), target);
        QCOMPARE(control<QLabel>(dialog, "cxL_Target")->text(), target);
        QCOMPARE(control<QLabel>(dialog, "cxL_Source")->text(), QStringLiteral("lamedb"));
        // Every format under one filter, then each.
        const FileDialogSpec asked = f.prompts.asked.constLast().dialogSpec;
        QCOMPARE(asked.pattern, QStringLiteral("*"));
        QCOMPARE(asked.moreFilters.size(), 3);
        // The satellite at Astra's orbit is chosen.
        auto* orbit = control<QComboBox>(dialog, "cxCB_ListSatellite");
        QVERIFY(orbit->isVisible());
        QCOMPARE(orbit->count(), 2);
        QCOMPARE(orbit->currentText(), QStringLiteral("19.2\u00B0 E: 5 services"));
        QVERIFY(!control<QLabel>(dialog, "cxL_OrbitWarning")->isVisible());

        auto* tree = control<QTreeWidget>(dialog, "cxGTV_ChDiff");
        // The rows have the focus once the list is read.
        QCOMPARE(dialog->focusWidget(), tree);
        const QStringList proposed = {"11000 HOR 27500",
                                      "  [x] Changed Alpha",
                                      "  [x] New Beta",
                                      "  [x] New Xradio",
                                      "  [ ] Not in the list Old",
                                      "11200 VER 22000",
                                      "      Unchanged Gamma",
                                      "11600 HOR 27500, a transponder the satellite lacks [ ]",
                                      "  [x] New Delta"};
        QCOMPARE(treeRows(tree), proposed);
        QCOMPARE(
            rowNamed(tree, "Alpha")->text(4),
            QStringLiteral("Video PID 0 \u2192 512, Audio PID 0 \u2192 513, PCR PID 0 \u2192 512"));
        QCOMPARE(control<QLabel>(dialog, "cxL_Summary")->text(),
                 CountedConstText("ChDiffSummary", {"2", "1", "1", "0", "0", "7", "5"}));

        // The choices make the difference again: radio only, at most one
        // per transponder, the lacking transponder added.
        control<QCheckBox>(dialog, "cxCB_Tv")->click();
        QCOMPARE(treeRows(tree).filter(QStringLiteral("New")), QStringList{"  [x] New Xradio"});
        control<QCheckBox>(dialog, "cxCB_Tv")->click();
        control<QCheckBox>(dialog, "cxCB_AddTransponders")->click();
        QVERIFY(treeRows(tree).contains(
            QStringLiteral("11600 HOR 27500, a transponder the satellite lacks [x]")));
        typeInto(control<QSpinBox>(dialog, "cxSE_PerTransponder"), QStringLiteral("1"));
        QCOMPARE(treeRows(tree).filter(QStringLiteral("New")), QStringList{"  [x] New Delta"});

        // Space toggles the selected rows; the summary follows.
        control<QSpinBox>(dialog, "cxSE_PerTransponder")->setValue(0);
        tree->setFocus();
        rowNamed(tree, "Beta")->setSelected(true);
        rowNamed(tree, "Xradio")->setSelected(true);
        QTest::keyClick(tree, Qt::Key_Space);
        QVERIFY(treeRows(tree).contains(QStringLiteral("  [ ] New Beta")));
        QVERIFY(treeRows(tree).contains(QStringLiteral("  [ ] New Xradio")));
        QVERIFY(control<QLabel>(dialog, "cxL_Summary")->text().startsWith(QStringLiteral("1 new")));

        // "File..." offers the file read last; a cancelled pick keeps the list.
        QTest::mouseClick(control<QPushButton>(dialog, "cxButton_File"), Qt::LeftButton);
        QCOMPARE(f.prompts.asked.constLast().offered, f.path(QStringLiteral("lamedb")));
        QCOMPARE(control<QLabel>(dialog, "cxL_Source")->text(), QStringLiteral("lamedb"));
        QVERIFY(treeRows(tree).contains(QStringLiteral("  [ ] New Beta")));
        QTest::keyClick(dialog, Qt::Key_Escape);
    }));
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(!action(w, "aUndo")->isEnabled());
}

void TestChUpdate::apply_data() {
    QTest::addColumn<bool>("addTransponders");
    QTest::addColumn<bool>("removeMissing");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<bool>("okByKeys");
    // Beta unchecked; the new one goes after the last channel of its
    // transponder.
    QTest::newRow("as proposed") << false << false
                                 << QStringList{"Alpha 11000 H 512", "Hot One 11010 V 1280",
                                                "Gamma 11200 V 768", "Old 11000 H 1792",
                                                "Xradio 11000 H 0",  "Hot Two 11300 H 1536"}
                                 << false;
    QTest::newRow("lacking added, missing removed")
        << true << true
        << QStringList{"Alpha 11000 H 512",    "Delta 11600 H 1024",   "Gamma 11200 V 768",
                       "Hot One 11010 V 1280", "Hot Two 11300 H 1536", "Xradio 11000 H 0"}
        << true;
}

void TestChUpdate::apply() {
    QFETCH(bool, addTransponders);
    QFETCH(bool, removeMissing);
    QFETCH(QStringList, channels);
    QFETCH(bool, okByKeys);
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    const QByteArray before = SerializeDB5(w.db());
    ChannelUpdateDialog* d = updateDialog(w);
    QVERIFY(updateFrom(f, 0, [&](ChannelUpdateDialog* dialog) {
        if (addTransponders)
            control<QCheckBox>(dialog, "cxCB_AddTransponders")->click();
        if (removeMissing)
            control<QCheckBox>(dialog, "cxCB_RemoveMissing")->click();
        auto* tree = control<QTreeWidget>(dialog, "cxGTV_ChDiff");
        toggleWithSpace(tree, rowNamed(tree, "Beta"));
        // Ctrl+Enter is OK; a plain Enter only toggles.
        if (okByKeys)
            QTest::keyClick(tree, Qt::Key_Return, Qt::ControlModifier);
        else
            QTest::mouseClick(control<QPushButton>(dialog, "cxButton_OK"), Qt::LeftButton);
    }));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QStringList shown = channelTransponders(w.db());
    // A transponder added changes where channels go; compare as a set then.
    if (addTransponders)
        std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, channels);
    QCOMPARE(int(w.db().TpCount), addTransponders ? 6 : 5);
    QCOMPARE(grid(w, "cxGTV_Channel")->store()->recordCount(), int(channels.size()));
    QVERIFY(f.prompts.texts(QStringLiteral("error")).isEmpty());

    // One step.
    action(w, "aUndo")->trigger();
    QCOMPARE(SerializeDB5(w.db()), before);
    QVERIFY(!action(w, "aUndo")->isEnabled());
}

void TestChUpdate::listOfAnotherOrbit_data() {
    QTest::addColumn<int>("satellite");
    QTest::addColumn<bool>("confirm");
    // Astra with the 13.0 E services picked by hand.
    QTest::newRow("picked, declined") << 0 << false;
    QTest::newRow("picked, confirmed") << 0 << true;
    // Hispasat: no orbit of the list matches, none is chosen for it.
    QTest::newRow("none at the orbit") << 2 << true;
}

void TestChUpdate::listOfAnotherOrbit() {
    QFETCH(int, satellite);
    QFETCH(bool, confirm);
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    const QByteArray before = SerializeDB5(w.db());
    ChannelUpdateDialog* d = updateDialog(w);
    QVERIFY(updateFrom(f, satellite, [&](ChannelUpdateDialog* dialog) {
        auto* orbit = control<QComboBox>(dialog, "cxCB_ListSatellite");
        auto* warning = control<QLabel>(dialog, "cxL_OrbitWarning");
        auto* ok = control<QPushButton>(dialog, "cxButton_OK");
        if (satellite == 2) {
            QCOMPARE(orbit->currentIndex(), -1);
            QCOMPARE(control<QTreeWidget>(dialog, "cxGTV_ChDiff")->topLevelItemCount(), 0);
            QVERIFY(!ok->isEnabled());
        }
        QVERIFY(!warning->isVisible());
        // A deliberate pick with the keys.
        orbit->setFocus();
        QTest::keyClick(orbit, Qt::Key_Home);
        QCOMPARE(orbit->currentText(), QStringLiteral("13.0\u00B0 E: 1 service"));
        QVERIFY(warning->isVisible());
        QVERIFY(
            warning->text().startsWith(QStringLiteral("The services chosen are those at 13.0")));
        QVERIFY(ok->isEnabled());
        // Hot One's transponder, 11010 V, is one the satellite lacks.
        control<QCheckBox>(dialog, "cxCB_AddTransponders")->click();
        f.prompts.answers << confirm;
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(f.prompts.texts(QStringLiteral("question")).size(), 1);
        if (!confirm) {
            QVERIFY(dialog->isVisible());
            QCOMPARE(SerializeDB5(w.db()), before);
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    }));
    QCOMPARE(d->result(), int(confirm ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(SerializeDB5(w.db()) == before, !confirm);
    QCOMPARE(int(w.db().ChannelCount), confirm ? 6 : 5);
    QCOMPARE(int(w.db().TpCount), confirm ? 6 : 5);
}

void TestChUpdate::refusedPlanChangesNothing() {
    auto db = interleaved();
    // Room for one of the two new channels.
    for (int i = db->ChannelCount; i < MaxChannels - 1; ++i) {
        TChannelRecord& c = db->ChannelList[size_t(i)];
        c.TpIndex = 4;
        c.Sid = uint16_t(i);
    }
    db->ChannelCount = MaxChannels - 1;
    ProgramFixture f;
    MainWindow& w = f.startWith(*db);
    const QByteArray before = SerializeDB5(w.db());
    ChannelUpdateDialog* d = updateDialog(w);
    QVERIFY(updateFrom(f, 0, [&](ChannelUpdateDialog* dialog) {
        auto* ok = control<QPushButton>(dialog, "cxButton_OK");
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(f.prompts.texts(QStringLiteral("error")),
                 QStringList{CountedConstText("ChListFull", {"1", "2"})});
        QVERIFY(dialog->isVisible());
        QCOMPARE(SerializeDB5(w.db()), before);
        QVERIFY(!action(w, "aUndo")->isEnabled());
        // One new one fits.
        toggleWithSpace(control<QTreeWidget>(dialog, "cxGTV_ChDiff"),
                        rowNamed(control<QTreeWidget>(dialog, "cxGTV_ChDiff"), "Beta"));
        QTest::mouseClick(ok, Qt::LeftButton);
    }));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(int(w.db().ChannelCount), MaxChannels);
}

void TestChUpdate::readFailureKeepsList() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*interleaved());
    ChannelUpdateDialog* d = updateDialog(w);
    QVERIFY(updateFrom(f, 0, [&](ChannelUpdateDialog* dialog) {
        auto* tree = control<QTreeWidget>(dialog, "cxGTV_ChDiff");
        const QStringList shown = treeRows(tree);
        dialog->setListReader(
            [](const QString&, TpLists::ChListFile& file, TpLists::ReadProgress*) {
                file.services.emplace_back();
                return Result::failure(QStringLiteral("broken.conf: nothing could be read"));
            });
        f.prompts.fileNames << f.path(QStringLiteral("broken.conf"));
        QTest::mouseClick(control<QPushButton>(dialog, "cxButton_File"), Qt::LeftButton);
        QCOMPARE(f.prompts.texts(QStringLiteral("error")),
                 QStringList{QStringLiteral("broken.conf: nothing could be read")});
        QCOMPARE(control<QLabel>(dialog, "cxL_Source")->text(), QStringLiteral("lamedb"));
        QCOMPARE(treeRows(tree), shown);
        QTest::mouseClick(control<QPushButton>(dialog, "cxButton_OK"), Qt::LeftButton);
    }));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(int(w.db().ChannelCount), 7);
}

QTEST_MAIN(TestChUpdate)
void TestChUpdate::changesInTheLanguage_data() {
    QTest::addColumn<int>("langId");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("orbit");
    QTest::newRow("English")
        << int(DefaultLanguageId)
        << "Video PID 0 \u2192 512, Audio PID 0 \u2192 513, PCR PID 0 \u2192 512"
        << "19.2\u00B0 E: 5 services";
    QTest::newRow("German")
        << 1031 << "Video-PID 0 \u2192 512, Audio-PID 0 \u2192 513, PCR-PID 0 \u2192 512"
        << "19.2\u00B0 E: 5 Dienste";
    QTest::newRow("French")
        << 1036 << "PID vid\u00E9o 0 \u2192 512, PID audio 0 \u2192 513, PID PCR 0 \u2192 512"
        << "19.2\u00B0 E : 5 services";
}

// The changed fields and the counts read in the window's language, and
// follow a switch while the window is open.
void TestChUpdate::changesInTheLanguage() {
    QFETCH(int, langId);
    QFETCH(QString, changes);
    QFETCH(QString, orbit);
    ProgramFixture f;
    for (const char* name : {"German.lng", "French.lng", "Turkish.lng"}) {
        f.writeFile(QLatin1String(name),
                    ReadWholeFile(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/") +
                                  QLatin1String(name)));
    }
    MainWindow& w = f.startWith(*interleaved());
    QComboBox* box = languageBox(w);
    QVERIFY(updateFrom(f, 0, [&](ChannelUpdateDialog* dialog) {
        if (langId != DefaultLanguageId) {
            box->setCurrentIndex(box->findText(LanguageDisplayName(uint16_t(langId))));
            QVERIFY(box->currentIndex() > 0);
        }
        auto* tree = control<QTreeWidget>(dialog, "cxGTV_ChDiff");
        QCOMPARE(rowNamed(tree, "Alpha")->text(4), changes);
        QCOMPARE(control<QComboBox>(dialog, "cxCB_ListSatellite")->currentText(), orbit);
        QTest::mouseClick(control<QPushButton>(dialog, "cxButton_Cancel"), Qt::LeftButton);
    }));
}

#include "tst_chupdate.moc"
