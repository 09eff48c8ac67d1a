// The difference between a satellite's channels and a channel list, and
// the document's channel update: apply, undo, and the limits.

#include "database/dbfile.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "localisation/messages.h"
#include "platform/ansicodepage.h"
#include "platform/fileio.h"
#include "tplists/chdiff.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using namespace TpLists;

namespace {

struct Tp {
    int sat, frequency, polarity;
};

// Satellites 0..2 on one universal LNB; transponders in table order, each
// with the network name "n<pos>"; channels given as their transponder's
// position, SID 1000 + their position, named "c<SID>".
std::unique_ptr<Database> databaseOf(const std::vector<Tp>& tps, const std::vector<int>& channels) {
    auto db = std::make_unique<Database>();
    db->LnbCount = 1;
    db->LnbList[0] = {NameField{}, 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
    db->SatCount = 3;
    for (int s = 0; s < 3; ++s) {
        PackName(QStringLiteral("Sat %1").arg(s), db->SatList[size_t(s)].Name);
        db->SatList[size_t(s)].Orbit = uint16_t(0x8000 | (100 + s * 100));
    }
    db->TpCount = uint16_t(tps.size());
    for (size_t i = 0; i < tps.size(); ++i) {
        TTpRecord& r = db->TpList[i];
        r.SatIndex = uint8_t(tps[i].sat);
        r.Frequency = uint16_t(tps[i].frequency);
        r.SymbolRate = 27500;
        r.Polarity = uint8_t(tps[i].polarity);
        PackName(QStringLiteral("n%1").arg(i), r.Network);
    }
    for (int t : channels) {
        TChannelRecord& c = db->ChannelList[db->ChannelCount];
        c.TpIndex = uint16_t(t);
        c.Sid = uint16_t(1000 + db->ChannelCount);
        PackName(QStringLiteral("c%1").arg(c.Sid), c.Name);
        c.VideoPid = 100;
        c.AudioPid = 101;
        c.PcrPid = 100;
        c.AudioCodec = AudioMpeg;
        ++db->ChannelCount;
    }
    return db;
}

// "FREQ POL SID NAME [radio|data] [scrambled] [nopids] [v=PID] [sr=KSPS]
// [@ORBIT]";
// the PIDs of the database's channels unless v= gives video and PCR.
ChService serviceOf(const QString& text) {
    const QStringList f = text.split(u' ');
    ChService s;
    s.frequency = uint16_t(f[0].toInt());
    s.polarity = uint8_t(QStringLiteral("VHLR").indexOf(f[1]));
    s.symbolRate = 27500;
    s.sid = uint16_t(f[2].toInt());
    s.name = f[3];
    s.hasPids = !f.contains(QStringLiteral("nopids"));
    if (s.hasPids) {
        s.videoPid = s.pcrPid = 100;
        s.audioPid = 101;
    }
    if (f.contains(QStringLiteral("radio"))) {
        s.kind = ChKind::Radio;
        s.radio = true;
        s.videoPid = 0;
    } else if (f.contains(QStringLiteral("data"))) {
        s.kind = ChKind::Data;
    }
    s.scrambled = f.contains(QStringLiteral("scrambled"));
    for (const QString& w : f) {
        if (w.startsWith(QLatin1String("v=")))
            s.videoPid = s.pcrPid = uint16_t(w.mid(2).toInt());
        if (w.startsWith(QLatin1String("sr=")))
            s.symbolRate = uint16_t(w.mid(3).toInt());
        if (w.startsWith(u'@')) {
            s.hasOrbit = true;
            s.orbit = OrbitWord(w.mid(1).toInt());
        }
    }
    return s;
}

ChListFile fileOf(const QStringList& services) {
    ChListFile file;
    file.format = ChFormat::Vdr;
    for (const QString& s : services)
        file.services.push_back(serviceOf(s));
    return file;
}

QString kindText(ChChange k) {
    switch (k) {
    case ChChange::New:
        return QStringLiteral("new");
    case ChChange::Changed:
        return QStringLiteral("changed");
    case ChChange::Unchanged:
        return QStringLiteral("unchanged");
    default:
        return QStringLiteral("missing");
    }
}

// "11000H: new 7 +, changed 1000 (Name 'c1000' -> 'One') +, missing 1001"
// per transponder, lacking ones as "lacking 12000H" (+ when checked).
QStringList diffText(const ChDiff& diff) {
    QStringList out;
    auto block = [&](const ChDiffTransponder& t, const QString& head) {
        QStringList rows;
        for (const ChDiffRow& r : t.rows) {
            QString s = kindText(r.kind) + u' ' + QString::number(r.after.Sid);
            if (r.kind == ChChange::Changed)
                s += QStringLiteral(" (%1)").arg(ChangedFieldsText(r));
            if (r.checked)
                s += QStringLiteral(" +");
            rows << s;
        }
        out << QStringLiteral("%1%2%3: %4")
                   .arg(head)
                   .arg(t.frequency)
                   .arg(QStringLiteral("VHLR")[t.polarity])
                   .arg(rows.join(QStringLiteral(", ")));
    };
    for (const ChDiffTransponder& t : diff.transponders)
        block(t, QString());
    for (const ChDiffTransponder& t : diff.lacking)
        block(t, t.checked ? QStringLiteral("lacking+ ") : QStringLiteral("lacking "));
    return out;
}

// Satellite 0 owns 11000 H (channels 1000, 1001), 11200 V (1002) and
// 11400 H (none); satellite 1's transponders and channels lie between.
std::unique_ptr<Database> interleaved() {
    return databaseOf({{0, 11000, 1}, {1, 11000, 1}, {0, 11200, 0}, {1, 11500, 0}, {0, 11400, 1}},
                      {0, 1, 0, 2, 3, 1, 3});
}

} // namespace

class TestChannels : public QObject {
    Q_OBJECT

private slots:
    void init();
    void rows_data();
    void rows();
    void filters_data();
    void filters();
    void names_data();
    void names();
    void summaryCountsTheCheckedRows();
    void applyKeepsEveryChannelsTransponder_data();
    void applyKeepsEveryChannelsTransponder();
    void refusedPastTheLimits_data();
    void refusedPastTheLimits();

private:
    // Writes db as a .db5 file and loads it into doc, as the editor does;
    // returns the bytes.
    QByteArray loadInto(DatabaseDocument& doc, const Database& db);

    QTemporaryDir m_dir;
    int m_files = 0;
};

QByteArray TestChannels::loadInto(DatabaseDocument& doc, const Database& db) {
    const QString path = m_dir.filePath(QStringLiteral("db%1.db5").arg(m_files++));
    const QByteArray bytes = SerializeDB5(db);
    if (!FileIo::writeAtomically(path, bytes) || !doc.load(path))
        qFatal("cannot load %s", qPrintable(path));
    return bytes;
}

void TestChannels::init() {
    MessageConstants::resetToDefaults();
    AnsiCodePage::setActive(1252);
}

void TestChannels::rows_data() {
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<bool>("hasOrbit");
    QTest::addColumn<int>("orbit");
    QTest::addColumn<bool>("addTransponders");
    QTest::addColumn<QStringList>("expected");

    // Channels 1000 and 1002 on 11000 H, 1003 on 11200 V (interleaved()).
    QTest::newRow("each kind")
        << QStringList{"11001 H 1000 c1000", "11001 H 1002 Two v=102", "11001 H 7 Seven",
                       "11200 V 1003 c1003 nopids"}
        << false << 0 << false
        << QStringList{"11000H: unchanged 1000, changed 1002 (Name 'c1002' -> 'Two', VideoPid "
                       "100 -> 102, PcrPid 100 -> 102) +, new 7 +",
                       "11200V: unchanged 1003"};
    QTest::newRow("channels the list lacks are missing, unchecked")
        << QStringList{"11000 H 1000 c1000"} << false << 0 << false
        << QStringList{"11000H: unchanged 1000, missing 1002", "11200V: missing 1003"};
    QTest::newRow("a transponder the satellite lacks is apart")
        << QStringList{"12000 V 5 Five", "12000 V 6 Six scrambled", "11000 H 1002 c1002"} << false
        << 0 << false
        << QStringList{"11000H: unchanged 1002, missing 1000", "11200V: missing 1003",
                       "lacking 12000V: new 5 +, new 6 +"};
    QTest::newRow("checked when asked for")
        << QStringList{"12000 V 5 Five", "11000 H 1002 c1002"} << false << 0 << true
        << QStringList{"11000H: unchanged 1002, missing 1000", "11200V: missing 1003",
                       "lacking+ 12000V: new 5 +"};
    // A transponder without a symbol rate cannot be tuned; one in the band
    // of the satellite's 11200 V would repeat it.
    QTest::newRow("lacking ones with a doubt stay unchecked")
        << QStringList{"12000 V 5 Five sr=0", "11210 V 6 Six", "11000 H 1002 c1002"} << false << 0
        << true
        << QStringList{"11000H: unchanged 1002, missing 1000", "11200V: missing 1003",
                       "lacking 11210V: new 6 +", "lacking 12000V: new 5 +"};
    // 11001 H is nearer to satellite 0's 11000 H than 11004 H, which
    // becomes lacking; repeated SIDs keep the first.
    QTest::newRow("nearest first, repeats dropped")
        << QStringList{"11004 H 8 Far", "11001 H 9 Near", "11001 H 9 Again"} << false << 0 << false
        << QStringList{"11000H: new 9 +, missing 1000, missing 1002", "11200V: missing 1003",
                       "lacking 11004H: new 8 +"};
    QTest::newRow("only the chosen orbit")
        << QStringList{"11000 H 1000 Here @100", "11000 H 1002 Elsewhere @-300"} << true << 100
        << false
        << QStringList{"11000H: changed 1000 (Name 'c1000' -> 'Here') +, missing 1002",
                       "11200V: missing 1003"};
    QTest::newRow("a file without orbits applies as a whole")
        << QStringList{"11200 V 1003 c1003"} << true << 100 << false
        << QStringList{"11000H: missing 1000, missing 1002", "11200V: unchanged 1003"};
}

void TestChannels::rows() {
    QFETCH(QStringList, services);
    QFETCH(bool, hasOrbit);
    QFETCH(int, orbit);
    QFETCH(bool, addTransponders);
    QFETCH(QStringList, expected);
    const auto db = interleaved();
    ChDiffOptions options;
    options.hasOrbit = hasOrbit;
    options.orbit = OrbitWord(orbit);
    options.addTransponders = addTransponders;
    const ChDiff diff = DiffChannels(*db, 0, fileOf(services), options);
    QCOMPARE(diffText(diff), expected);
}

void TestChannels::filters_data() {
    QTest::addColumn<QString>("choices");
    QTest::addColumn<QList<int>>("sids");
    QTest::addColumn<int>("filteredOut");

    // On 11200 V: 1003 is there already; 1, 2, 3, 4, 5 are new.
    QTest::newRow("everything") << "" << QList<int>{1, 2, 3, 4, 5, 1003} << 0;
    QTest::newRow("tv") << "tv" << QList<int>{1, 4, 5, 1003} << 2;
    QTest::newRow("radio") << "radio" << QList<int>{2} << 5;
    QTest::newRow("tv and radio") << "tv radio" << QList<int>{1, 2, 4, 5, 1003} << 1;
    QTest::newRow("free") << "free" << QList<int>{1, 2, 3, 5, 1003} << 1;
    QTest::newRow("with pids") << "pids" << QList<int>{1, 2, 3, 4, 1003} << 1;
    // The one the transponder holds comes first, then file order.
    QTest::newRow("two per transponder") << "2" << QList<int>{1, 1003} << 4;
    QTest::newRow("free tv, one per transponder") << "tv free 1" << QList<int>{1003} << 5;
}

void TestChannels::filters() {
    QFETCH(QString, choices);
    QFETCH(QList<int>, sids);
    QFETCH(int, filteredOut);
    const QStringList c = choices.split(u' ', Qt::SkipEmptyParts);
    ChDiffOptions options;
    ChFilter& f = options.filter;
    if (c.contains(QStringLiteral("tv")) || c.contains(QStringLiteral("radio"))) {
        f.tv = c.contains(QStringLiteral("tv"));
        f.radio = c.contains(QStringLiteral("radio"));
        f.data = false;
    }
    f.scrambled = !c.contains(QStringLiteral("free"));
    f.withPidsOnly = c.contains(QStringLiteral("pids"));
    for (const QString& w : c)
        f.perTransponder = w.toInt() > 0 ? w.toInt() : f.perTransponder;

    const auto db = interleaved();
    const ChListFile file =
        fileOf({"11200 V 1 One", "11200 V 2 Two radio", "11200 V 3 Three data",
                "11200 V 4 Four scrambled", "11200 V 5 Five nopids", "11200 V 1003 c1003"});
    const ChDiff diff = DiffChannels(*db, 0, file, options);
    QList<int> got;
    for (const ChDiffTransponder& t : diff.transponders) {
        for (const ChDiffRow& r : t.rows) {
            if (r.kind != ChChange::Missing)
                got << r.after.Sid;
        }
    }
    std::sort(got.begin(), got.end());
    QCOMPARE(got, sids);
    QCOMPARE(diff.filteredOut, filteredOut);
    // What the list holds is never missing, whatever the choices leave out.
    QCOMPARE(diff.count(ChChange::Missing), 2);
}

void TestChannels::names_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("cut to 15") << 1252 << "Eurosport 1 Deutschland" << QByteArray("Eurosport 1 Deu")
                               << false;
    QTest::newRow("latin on 1252")
        << 1252 << QStringLiteral(u"Télé Zürich") << QByteArray("T\xe9l\xe9 Z\xfcrich") << false;
    QTest::newRow("cyrillic on 1252")
        << 1252 << QStringLiteral(u"Первый канал") << QByteArray("?????? ?????") << true;
    QTest::newRow("cyrillic on 1251")
        << 1251 << QStringLiteral(u"Первый") << QByteArray("\xcf\xe5\xf0\xe2\xfb\xe9") << false;
    QTest::newRow("a question mark of its own") << 1252 << "Who?" << QByteArray("Who?") << false;
    // One character outside the BMP is one '?' and counts as one of 15.
    QTest::newRow("outside the BMP")
        << 1252 << QString::fromUtf8("\xf0\x9f\x93\xba TV 123456789012")
        << QByteArray("? TV 1234567890") << true;
}

void TestChannels::names() {
    QFETCH(int, codePage);
    QFETCH(QString, name);
    QFETCH(QByteArray, stored);
    QFETCH(bool, replaced);
    AnsiCodePage::setActive(codePage);
    const auto db = interleaved();
    const ChDiff diff = DiffChannels(*db, 0, fileOf({"11200 V 7 x"}), {});
    ChListFile file = fileOf({"11200 V 7 x"});
    file.services[0].name = name;
    const ChDiff named = DiffChannels(*db, 0, file, {});
    QCOMPARE(diff.namesReplaced, 0);
    const TChannelRecord& r = named.transponders[1].rows[0].after;
    const auto end = std::find(r.Name.begin(), r.Name.end(), uint8_t(0));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(r.Name.data()), int(end - r.Name.begin())),
             stored);
    QCOMPARE(named.namesReplaced, replaced ? 1 : 0);
}

void TestChannels::summaryCountsTheCheckedRows() {
    const auto db = interleaved();
    ChDiffOptions options;
    options.removeMissing = true;
    options.addTransponders = true;
    const ChListFile file =
        fileOf({"11000 H 1000 New", "11000 H 20 A", "12000 V 21 B", "12000 V 22 C"});
    ChDiff diff = DiffChannels(*db, 0, file, options);
    // 7 channels, +3 new, -2 missing (1002, 1003); 5 transponders + 1.
    QCOMPARE(diff.channelsAfter(), 8);
    QCOMPARE(diff.transpondersAfter(), 6);
    QCOMPARE(ChDiffSummary(diff),
             QStringLiteral("3 new, 1 changed, 0 unchanged, 2 removed, 1 new transponders; "
                            "afterwards 8 of 10000 channels, 6 of 6000 transponders"));
    // The dialog's check boxes: an unchecked lacking transponder takes its
    // rows with it, an unchecked missing row stays.
    diff.lacking[0].checked = false;
    diff.transponders[0].rows.back().checked = false;
    QCOMPARE(diff.channelsAfter(), 7);
    QCOMPARE(diff.transpondersAfter(), 5);
    const ChUpdatePlan plan = PlanFromDiff(diff);
    QCOMPARE(int(plan.additions.size()), 1);
    QCOMPARE(int(plan.transponders.size()), 0);
    QCOMPARE(int(plan.removals.size()), 1);
    QCOMPARE(int(plan.changes.size()), 1);
}

void TestChannels::applyKeepsEveryChannelsTransponder_data() {
    QTest::addColumn<bool>("addTransponders");
    QTest::addColumn<bool>("removeMissing");
    QTest::addColumn<int>("perTransponder");
    QTest::addColumn<QStringList>("channels");

    // Channel names in list order with their transponder's network name.
    QTest::newRow("changes and new ones")
        << false << false << 0
        << QStringList{"c1000 n0", "c1001 n1", "Changed n0", "New1 n0",  "New3 n0",
                       "c1003 n2", "New2 n4",  "c1004 n3",   "c1005 n1", "c1006 n3"};
    QTest::newRow("with the lacking transponders")
        << true << false << 0
        << QStringList{"c1000 n0",     "c1001 n1", "Changed n0", "New1 n0",
                       "New3 n0",      "c1003 n2", "New2 n4",    "Lack2 10800V",
                       "Lack1 12000V", "c1004 n3", "c1005 n1",   "c1006 n3"};
    QTest::newRow("with removals")
        << true << true << 0
        << QStringList{"c1001 n1",     "Changed n0",   "New1 n0",  "New3 n0",  "New2 n4",
                       "Lack2 10800V", "Lack1 12000V", "c1004 n3", "c1005 n1", "c1006 n3"};
    QTest::newRow("one per transponder")
        << true << false << 1
        << QStringList{"c1000 n0",     "c1001 n1",     "Changed n0", "c1003 n2", "New2 n4",
                       "Lack2 10800V", "Lack1 12000V", "c1004 n3",   "c1005 n1", "c1006 n3"};
}

void TestChannels::applyKeepsEveryChannelsTransponder() {
    QFETCH(bool, addTransponders);
    QFETCH(bool, removeMissing);
    QFETCH(int, perTransponder);
    QFETCH(QStringList, channels);
    // Satellite 0: 11000 H (channels 1000, 1002), 11200 V (1003) and 11400 H
    // (none) at positions 0, 2, 4; satellite 1's between them and after.
    auto start = databaseOf(
        {{0, 11000, 1}, {1, 11000, 1}, {0, 11200, 0}, {1, 11500, 0}, {0, 11400, 1}, {2, 10700, 0}},
        {0, 1, 0, 2, 3, 1, 3});
    DatabaseDocument doc;
    const QByteArray before = loadInto(doc, *start);

    ChDiffOptions options;
    options.addTransponders = addTransponders;
    options.removeMissing = removeMissing;
    options.filter.perTransponder = perTransponder;
    const ChListFile file = fileOf({"11000 H 1002 Changed", "11000 H 30 New1", "11400 H 31 New2",
                                    "11000 H 32 New3", "12000 V 33 Lack1", "10800 V 34 Lack2"});
    const ChDiff diff = DiffChannels(doc.database(), 0, file, options);
    QVERIFY(doc.applyChannelUpdate(0, PlanFromDiff(diff)));
    QCOMPARE(doc.undoCount(), 1);
    QCOMPARE(doc.undoText(), QStringLiteral("Update the channels of satellite Sat 0"));

    const Database& db = doc.database();
    QStringList got;
    for (int c = 0; c < db.ChannelCount; ++c) {
        const TChannelRecord& r = db.ChannelList[size_t(c)];
        // The new transponders have no network name: their carrier.
        const TTpRecord& tp = db.TpList[r.TpIndex];
        const QString network = UnpackName(tp.Network);
        got << UnpackName(r.Name) + u' ' +
                   (network.isEmpty()
                        ? QString::number(tp.Frequency) + QStringLiteral("VHLR")[tp.Polarity]
                        : network);
    }
    QCOMPARE(got, channels);
    QCOMPARE(db.ChannelCount, uint16_t(diff.channelsAfter()));
    QCOMPARE(db.TpCount, uint16_t(diff.transpondersAfter()));
    // Every channel that was there names the same carrier as before.
    for (int c = 0; c < db.ChannelCount; ++c) {
        const TChannelRecord& r = db.ChannelList[size_t(c)];
        for (int o = 0; o < start->ChannelCount; ++o) {
            const TChannelRecord& old = start->ChannelList[size_t(o)];
            if (old.Sid != r.Sid)
                continue;
            const TTpRecord& was = start->TpList[old.TpIndex];
            const TTpRecord& is = db.TpList[r.TpIndex];
            QCOMPARE(is.Frequency, was.Frequency);
            QCOMPARE(is.Polarity, was.Polarity);
            QCOMPARE(is.SatIndex, was.SatIndex);
        }
    }
    const QByteArray after = SerializeDB5(db);
    doc.undo();
    QCOMPARE(SerializeDB5(doc.database()), before);
    QVERIFY(!doc.isModified());
    doc.redo();
    QCOMPARE(SerializeDB5(doc.database()), after);
}

void TestChannels::refusedPastTheLimits_data() {
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("transponders");
    QTest::addColumn<bool>("removeMissing");
    QTest::addColumn<QString>("error");

    // The list brings 3 new channels, one on a transponder the satellite
    // lacks; removing the satellite's one missing channel makes room for one.
    QTest::newRow("fits exactly") << 9997 << 100 << false << QString();
    QTest::newRow("one channel too many")
        << 9998 << 100 << false
        << "Only 2 of the 3 new channels fit in the list (10000 at most). Nothing was changed.";
    QTest::newRow("a removal makes room") << 9998 << 100 << true << QString();
    QTest::newRow("the channel list is full")
        << 10000 << 100 << false
        << "Only 0 of the 3 new channels fit in the list (10000 at most). Nothing was changed.";
    QTest::newRow("the transponder list is full")
        << 10 << 6000 << false
        << "Only 0 of the 1 new transponders fit in the list (6000 at most). Nothing was changed.";
}

void TestChannels::refusedPastTheLimits() {
    QFETCH(int, channels);
    QFETCH(int, transponders);
    QFETCH(bool, removeMissing);
    QFETCH(QString, error);
    // Satellite 0 has 11000 H with channel 1000; the rest belongs to
    // satellite 1.
    std::vector<Tp> tps{{0, 11000, 1}};
    for (int t = 1; t < transponders; ++t)
        tps.push_back({1, 10700 + t % 1000, t / 1000 % 2});
    std::vector<int> chans{0};
    for (int c = 1; c < channels; ++c)
        chans.push_back(1 + c % (transponders - 1));
    const auto db = databaseOf(tps, chans);
    auto doc = std::make_unique<DatabaseDocument>();
    const QByteArray before = loadInto(*doc, *db);

    ChDiffOptions options;
    options.addTransponders = true;
    options.removeMissing = removeMissing;
    const ChListFile file = fileOf({"11000 H 1 A", "11000 H 2 B", "12500 V 3 C"});
    const Result r =
        doc->applyChannelUpdate(0, PlanFromDiff(DiffChannels(doc->database(), 0, file, options)));
    QCOMPARE(r.error, error);
    QCOMPARE(r.ok, error.isEmpty());
    QCOMPARE(doc->undoCount(), r.ok ? 1 : 0);
    if (!r.ok)
        QCOMPARE(SerializeDB5(doc->database()), before);
}

QTEST_GUILESS_MAIN(TestChannels)
#include "tst_channels.moc"
