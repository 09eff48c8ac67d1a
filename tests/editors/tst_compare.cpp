// The Compare window: the other file asked for and compared, the tree of
// differences per satellite, and Copy bringing checked records here as one
// step, refused as a whole at a list's limit.

#include "check/checkrules.h"
#include "compare/comparison.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "editors/comparewindow.h"
#include "localisation/messages.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/twodatabases.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

CompareWindow* compareDialog(const MainWindow& w) {
    return MainWindowParts::part<CompareWindow>(w, "F_Compare", Qt::FindDirectChildrenOnly);
}

QTreeWidgetItem* topItem(QTreeWidget* tree, const QString& start) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0).startsWith(start))
            return tree->topLevelItem(i);
    }
    return nullptr;
}
QTreeWidgetItem* childItem(QTreeWidgetItem* parent, const QString& start) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0).startsWith(start))
            return parent->child(i);
    }
    return nullptr;
}

struct Program {
    ProgramFixture f;
    MainWindow* w = nullptr;
    std::unique_ptr<Database> here = std::make_unique<Database>();
    std::unique_ptr<Database> there = std::make_unique<Database>();
    QString otherPath;

    explicit Program(void (*fillHere)(Database&) = FillHere,
                     void (*fillThere)(Database&) = FillThere) {
        fillHere(*here);
        fillThere(*there);
        otherPath = f.path(QStringLiteral("other.db5"));
        const Result r = SaveDB5(*there, otherPath);
        if (!r)
            qFatal("%s", qPrintable(r.error));
        w = &f.startWith(*here);
    }
    ~Program() {
        f.prompts.answers.clear();
        f.close();
    }
    CompareWindow* dialog() { return compareDialog(*w); }
    QTreeWidget* tree() { return MainWindowParts::part<QTreeWidget>(*dialog(), "cxTL_Compare"); }
    QPushButton* copyButton() { return MainWindowParts::part<QPushButton>(*dialog(), "cxB_Copy"); }
    void load() { QVERIFY(dialog()->LoadOther(otherPath)); }
    // Starts anew with the shipped translations and the language chosen.
    void restartIn(const QString& language) {
        f.close();
        for (const char* file : {"French.lng", "German.lng", "Turkish.lng"}) {
            QVERIFY(QFile::copy(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/") +
                                    QLatin1String(file),
                                f.path(QLatin1String(file))));
        }
        w = &f.startWith(*here);
        if (language.isEmpty())
            return;
        QComboBox* box = languageBox(*w);
        box->setCurrentIndex(box->findText(language));
        QVERIFY(box->currentIndex() > 0);
    }
};

// The record a path of texts names: satellite, transponder, channel.
QTreeWidgetItem* itemAt(QTreeWidget* tree, const QStringList& path) {
    QTreeWidgetItem* item = topItem(tree, path.value(0));
    for (int i = 1; item && i < path.size(); ++i)
        item = childItem(item, path.at(i));
    return item;
}

using Edit = void (*)(Database&);

// Astra's transponder 11778 twice, a second one on the same frequency,
// and two channels of one SID on it.
void FillTwins(Database& db) {
    FillHere(db);
    db.TpCount = 5;
    db.TpList[4] = {0, TestName("Other"), 11778, 22000, 0};
    db.ChannelList[2].Sid = 28106;
}

// The same records, the twins in the other order.
void FillTwinsSwapped(Database& db) {
    FillTwins(db);
    std::swap(db.TpList[0], db.TpList[4]);
    std::swap(db.ChannelList[0], db.ChannelList[2]);
    for (int k = 0; k < db.ChannelCount; ++k) {
        if (db.ChannelList[size_t(k)].TpIndex == 0)
            db.ChannelList[size_t(k)].TpIndex = 4;
    }
}

// Full satellite list, otherwise as FillHere.
void FillHereFull(Database& db) {
    FillHere(db);
    db.SatCount = MaxSatellites;
    for (int i = 2; i < MaxSatellites; ++i) {
        db.SatList[size_t(i)] = db.SatList[0];
        PackName(QStringLiteral("Sat %1").arg(i), db.SatList[size_t(i)].Name);
        db.SatList[size_t(i)].Orbit = uint16_t(i);
    }
}

} // namespace

class TestCompare : public QObject {
    Q_OBJECT
private slots:
    void commandAsksForTheFileAndShowsTheTree();
    void treeListsWhatDiffers();
    void copyBringsCheckedRecordsInOneStep_data();
    void copyBringsCheckedRecordsInOneStep();
    void copyAtTheLimit_data();
    void copyAtTheLimit();
    void fieldsReadAsTheRecordWindowsShowThem_data();
    void fieldsReadAsTheRecordWindowsShowThem();
    void copyWaitsForACheck();
    void sameRecordsInAnotherOrderAreTheSame();
    void unreadableFileShowsItsError();
    void unnamedChannelReadsWithoutDoubleBlank();
};

void TestCompare::commandAsksForTheFileAndShowsTheTree() {
    Program p;
    p.f.prompts.fileNames.enqueue(p.otherPath);
    bool shown = false;
    int rows = -1;
    QTimer::singleShot(0, p.w, [&] {
        shown = p.dialog()->isVisible();
        rows = p.tree()->topLevelItemCount();
        p.dialog()->reject();
    });
    menuCommand(*p.w, "aCompare");
    QCOMPARE(p.f.prompts.kinds(), QStringList{"open"});
    const FileDialogSpec& spec = p.f.prompts.asked.at(0).dialogSpec;
    QCOMPARE(spec.title, QStringLiteral("Compare with Database"));
    QCOMPARE(spec.pattern, QStringLiteral("*.db5 *.lgd"));
    QVERIFY(shown);
    QCOMPARE(rows, int(CompareDatabases(*p.here, *p.there).satellites.size()));

    // Cancelled: no window.
    p.f.prompts.clear();
    shown = false;
    menuCommand(*p.w, "aCompare");
    QCOMPARE(p.f.prompts.kinds(), QStringList{"open"});
    QVERIFY(!p.dialog()->isVisible());
}

void TestCompare::treeListsWhatDiffers() {
    Program p;
    p.load();
    QTreeWidget* tree = p.tree();
    QTreeWidgetItem* thor = topItem(tree, QStringLiteral("Satellite Thor"));
    QVERIFY(thor);
    QCOMPARE(thor->text(2), QStringLiteral("Only there"));
    QCOMPARE(thor->checkState(0), Qt::Unchecked); // checkable
    QCOMPARE(thor->childCount(), 2);              // its transponders

    // Hot Bird differs in its fields and in a transponder's symbol rate.
    QTreeWidgetItem* hotBird = topItem(tree, QStringLiteral("Satellite Hot Bird"));
    QVERIFY(hotBird);
    QTreeWidgetItem* tp = childItem(hotBird, QStringLiteral("Transponder 11766"));
    QVERIFY(tp);
    QCOMPARE(tp->text(1), QStringLiteral("Different"));
    QTreeWidgetItem* rate = childItem(tp, QStringLiteral("Symbol Rate"));
    QVERIFY(rate);
    QCOMPARE(rate->text(1), QStringLiteral("29900"));
    QCOMPARE(rate->text(2), QStringLiteral("27500"));
    QVERIFY(!(rate->flags() & Qt::ItemIsUserCheckable));

    // Astra's 12012 H only here: nothing to copy.
    QTreeWidgetItem* astra = topItem(tree, QStringLiteral("Satellite Astra"));
    QVERIFY(astra);
    bool onlyHere = false;
    for (int i = 0; i < astra->childCount(); ++i) {
        QTreeWidgetItem* item = astra->child(i);
        if (item->text(1) == QStringLiteral("Only here")) {
            onlyHere = true;
            QVERIFY(!(item->flags() & Qt::ItemIsUserCheckable));
        }
    }
    QVERIFY(onlyHere);
}

void TestCompare::copyBringsCheckedRecordsInOneStep_data() {
    QTest::addColumn<QString>("satellite");
    QTest::addColumn<QString>("transponder"); // empty: the satellite is checked
    QTest::addColumn<int>("satellites");      // after the copy
    QTest::addColumn<int>("transponders");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("lnbReplaced");
    QTest::newRow("satellite only there") << "Satellite Thor"
                                          << "" << 3 << 6 << 8 << true;
    QTest::newRow("transponder only there") << "Satellite Hot Bird"
                                            << "Transponder 12380" << 2 << 5 << 6 << false;
}

void TestCompare::copyBringsCheckedRecordsInOneStep() {
    QFETCH(QString, satellite);
    QFETCH(QString, transponder);
    QFETCH(int, satellites);
    QFETCH(int, transponders);
    QFETCH(int, channels);
    QFETCH(bool, lnbReplaced);
    Program p;
    p.load();
    QTreeWidgetItem* item = topItem(p.tree(), satellite);
    if (!transponder.isEmpty())
        item = childItem(item, transponder);
    QVERIFY(item);
    item->setCheckState(0, Qt::Checked);
    const int steps = p.w->document().undoCount();
    p.copyButton()->click();
    QCOMPARE(p.f.prompts.kinds(), QStringList{});
    QCOMPARE(int(p.w->db().SatCount), satellites);
    QCOMPARE(int(p.w->db().TpCount), transponders);
    QCOMPARE(int(p.w->db().ChannelCount), channels);
    QCOMPARE(p.w->document().undoCount(), steps + 1);
    // Copied, it is here too (a satellite with another LNB still differs).
    QTreeWidgetItem* after = topItem(p.tree(), satellite);
    if (!transponder.isEmpty())
        after = childItem(after, transponder);
    QVERIFY(!after || after->text(2) != QStringLiteral("Only there"));

    // The check panel says which satellite got another LNB.
    const QAbstractItemModel* problems =
        MainWindowParts::part<QTreeView>(*p.w, "cxGTV_Check")->model();
    bool noted = false;
    for (int r = 0; r < problems->rowCount(); ++r)
        noted |= problems->index(r, 0).data().toString() == CheckKindText(CheckKind::LnbReplaced);
    QCOMPARE(noted, lnbReplaced);

    action(*p.w, "aUndo")->trigger();
    QCOMPARE(p.w->db().SatCount, p.here->SatCount);
    QCOMPARE(p.w->db().TpCount, p.here->TpCount);
    QCOMPARE(p.w->db().ChannelCount, p.here->ChannelCount);
}

void TestCompare::copyAtTheLimit_data() {
    QTest::addColumn<int>("satellites"); // here, before the copy
    QTest::addColumn<QString>("satellite");
    QTest::addColumn<QString>("error"); // empty: copied
    QTest::newRow("a new satellite into a full list")
        << MaxSatellites << "Satellite Thor"
        << "Nothing was copied. Satellite list: 249 records would pass the limit of 248.";
    QTest::newRow("a matched satellite into a list past its limit")
        << MaxSatellites + 1 << "Satellite Hot Bird" << QString();
}

void TestCompare::copyAtTheLimit() {
    QFETCH(int, satellites);
    QFETCH(QString, satellite);
    QFETCH(QString, error);
    static int count = 0;
    count = satellites;
    Program p([](Database& db) {
        FillHereFull(db);
        db.SatCount = uint8_t(count);
        for (int i = MaxSatellites; i < count; ++i) {
            db.SatList[size_t(i)] = db.SatList[2];
            PackName(QStringLiteral("Sat %1").arg(i), db.SatList[size_t(i)].Name);
        }
    });
    p.load();
    QTreeWidgetItem* item = topItem(p.tree(), satellite);
    QVERIFY(item);
    item->setCheckState(0, Qt::Checked);
    p.copyButton()->click();
    QCOMPARE(int(p.w->db().SatCount), satellites);
    if (error.isEmpty()) {
        QCOMPARE(p.f.prompts.kinds(), QStringList{});
        QCOMPARE(p.w->document().undoCount(), 1);
        QCOMPARE(p.w->db().SatList[1].LnbPower, uint8_t(2)); // Hot Bird's, from there
        return;
    }
    QCOMPARE(p.f.prompts.kinds(), QStringList{"error"});
    QCOMPARE(p.f.prompts.texts(QStringLiteral("error")).at(0), error);
    QVERIFY(!p.w->document().canUndo());
    QVERIFY(topItem(p.tree(), satellite));
}

// A different record's rows: the field as its record window names it,
// codes as the lists word them, in the chosen language.
void TestCompare::fieldsReadAsTheRecordWindowsShowThem_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<Edit>("there"); // changed after FillThere
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QStringList>("row"); // caption, here, there
    const Edit none = [](Database&) {};
    const QStringList hotBird{"Satellite Hot Bird"};
    const QStringList zdf{"Satellite Astra", "Transponder 11778", "Channel ZDF"};
    QTest::newRow("LNB power") << QString() << none << hotBird
                               << QStringList{"LNB Power", "AUTO", "18V"};
    QTest::newRow("video codec") << QString() << none << zdf
                                 << QStringList{"Video Codec", "MPEG2", "H.264"};
    QTest::newRow("audio codec") << QString()
                                 << Edit([](Database& db) { db.ChannelList[1].AudioCodec = 5; })
                                 << zdf << QStringList{"Audio Codec", "MPEG", "AAC"};
    QTest::newRow("two codes of one text")
        << QString() << Edit([](Database& db) { db.ChannelList[1].AudioCodec = 3; }) << zdf
        << QStringList{"Audio Codec", "MPEG (1)", "MPEG (3)"};
    QTest::newRow("a channel's name")
        << QString() << none << zdf << QStringList{"Channel Name", "ZDF", "ZDF HD"};
    QTest::newRow("polarisation past its table")
        << QString() << Edit([](Database& db) { db.TpList[0].Polarity = 4; })
        << QStringList{"Satellite Astra", "Transponder 11778"}
        << QStringList{"Polarity", "VER", "4"};
    QTest::newRow("DiSEqC port") << QString()
                                 << Edit([](Database& db) { db.SatList[0].DiseqcPort = 3; })
                                 << hotBird << QStringList{"DiSEqC Port", "PORT B", "PORT D"};
    QTest::newRow("LNB type") << QString() << Edit([](Database& db) { db.LnbList[1].LnbType = 2; })
                              << hotBird << QStringList{"LNB Type", "UNIVERSAL", "SINGLE"};
    QTest::newRow("German") << QStringLiteral("Deutsch") << none
                            << QStringList{"Satellit Hot Bird", "Transponder 11766"}
                            << QStringList{"Symbolrate", "29900", "27500"};
    QTest::newRow("French") << QStringLiteral("français") << none << QStringList{"Satellite Hot"}
                            << QStringList{"Alimentation LNB", "AUTO", "18V"};
    QTest::newRow("Turkish") << QStringLiteral("Türkçe") << none
                             << QStringList{"Uydu Astra", "Transponder 11778", "Kanal ZDF"}
                             << QStringList{"Video Kodek", "MPEG2", "H.264"};
}

void TestCompare::fieldsReadAsTheRecordWindowsShowThem() {
    QFETCH(QString, language);
    QFETCH(Edit, there);
    QFETCH(QStringList, record);
    QFETCH(QStringList, row);
    static Edit change;
    change = there;
    Program p(FillHere, [](Database& db) {
        FillThere(db);
        change(db);
    });
    p.restartIn(language);
    p.load();
    QTreeWidgetItem* item = itemAt(p.tree(), record);
    QVERIFY(item);
    QTreeWidgetItem* field = childItem(item, row.at(0));
    QVERIFY2(field, qPrintable(row.at(0)));
    QCOMPARE((QStringList{field->text(0), field->text(1), field->text(2)}), row);
}

void TestCompare::copyWaitsForACheck() {
    Program p;
    p.load();
    QPushButton* copy = p.copyButton();
    QPushButton* close = MainWindowParts::part<QPushButton>(*p.dialog(), "cxB_Close");
    QVERIFY(!copy->isEnabled());
    QVERIFY(close->isDefault());
    QTreeWidgetItem* thor = topItem(p.tree(), QStringLiteral("Satellite Thor"));
    QVERIFY(thor);
    thor->setCheckState(0, Qt::Checked);
    QVERIFY(copy->isEnabled());
    QVERIFY(copy->isDefault());
    QVERIFY(!close->isDefault());
    thor->setCheckState(0, Qt::Unchecked);
    QVERIFY(!copy->isEnabled());
    QVERIFY(close->isDefault());
}

// The same records in another order: nothing differs, nothing to copy.
void TestCompare::sameRecordsInAnotherOrderAreTheSame() {
    Program p(FillTwins, FillTwinsSwapped);
    p.load();
    QCOMPARE(p.tree()->topLevelItemCount(), 0);
    QCOMPARE(MainWindowParts::part<QLabel>(*p.dialog(), "lbFile")->text(),
             QStringLiteral("Compared with other.db5: No differences"));
    QVERIFY(!p.copyButton()->isEnabled());
}

void TestCompare::unreadableFileShowsItsError() {
    Program p;
    p.f.writeFile(QStringLiteral("broken.db5"), QByteArray("not a database"));
    p.f.prompts.fileNames.enqueue(p.f.path(QStringLiteral("broken.db5")));
    menuCommand(*p.w, "aCompare");
    QCOMPARE(p.f.prompts.kinds(), (QStringList{"open", "error"}));
    QVERIFY(!p.dialog()->isVisible());
}

void TestCompare::unnamedChannelReadsWithoutDoubleBlank() {
    Program p([](Database& db) {
        FillHere(db);
        db.ChannelList[2].Name = {}; // ZDF, SID 28006, in both files
    });
    p.load();
    QStringList texts;
    std::function<void(QTreeWidgetItem*)> collect = [&](QTreeWidgetItem* item) {
        if (item->text(0).contains(QLatin1String("SID 28006")))
            texts << item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            collect(item->child(i));
    };
    for (int i = 0; i < p.tree()->topLevelItemCount(); ++i)
        collect(p.tree()->topLevelItem(i));
    QCOMPARE(texts, QStringList{QStringLiteral("Channel (SID 28006)")});
}
QTEST_MAIN(TestCompare)
#include "tst_compare.moc"
