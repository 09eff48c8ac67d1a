// The .xls writer, checked by reading its files back with readers written
// by others: xlrd (strict about the container), Spreadsheet::ParseExcel,
// and LibreOffice when it is installed.

#include "platform/filefaults.h"
#include "platform/xlswriter.h"
#include "support/xlsreadback.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>

Q_DECLARE_METATYPE(XlsSheet)

namespace {

using Grid = QList<QStringList>;

enum Reader { Xlrd, ParseExcel, LibreOffice };

const char* readerName(Reader reader) {
    switch (reader) {
    case Xlrd:
        return "xlrd";
    case ParseExcel:
        return "ParseExcel";
    case LibreOffice:
        return "LibreOffice";
    }
    return "";
}

using ReadBack = XlsReadBack;

const QString Dish = QStringLiteral("\U0001F4E1"); // outside the BMP: a surrogate pair

// RFC 4180 records as LibreOffice writes them: quoted fields may hold
// commas, doubled quotes and line breaks.
Grid parseCsv(const QString& text) {
    Grid rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !field.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

bool readWithLibreOffice(const QString& soffice, const QString& path, ReadBack& out,
                         QString& error) {
    QTemporaryDir profile;
    QTemporaryDir outDir;
    RunReader(
        soffice,
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
         outDir.path(), path},
        error);
    if (!error.isEmpty())
        return false;
    // soffice exits 0 even when it could not load the file.
    QFile csv(QDir(outDir.path()).filePath(QFileInfo(path).completeBaseName() + ".csv"));
    if (!csv.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("LibreOffice wrote no CSV");
        return false;
    }
    out.cells = parseCsv(QString::fromUtf8(csv.readAll()));
    return true;
}

bool readBack(Reader reader, const QString& path, ReadBack& out, QString& error) {
    switch (reader) {
    case Xlrd:
        return ReadXlsBack(XlsReader::Xlrd, path, out, error);
    case ParseExcel:
        return ReadXlsBack(XlsReader::ParseExcel, path, out, error);
    case LibreOffice:
        return readWithLibreOffice(QStandardPaths::findExecutable(QStringLiteral("soffice")), path,
                                   out, error);
    }
    return false;
}

QString cellAt(const Grid& grid, qsizetype r, qsizetype c) {
    if (r >= grid.size() || c >= grid[r].size())
        return {};
    return grid[r][c];
}

QString describe(const QString& s) {
    const QString start = s.left(40);
    return QStringLiteral("%1 units \"%2%3\"").arg(s.size()).arg(start, s.size() > 40 ? "..." : "");
}

// The first cell that differs, or an empty text when all agree. Cells
// beyond a row's end read as empty.
QString firstDifference(const Grid& expected, const Grid& actual) {
    const qsizetype rows = std::max(expected.size(), actual.size());
    for (qsizetype r = 0; r < rows; ++r) {
        qsizetype columns = 0;
        if (r < expected.size())
            columns = expected[r].size();
        if (r < actual.size())
            columns = std::max(columns, actual[r].size());
        for (qsizetype c = 0; c < columns; ++c) {
            const QString want = cellAt(expected, r, c);
            const QString got = cellAt(actual, r, c);
            if (want != got) {
                qsizetype at = 0;
                while (at < want.size() && at < got.size() && want[at] == got[at])
                    ++at;
                return QStringLiteral("cell (%1, %2): expected %3, read %4, first difference "
                                      "at unit %5")
                    .arg(r)
                    .arg(c)
                    .arg(describe(want), describe(got))
                    .arg(at);
            }
        }
    }
    return {};
}

Grid gridOf(const XlsSheet& sheet) {
    Grid grid;
    if (!sheet.header.isEmpty())
        grid.append(sheet.header);
    for (const QStringList& row : sheet.rows)
        grid.append(row);
    return grid;
}

quint32 le32(const QByteArray& bytes, qsizetype at) {
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
           quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
}

quint16 le16(const QByteArray& bytes, qsizetype at) {
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// ---- rules no reader here enforces, checked on the bytes ------------------

// The Workbook stream, found and followed through the FAT as a reader would.
bool workbookStream(const QByteArray& file, QByteArray& stream, QString& error) {
    const qsizetype sectors = file.size() / 512 - 1;
    auto sector = [&file](quint32 n) { return file.mid((qsizetype(n) + 1) * 512, 512); };
    QList<quint32> fatSectors;
    const quint32 fatCount = le32(file, 0x2C);
    for (quint32 i = 0; i < std::min<quint32>(fatCount, 109); ++i)
        fatSectors.append(le32(file, 0x4C + 4 * i));
    quint32 difat = le32(file, 0x44);
    for (quint32 d = 0; d < le32(file, 0x48); ++d) {
        if (difat >= sectors) {
            error = QStringLiteral("DIFAT chain leaves the file");
            return false;
        }
        const QByteArray s = sector(difat);
        for (int i = 0; i < 127 && fatSectors.size() < qsizetype(fatCount); ++i)
            fatSectors.append(le32(s, 4 * i));
        difat = le32(s, 508);
    }
    if (fatSectors.size() != qsizetype(fatCount) || difat != 0xFFFFFFFE) {
        error = QStringLiteral("FAT sector list incomplete");
        return false;
    }
    QByteArray fat;
    for (quint32 s : fatSectors)
        fat += sector(s);
    auto chain = [&](quint32 start, QByteArray& out) {
        for (quint32 s = start, steps = 0; s != 0xFFFFFFFE; s = le32(fat, 4 * qsizetype(s))) {
            if (s >= sectors || ++steps > sectors)
                return false;
            out += sector(s);
        }
        return true;
    };
    QByteArray directory;
    if (!chain(le32(file, 0x30), directory)) {
        error = QStringLiteral("broken directory chain");
        return false;
    }
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
        const QString name =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at), 8);
        if (name == QLatin1String("Workbook") && directory[at + 66] == 2) {
            if (!chain(le32(directory, at + 116), stream)) {
                error = QStringLiteral("broken Workbook chain");
                return false;
            }
            stream.truncate(le32(directory, at + 120));
            return true;
        }
    }
    error = QStringLiteral("no Workbook stream");
    return false;
}

// Record sizes, and the layout of the shared strings as Excel wants it:
// a string's header shares a record with its first character, a string
// going on in a CONTINUE starts it with a flags byte, a surrogate pair is
// never split, and EXTSST points at the start of every bucket's first string.
QString checkRecords(const QByteArray& stream) {
    struct Record {
        quint16 type;
        qsizetype offset; // of the record header
        qsizetype size;
    };
    QList<Record> records;
    int eofs = 0;
    for (qsizetype at = 0; at + 4 <= stream.size() && eofs < 2;) { // after the sheet's EOF: padding
        const Record r{le16(stream, at), at, le16(stream, at + 2)};
        if (r.size > 8224)
            return QStringLiteral("record 0x%1 at %2 holds %3 bytes")
                .arg(r.type, 4, 16)
                .arg(at)
                .arg(r.size);
        records.append(r);
        at += 4 + r.size;
        eofs += r.type == 0x000A;
    }
    qsizetype sst = 0;
    while (sst < records.size() && records[sst].type != 0x00FC)
        ++sst;
    if (sst == records.size())
        return QStringLiteral("no SST");

    qsizetype rec = sst;
    qsizetype pos = 8; // past the two counts
    auto left = [&] { return records[rec].size - pos; };
    auto byteAt = [&](qsizetype i) { return quint8(stream[records[rec].offset + 4 + pos + i]); };
    auto nextRecord = [&] {
        ++rec;
        pos = 0;
        return rec < records.size() && records[rec].type == 0x003C;
    };
    const quint32 unique = le32(stream, records[sst].offset + 8);
    QList<QPair<qsizetype, qsizetype>> starts; // stream offset, offset in its record
    for (quint32 k = 0; k < unique; ++k) {
        if (left() == 0 && !nextRecord())
            return QStringLiteral("string %1 missing").arg(k);
        starts.append({records[rec].offset + 4 + pos, 4 + pos});
        if (left() < 3)
            return QStringLiteral("header of string %1 split").arg(k);
        const int count = byteAt(0) | byteAt(1) << 8;
        int flags = byteAt(2);
        pos += 3;
        if (flags > 1)
            return QStringLiteral("string %1 has flags %2").arg(k).arg(flags);
        int done = 0;
        bool highPending = false;
        bool first = true;
        while (done < count) {
            if (left() == 0) {
                if (first)
                    return QStringLiteral("string %1: header without its first character").arg(k);
                if (highPending)
                    return QStringLiteral("string %1: surrogate pair split").arg(k);
                if (!nextRecord())
                    return QStringLiteral("string %1 runs past its record").arg(k);
                flags = byteAt(0);
                pos += 1;
                if (flags > 1)
                    return QStringLiteral("string %1 goes on with flags %2").arg(k).arg(flags);
            }
            const int unit = flags ? 2 : 1;
            if (left() < unit)
                return QStringLiteral("string %1: character split").arg(k);
            const quint16 c = unit == 2 ? (byteAt(0) | byteAt(1) << 8) : byteAt(0);
            pos += unit;
            ++done;
            if (first && QChar::isHighSurrogate(c) && left() < 2)
                return QStringLiteral("string %1: first pair not with the header").arg(k);
            first = false;
            highPending = QChar::isHighSurrogate(c);
        }
    }
    if (left() != 0 || rec + 1 >= records.size() || records[rec + 1].type != 0x00FF)
        return QStringLiteral("SST not followed by EXTSST");
    const Record ext = records[rec + 1];
    const int perBucket = le16(stream, ext.offset + 4);
    const qsizetype buckets = (ext.size - 2) / 8;
    if (perBucket < 8 || buckets > 128 ||
        buckets != (qsizetype(unique) + perBucket - 1) / perBucket)
        return QStringLiteral("EXTSST: %1 buckets of %2 for %3 strings")
            .arg(buckets)
            .arg(perBucket)
            .arg(unique);
    for (qsizetype b = 0; b < buckets; ++b) {
        const qsizetype at = ext.offset + 6 + 8 * b;
        const auto want = starts[b * perBucket];
        if (le32(stream, at) != want.first || le16(stream, at + 4) != want.second)
            return QStringLiteral("EXTSST bucket %1 points at %2/%3, string is at %4/%5")
                .arg(b)
                .arg(le32(stream, at))
                .arg(le16(stream, at + 4))
                .arg(want.first)
                .arg(want.second);
    }
    return {};
}

const QStringList ChannelHeader = {
    "No",        "Channel Name", "Satellite", "TP",         "Frequency",  "Polarity", "Symbol Rate",
    "Video PID", "Audio PID",    "PCR PID",   "Video Type", "Audio Type", "Encrypt"};

XlsSheet channelSheet(int rows) {
    static const QStringList sats = {"Astra 19.2E", "Hotbird 13.0E",
                                     QString::fromUtf8("Türksat 42.0°E"), "Eutelsat 7.0E"};
    static const QStringList names = {"Das Erste HD", "ZDF HD",  QString::fromUtf8("TRT Haber ş"),
                                      "RTL",          "Kanal D", QString::fromUtf8("Süper FM")};
    XlsSheet sheet;
    sheet.name = "Channel List";
    sheet.header = ChannelHeader;
    for (int i = 0; i < rows; ++i) {
        sheet.rows.push_back(
            {QString::number(i + 1),
             names[i % names.size()] + (i % 7 == 0 ? QString() : QString::number(i)),
             sats[i % sats.size()], QString::number(i % 6000 + 1),
             QString::number(10700 + (i * 37) % 2050), i % 2 ? "H" : "V",
             QString::number(22000 + (i % 5) * 5500), QString::number(100 + i % 8000),
             QString::number(101 + i % 8000), QString::number(100 + i % 8000),
             i % 3 ? "MPEG-2" : "H.264", i % 4 ? "MPEG" : "AC3", i % 5 ? "FTA" : "Scrambled"});
    }
    return sheet;
}

// Texts that make the SST string after the first begin with exactly `room`
// bytes left in the SST record. The SST data opens with 8 bytes of counts,
// a string takes 3 header bytes plus its characters.
XlsSheet recordBoundarySheet(int room, const QString& probe) {
    XlsSheet sheet;
    sheet.name = "Boundary";
    const int fillerChars = 8224 - 8 - 3 - room;
    sheet.rows.push_back({QString(fillerChars, u'f')});
    sheet.rows.push_back({probe});
    sheet.rows.push_back({QStringLiteral("after")});
    return sheet;
}

// Many distinct 16-bit texts: a workbook stream past 109 FAT sectors.
XlsSheet difatSheet() {
    XlsSheet sheet;
    sheet.name = QString::fromUtf8("Kanallar ş");
    sheet.header = ChannelHeader;
    QRandomGenerator random(1234);
    const QString letters = QString::fromUtf8("abcçdefgğhıijklmnoöprsştuüvyz °") + Dish;
    for (int r = 0; r < 10000; ++r) {
        QStringList row;
        for (int c = 0; c < 13; ++c) {
            QString text = QStringLiteral("%1.%2 ").arg(r).arg(c);
            while (text.size() < 44) {
                const int i = random.bounded(int(letters.size()) - 1);
                text += letters[i].isHighSurrogate() ? Dish : QString(letters[i]);
            }
            row.append(text);
        }
        sheet.rows.push_back(row);
    }
    return sheet;
}

} // namespace

class TestXlsWriter : public QObject {
    Q_OBJECT

private slots:
    void readsBack_data();
    void readsBack();
    void sheetName_data();
    void sheetName();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void writeReplacesOldFile();
};

void TestXlsWriter::readsBack_data() {
    QTest::addColumn<XlsSheet>("sheet");
    QTest::addColumn<Grid>("expected");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<int>("minDifatSectors");
    QTest::addColumn<int>("reader");

    struct Case {
        QByteArray tag;
        XlsSheet sheet;
        Grid expected; // empty: as written
        QString expectedName;
        int minDifatSectors = 0;
    };
    std::vector<Case> cases;

    {
        XlsSheet s;
        s.name = "LNB List";
        s.header = {"No", "LNB Type", "Low LOF", "High LOF"};
        cases.push_back({"header only", s, {}, "LNB List"});
    }
    {
        XlsSheet s;
        cases.push_back({"nothing at all", s, {}, "Sheet1"});
    }
    {
        XlsSheet s;
        s.name = "TP List";
        s.header = {"No", "Satellite", "Frequency", "Polarity", ""};
        s.rows = {{"1", "Astra 19.2E", "11494", "H", "x"},
                  {"2", "", "0012", "=1+2"},
                  {},
                  {"4", "comma, \"quoted\"", "two\nlines", " padded ", "", "past the header"}};
        cases.push_back({"small sheet", s, {}, "TP List"});
    }
    cases.push_back({"10000 x 13 channel rows", channelSheet(10000), {}, "Channel List"});
    {
        XlsSheet s;
        s.name = QString::fromUtf8("Uydu listesi ş") + Dish;
        s.header = {QString::fromUtf8("Türksat°"), QString::fromUtf8("ş"), Dish};
        s.rows = {{QString::fromUtf8("ü"), QString::fromUtf8("°"), QString::fromUtf8("ş")},
                  {QString::fromUtf8("Müzik 42.0°E"), QString::fromUtf8("Kanal ş ü °"),
                   Dish + " dish " + Dish},
                  {QString::fromUtf8("ÿ\u00A0é"), QString::fromUtf8("€ ΑΩ Ж 日本"),
                   QString::fromUtf8("\U00010348\U0001F600")}};
        cases.push_back({"Unicode: Latin-1, 16-bit, outside the BMP", s, {}, s.name});
    }
    {
        // 40000 bytes of 16-bit text and a string of pairs only, which a
        // CONTINUE boundary would cut in half if split carelessly.
        XlsSheet s;
        s.name = "Long";
        QString mixed;
        while (mixed.size() < 20000)
            mixed += QString::fromUtf8("Kanal ş ") + Dish + " ";
        QString pairs;
        for (int i = 0; i < 9000; ++i)
            pairs += Dish;
        s.rows = {{mixed, QString(20000, u'x')},
                  {pairs, QString::fromUtf8("°") + QString(19999, u'y')},
                  {"short", mixed.mid(1)}};
        cases.push_back({"strings split across CONTINUE records", s, {}, "Long"});
    }
    {
        const QList<QPair<QByteArray, QString>> probes = {{"pair first", Dish + Dish + "abc"},
                                                          {"16-bit", QString::fromUtf8("şşşşş")},
                                                          {"Latin-1", QString::fromUtf8("üüüüü")},
                                                          {"empty", QString()}};
        for (const auto& probe : probes) {
            for (int room = 0; room <= 8; ++room) {
                cases.push_back(
                    {"record boundary, " + probe.first + ", room " + QByteArray::number(room),
                     recordBoundarySheet(room, probe.second),
                     {},
                     "Boundary"});
            }
        }
    }
    cases.push_back({"stream past 109 FAT sectors (DIFAT)",
                     difatSheet(),
                     {},
                     QString::fromUtf8("Kanallar ş"),
                     1});
    {
        XlsSheet s;
        s.name = "Cut";
        const QString cutPair = QString(32766, u'a') + Dish + "zz";
        const QString exactPair = QString(32765, u'b') + Dish;
        s.rows = {{QString(40000, u'x'), cutPair, exactPair, QString(32767, QChar(0x015F))},
                  {QString(32768, QChar(0x015F)), "next row"}};
        const Grid expected = {
            {QString(32767, u'x'), QString(32766, u'a'), exactPair, QString(32767, QChar(0x015F))},
            {QString(32767, QChar(0x015F)), "next row"}};
        cases.push_back({"cells longer than 32767 units cut", s, expected, "Cut"});
    }
    {
        XlsSheet s;
        s.name = "Broken";
        s.rows = {{QString("a") + QChar(0xD83D) + "b", QString("end") + QChar(0xD83D),
                   QChar(0xDCE1) + QString("start"), QString(QChar(0xDCE1)) + QChar(0xD83D)}};
        const Grid expected = {{QString::fromUtf8("a\uFFFDb"), QString::fromUtf8("end\uFFFD"),
                                QString::fromUtf8("\uFFFDstart"),
                                QString::fromUtf8("\uFFFD\uFFFD")}};
        cases.push_back({"unpaired surrogates replaced", s, expected, "Broken"});
    }
    {
        XlsSheet s;
        s.name = "a/b:c?d*e[f]g\\h";
        s.header = {"Row"};
        for (int r = 0; r < XlsMaxRows - 1; ++r)
            s.rows.push_back({QString::number(r)});
        cases.push_back({"65536 rows: the row limit", s, {}, "a_b_c_d_e_f_g_h"});
    }
    {
        XlsSheet s;
        s.name = "'" + QString(40, u'w') + "'";
        for (int c = 0; c < XlsMaxColumns; ++c)
            s.header.append(QString(c % 70, u'h') + QString::number(c));
        s.rows = {s.header, {}};
        s.rows[1].append("first");
        cases.push_back({"256 columns, widths from the texts", s, {}, QString(31, u'w')});
    }
    {
        XlsSheet s;
        s.name = "Widths";
        s.header = {"a", "b", "c", "d"};
        s.rows = {{"1", QString(200, u'z'), "3", "4"}};
        s.columnWidthsChars = {10, 0, 300, 1};
        cases.push_back({"widths given", s, {}, "Widths"});
    }

    for (const Case& c : cases) {
        for (Reader reader : {Xlrd, ParseExcel, LibreOffice}) {
            QTest::newRow((c.tag + " / " + readerName(reader)).constData())
                << c.sheet << (c.expected.isEmpty() ? gridOf(c.sheet) : c.expected)
                << c.expectedName << c.minDifatSectors << int(reader);
        }
    }
}

void TestXlsWriter::readsBack() {
    QFETCH(XlsSheet, sheet);
    QFETCH(Grid, expected);
    QFETCH(QString, expectedName);
    QFETCH(int, minDifatSectors);
    QFETCH(int, reader);

    if (reader == LibreOffice && QStandardPaths::findExecutable("soffice").isEmpty())
        QSKIP("soffice is not installed");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("export.xls");
    const Result written = WriteXls(path, sheet);
    QVERIFY2(written.ok, qPrintable(written.error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size() % 512, 0);
    QVERIFY(le32(bytes, 0x48) >= quint32(minDifatSectors));
    if (reader == Xlrd) {
        QByteArray stream;
        QString error;
        QVERIFY2(workbookStream(bytes, stream, error), qPrintable(error));
        const QString fault = checkRecords(stream);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    ReadBack read;
    QString error;
    QVERIFY2(readBack(Reader(reader), path, read, error), qPrintable(error));

    const QString difference = firstDifference(expected, read.cells);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    if (reader == LibreOffice)
        return; // CSV carries neither the sheet name nor the formats

    QCOMPARE(read.sheetName, expectedName);

    // The header row in bold, nothing else.
    for (qsizetype r = 0; r < read.bold.size(); ++r) {
        const bool headerRow = r == 0 && !sheet.header.isEmpty();
        for (qsizetype c = 0; c < read.bold[r].size(); ++c) {
            if (c < expected.value(r).size())
                QVERIFY2(read.bold[r][c] == headerRow,
                         qPrintable(QStringLiteral("bold at (%1, %2)").arg(r).arg(c)));
        }
    }

    if (reader != Xlrd)
        return;
    // Every column wide enough for its longest text (up to a bound) or as
    // wide as asked, and never past Excel's 255 characters.
    qsizetype columns = 0;
    for (const QStringList& row : expected)
        columns = std::max(columns, row.size());
    for (qsizetype c = 0; c < columns; ++c) {
        QVERIFY2(c < read.widths.size() && read.widths[c] > 0,
                 qPrintable(QStringLiteral("no width for column %1").arg(c)));
        const int width = read.widths[c];
        QVERIFY(width <= 255 * 256);
        const std::size_t column = std::size_t(c);
        if (column < sheet.columnWidthsChars.size() && sheet.columnWidthsChars[column] > 0) {
            QCOMPARE(width, std::min(sheet.columnWidthsChars[column], 255) * 256);
        } else {
            qsizetype longest = 0;
            for (const QStringList& row : expected)
                longest = std::max(longest, c < row.size() ? row[c].size() : 0);
            QVERIFY2(width >= std::min<qsizetype>(longest, 40) * 256,
                     qPrintable(QStringLiteral("column %1 is %2/256 wide for %3 characters")
                                    .arg(c)
                                    .arg(width)
                                    .arg(longest)));
        }
    }
}

void TestXlsWriter::sheetName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "Channel List"
                           << "Channel List";
    QTest::newRow("empty") << ""
                           << "Sheet1";
    QTest::newRow("forbidden characters") << "a:b\\c/d?e*f[g]h"
                                          << "a_b_c_d_e_f_g_h";
    QTest::newRow("apostrophes at the ends") << "''TP's list'"
                                             << "TP's list";
    QTest::newRow("only apostrophes") << "'''"
                                      << "Sheet1";
    QTest::newRow("31 characters kept") << QString(31, u'n') << QString(31, u'n');
    QTest::newRow("cut to 31") << QString(40, u'n') << QString(31, u'n');
    QTest::newRow("cut leaves an apostrophe at the end")
        << QString(29, u'n') + "''x" << QString(29, u'n');
    QTest::newRow("cut before a surrogate pair") << QString(30, u'n') + Dish << QString(30, u'n');
    QTest::newRow("pair kept when it fits") << QString(29, u'n') + Dish << QString(29, u'n') + Dish;
    QTest::newRow("unpaired surrogate") << QString("a") + QChar(0xD83D) + "b"
                                        << "a_b";
    QTest::newRow("non-Latin-1") << QString::fromUtf8("Uydu listesi ş°")
                                 << QString::fromUtf8("Uydu listesi ş°");
}

void TestXlsWriter::sheetName() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(XlsValidSheetName(name), expected);
}

void TestXlsWriter::failedWriteKeepsOldFile_data() {
    QTest::addColumn<XlsSheet>("sheet");
    QTest::addColumn<bool>("missingFolder");
    QTest::addColumn<bool>("faultInFolder"); // else in the file
    QTest::addColumn<FileFaults::Step>("step");
    QTest::addColumn<int>("error"); // 0: no fault planted
    using Step = FileFaults::Step;

    XlsSheet small;
    small.header = {"No", "Name"};
    small.rows = {{"1", "Das Erste"}};

    XlsSheet tooManyRows;
    tooManyRows.header = {"No"};
    tooManyRows.rows.assign(XlsMaxRows, QStringList{"x"});

    XlsSheet tooManyColumns;
    for (int c = 0; c <= XlsMaxColumns; ++c)
        tooManyColumns.header.append(QString::number(c));

    QTest::newRow("missing folder") << small << true << false << Step::Open << 0;
    // What permissions, a full disk or a failing rename give, for root too.
    QTest::newRow("folder not writable") << small << false << true << Step::Open << EACCES;
    QTest::newRow("disk full while writing") << small << false << false << Step::Write << ENOSPC;
    QTest::newRow("disk full at flush") << small << false << false << Step::Flush << ENOSPC;
    QTest::newRow("rename refused") << small << false << false << Step::Rename << EPERM;
    QTest::newRow("65537 rows") << tooManyRows << false << false << Step::Open << 0;
    QTest::newRow("257 columns") << tooManyColumns << false << false << Step::Open << 0;
}

void TestXlsWriter::failedWriteKeepsOldFile() {
    QFETCH(XlsSheet, sheet);
    QFETCH(bool, missingFolder);
    QFETCH(bool, faultInFolder);
    QFETCH(FileFaults::Step, step);
    QFETCH(int, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString folder = dir.path();
    const QByteArray old = "an earlier export";
    if (missingFolder) {
        folder = dir.filePath("missing");
    } else {
        QFile existing(dir.filePath("export.xls"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write(old);
    }
    const QString path = QDir(folder).filePath("export.xls");
    std::optional<FileFaults::Fault> fault;
    if (error != 0)
        fault.emplace(faultInFolder ? folder : path, step, error);
    const Result result = WriteXls(path, sheet);
    fault.reset();

    QVERIFY(!result.ok);
    QVERIFY(!result.error.trimmed().isEmpty());
    // The system's reason reaches the message.
    if (error != 0)
        QCOMPARE(result.error, QString::fromLocal8Bit(std::strerror(error)));
    if (missingFolder) {
        QVERIFY(!QFileInfo::exists(folder));
    } else {
        QFile existing(dir.filePath("export.xls"));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), old);
        // No temporary file left behind either.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"export.xls"});
    }
    if (!missingFolder && error == 0)
        QVERIFY(BuildXls(sheet).isEmpty());
}

void TestXlsWriter::writeReplacesOldFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("export.xls");
    {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write(QByteArray(200000, 'o'));
    }
    XlsSheet sheet;
    sheet.name = "LNB List";
    sheet.header = {"No", "LNB Type"};
    sheet.rows = {{"1", "Universal"}, {"2", "C-Band"}};

    const Result result = WriteXls(path, sheet);
    QVERIFY2(result.ok, qPrintable(result.error));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), BuildXls(sheet));

    ReadBack read;
    QString error;
    QVERIFY2(readBack(Xlrd, path, read, error), qPrintable(error));
    QCOMPARE(read.cells, gridOf(sheet));
}

QTEST_GUILESS_MAIN(TestXlsWriter)
#include "tst_xlswriter.moc"
