#include "platform/xlswriter.h"

#include "platform/filedevice.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

// ---- little-endian output -------------------------------------------------

void put8(QByteArray& out, quint32 v) {
    out.append(char(v & 0xFF));
}

void put16(QByteArray& out, quint32 v) {
    put8(out, v);
    put8(out, v >> 8);
}

void put32(QByteArray& out, quint32 v) {
    put16(out, v);
    put16(out, v >> 16);
}

void set16(QByteArray& out, qsizetype at, quint32 v) {
    out[at] = char(v & 0xFF);
    out[at + 1] = char((v >> 8) & 0xFF);
}

void set32(QByteArray& out, qsizetype at, quint32 v) {
    set16(out, at, v);
    set16(out, at + 2, v >> 16);
}

bool fitsInByte(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Characters either as Latin-1 bytes or as UTF-16LE units.
void putChars(QByteArray& out, const QChar* chars, qsizetype count, bool compressed) {
    for (qsizetype i = 0; i < count; ++i) {
        if (compressed)
            put8(out, chars[i].unicode());
        else
            put16(out, chars[i].unicode());
    }
}

// ---- BIFF8 records --------------------------------------------------------

constexpr quint16 RecBof = 0x0809;
constexpr quint16 RecEof = 0x000A;
constexpr quint16 RecCodepage = 0x0042;
constexpr quint16 RecWindow1 = 0x003D;
constexpr quint16 RecFont = 0x0031;
constexpr quint16 RecXf = 0x00E0;
constexpr quint16 RecStyle = 0x0293;
constexpr quint16 RecBoundSheet = 0x0085;
constexpr quint16 RecSst = 0x00FC;
constexpr quint16 RecContinue = 0x003C;
constexpr quint16 RecExtSst = 0x00FF;
constexpr quint16 RecDefColWidth = 0x0055;
constexpr quint16 RecColInfo = 0x007D;
constexpr quint16 RecDimensions = 0x0200;
constexpr quint16 RecRow = 0x0208;
constexpr quint16 RecBlank = 0x0201;
constexpr quint16 RecLabelSst = 0x00FD;
constexpr quint16 RecWindow2 = 0x023E;

constexpr qsizetype MaxRecordData = 8224;

// Cell formats: 15 style XFs must come first; then the two the cells use.
constexpr quint16 XfCell = 15;
constexpr quint16 XfHeader = 16;
// Font indexes skip 4, so the sixth FONT record is font 6.
constexpr quint16 FontBold = 6;

// The stream offsets in the file are 32-bit and a version 3 compound file
// is meant to stay below 2 GB.
constexpr qsizetype MaxStreamSize = 0x7F000000;

void record(QByteArray& out, quint16 type, const QByteArray& data) {
    Q_ASSERT(data.size() <= MaxRecordData);
    put16(out, type);
    put16(out, quint32(data.size()));
    out.append(data);
}

QByteArray bofData(quint16 kind) {
    QByteArray d;
    put16(d, 0x0600); // BIFF8
    put16(d, kind);
    put16(d, 0x0DBB); // build
    put16(d, 0x07CC); // year
    put32(d, 0);
    put32(d, 6); // lowest version that can read the file
    return d;
}

// Character count, option flags and characters of a sheet or font name.
void putShortString(QByteArray& out, const QString& s) {
    const bool compressed = fitsInByte(s);
    put8(out, quint32(s.size()));
    put8(out, compressed ? 0 : 1);
    putChars(out, s.constData(), s.size(), compressed);
}

QByteArray fontData(bool bold) {
    QByteArray d;
    put16(d, 200);          // 10 pt in twentieths of a point
    put16(d, bold ? 1 : 0); // bold bit, read by older readers
    put16(d, 0x7FFF);       // automatic colour
    put16(d, bold ? 700 : 400);
    put16(d, 0); // escapement
    put8(d, 0);  // underline
    put8(d, 0);  // family
    put8(d, 0);  // character set
    put8(d, 0);
    putShortString(d, QStringLiteral("Arial"));
    return d;
}

QByteArray xfData(quint16 font, quint16 typeAndParent, quint8 usedAttributes) {
    QByteArray d;
    put16(d, font);
    put16(d, 0); // number format "General"
    put16(d, typeAndParent);
    put8(d, 0x20); // aligned at the bottom
    put8(d, 0);
    put8(d, 0);
    put8(d, usedAttributes);
    d.append(8, '\0'); // no borders
    put16(d, 0x20C0);  // default pattern colours
    return d;
}

// ---- cell texts -----------------------------------------------------------

// What a cell can hold: an unpaired surrogate cannot be decoded by readers
// and becomes U+FFFD; the text is cut at the cell limit, never between the
// two halves of a pair.
QString cellText(const QString& text) {
    QString s = text;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        else if (s[i].isSurrogate())
            s[i] = QChar::ReplacementCharacter;
    }
    if (s.size() > XlsMaxCellChars) {
        qsizetype n = XlsMaxCellChars;
        if (s[n - 1].isHighSurrogate())
            --n;
        s.truncate(n);
    }
    return s;
}

// ---- shared string table --------------------------------------------------

// Writes SST and its CONTINUE records straight into the stream, noting
// where every dsst-th string begins for EXTSST.
class SstWriter {
public:
    SstWriter(QByteArray& stream, int bucketSize) : m_out(stream), m_bucketSize(bucketSize) {}

    void begin(quint32 totalRefs, quint32 uniqueCount) {
        beginRecord(RecSst);
        put32(m_out, totalRefs);
        put32(m_out, uniqueCount);
    }

    void add(const QString& s) {
        const bool compressed = fitsInByte(s);
        const int unit = compressed ? 1 : 2;
        // The header and the first character (both halves of a pair) must
        // share a record.
        qsizetype firstNeed = 3;
        if (!s.isEmpty())
            firstNeed += s[0].isHighSurrogate() ? 4 : unit;
        if (room() < firstNeed)
            nextRecord();
        if (m_count % m_bucketSize == 0)
            m_buckets.push_back({quint32(m_out.size()), quint16(m_out.size() - m_recordStart)});
        ++m_count;

        put16(m_out, quint32(s.size()));
        put8(m_out, compressed ? 0 : 1);
        qsizetype done = 0;
        for (;;) {
            qsizetype n = std::min(s.size() - done, room() / unit);
            if (n < s.size() - done && n > 0 && s[done + n - 1].isHighSurrogate())
                --n;
            putChars(m_out, s.constData() + done, n, compressed);
            done += n;
            if (done == s.size())
                break;
            // The rest goes on in a CONTINUE that starts with its own flags.
            nextRecord();
            put8(m_out, compressed ? 0 : 1);
        }
    }

    void end() { endRecord(); }

    QByteArray extSst() const {
        QByteArray d;
        put16(d, quint32(m_bucketSize));
        for (const Bucket& b : m_buckets) {
            put32(d, b.streamOffset);
            put16(d, b.recordOffset);
            put16(d, 0);
        }
        return d;
    }

private:
    struct Bucket {
        quint32 streamOffset;
        quint16 recordOffset; // counting the record header
    };

    qsizetype room() const { return MaxRecordData - (m_out.size() - m_recordStart - 4); }

    void beginRecord(quint16 type) {
        m_recordStart = m_out.size();
        put16(m_out, type);
        put16(m_out, 0);
    }

    void endRecord() { set16(m_out, m_recordStart + 2, quint32(m_out.size() - m_recordStart - 4)); }

    void nextRecord() {
        endRecord();
        beginRecord(RecContinue);
    }

    QByteArray& m_out;
    const int m_bucketSize;
    qsizetype m_recordStart = 0;
    qsizetype m_count = 0;
    std::vector<Bucket> m_buckets;
};

// ---- column widths --------------------------------------------------------

constexpr int MinFitChars = 4;
constexpr int MaxFitChars = 60;
constexpr int MaxWidthChars = 255;

// Widths in 1/256 of a character. Characters outside the BMP count as two,
// about the room they take on screen.
std::vector<int> columnWidths(const XlsSheet& sheet, const std::vector<QStringList>& grid,
                              int columns) {
    std::vector<qsizetype> longest(columns, 0);
    for (std::size_t r = 0; r < grid.size(); ++r) {
        // Bold captions are a little wider.
        const int extra = (r == 0 && !sheet.header.isEmpty()) ? 2 : 1;
        for (qsizetype c = 0; c < grid[r].size(); ++c)
            longest[c] = std::max(longest[c], grid[r][c].size() + extra);
    }
    std::vector<int> widths(columns);
    for (int c = 0; c < columns; ++c) {
        int chars;
        if (std::size_t(c) < sheet.columnWidthsChars.size() && sheet.columnWidthsChars[c] > 0)
            chars = std::min(sheet.columnWidthsChars[c], MaxWidthChars);
        else
            chars = int(std::clamp<qsizetype>(longest[c], MinFitChars, MaxFitChars));
        widths[c] = chars * 256;
    }
    return widths;
}

void putColumnInfos(QByteArray& out, const std::vector<int>& widths) {
    struct Run {
        int first, last, width;
    };
    std::vector<Run> runs;
    for (int c = 0; c < int(widths.size()); ++c) {
        if (!runs.empty() && runs.back().width == widths[c])
            runs.back().last = c;
        else
            runs.push_back({c, c, widths[c]});
    }
    // A sheet holds at most 255 COLINFO records; the last one then covers
    // the rest of the columns at the widest of their widths.
    while (runs.size() > 255) {
        Run last = runs.back();
        runs.pop_back();
        runs.back().last = last.last;
        runs.back().width = std::max(runs.back().width, last.width);
    }
    for (const Run& run : runs) {
        QByteArray d;
        put16(d, quint32(run.first));
        put16(d, quint32(run.last));
        put16(d, quint32(run.width));
        put16(d, XfCell);
        put16(d, 0); // visible, not collapsed
        put16(d, 0);
        record(out, RecColInfo, d);
    }
}

// ---- workbook stream ------------------------------------------------------

Result buildStream(const XlsSheet& sheet, QByteArray& out) {
    // The header row and the data rows as they go into the cells.
    std::vector<QStringList> grid;
    grid.reserve(sheet.rows.size() + 1);
    if (!sheet.header.isEmpty())
        grid.push_back(sheet.header);
    for (const QStringList& row : sheet.rows)
        grid.push_back(row);
    if (grid.size() > std::size_t(XlsMaxRows))
        return Result::failure(QStringLiteral("Too many rows for an XLS sheet (%1, at most %2)")
                                   .arg(grid.size())
                                   .arg(XlsMaxRows));
    int columns = 0;
    for (QStringList& row : grid) {
        columns = std::max(columns, int(std::min<qsizetype>(row.size(), XlsMaxColumns + 1)));
        for (QString& text : row)
            text = cellText(text);
    }
    if (columns > XlsMaxColumns)
        return Result::failure(
            QStringLiteral("Too many columns for an XLS sheet (at most %1)").arg(XlsMaxColumns));

    // Every distinct text once in the shared string table.
    QHash<QString, quint32> index;
    QStringList unique;
    quint32 references = 0;
    std::vector<std::vector<quint32>> cellIndex(grid.size());
    for (std::size_t r = 0; r < grid.size(); ++r) {
        cellIndex[r].reserve(grid[r].size());
        for (const QString& text : grid[r]) {
            quint32 i = 0;
            if (!text.isEmpty()) {
                auto it = index.constFind(text);
                if (it == index.constEnd()) {
                    it = index.insert(text, quint32(unique.size()));
                    unique.append(text);
                }
                i = it.value();
                ++references;
            }
            cellIndex[r].push_back(i);
        }
    }

    // Globals.
    out.clear();
    record(out, RecBof, bofData(0x0005));
    {
        QByteArray d;
        put16(d, 1200); // UTF-16
        record(out, RecCodepage, d);
    }
    {
        QByteArray d;
        put16(d, 0);
        put16(d, 0);
        put16(d, 0x355C);
        put16(d, 0x30ED);
        put16(d, 0x0038);
        put16(d, 0); // active sheet
        put16(d, 0); // first visible tab
        put16(d, 1); // selected tabs
        put16(d, 0x0258);
        record(out, RecWindow1, d);
    }
    for (int i = 0; i < 5; ++i)
        record(out, RecFont, fontData(false));
    record(out, RecFont, fontData(true));
    record(out, RecXf, xfData(0, 0xFFF5, 0x00));
    for (int i = 1; i < 15; ++i)
        record(out, RecXf, xfData(0, 0xFFF5, 0xF4));
    record(out, RecXf, xfData(0, 0x0001, 0x00));
    record(out, RecXf, xfData(FontBold, 0x0001, 0x08)); // own font
    {
        QByteArray d;
        put16(d, 0x8000); // built-in style on XF 0
        put8(d, 0);       // "Normal"
        put8(d, 0xFF);
        record(out, RecStyle, d);
    }
    const qsizetype sheetOffsetAt = out.size() + 4;
    {
        QByteArray d;
        put32(d, 0); // set below, once the globals are complete
        put8(d, 0);  // visible
        put8(d, 0);  // worksheet
        putShortString(d, XlsValidSheetName(sheet.name));
        record(out, RecBoundSheet, d);
    }
    const int bucketSize = unique.size() < 1024 ? 8 : 1 + int(unique.size() / 128);
    SstWriter sst(out, bucketSize);
    sst.begin(references, quint32(unique.size()));
    for (const QString& s : unique) {
        sst.add(s);
        if (out.size() > MaxStreamSize)
            return Result::failure(QStringLiteral("The texts are too large for an XLS file"));
    }
    sst.end();
    record(out, RecExtSst, sst.extSst());
    record(out, RecEof, {});
    set32(out, sheetOffsetAt, quint32(out.size()));

    // The sheet.
    record(out, RecBof, bofData(0x0010));
    {
        QByteArray d;
        put16(d, 8);
        record(out, RecDefColWidth, d);
    }
    putColumnInfos(out, columnWidths(sheet, grid, columns));
    {
        QByteArray d;
        put32(d, 0);
        put32(d, columns > 0 ? quint32(grid.size()) : 0);
        put16(d, 0);
        put16(d, quint32(columns));
        put16(d, 0);
        record(out, RecDimensions, d);
    }
    // Rows in blocks of 32, each block's ROW records before its cells, the
    // order Excel itself writes.
    for (std::size_t blockStart = 0; blockStart < grid.size(); blockStart += 32) {
        const std::size_t blockEnd = std::min(grid.size(), blockStart + 32);
        for (std::size_t r = blockStart; r < blockEnd; ++r) {
            if (grid[r].isEmpty())
                continue;
            QByteArray d;
            put16(d, quint32(r));
            put16(d, 0);
            put16(d, quint32(grid[r].size()));
            put16(d, 0x00FF); // default height in twips
            put16(d, 0);
            put16(d, 0);
            put32(d, 0x00000100);
            record(out, RecRow, d);
        }
        for (std::size_t r = blockStart; r < blockEnd; ++r) {
            const quint16 xf = (r == 0 && !sheet.header.isEmpty()) ? XfHeader : XfCell;
            for (qsizetype c = 0; c < grid[r].size(); ++c) {
                QByteArray d;
                put16(d, quint32(r));
                put16(d, quint32(c));
                put16(d, xf);
                if (grid[r][c].isEmpty()) {
                    record(out, RecBlank, d);
                } else {
                    put32(d, cellIndex[r][c]);
                    record(out, RecLabelSst, d);
                }
            }
        }
    }
    {
        QByteArray d;
        put16(d, 0x06B6);
        put16(d, 0);
        put16(d, 0);
        put32(d, 0x40); // grid line colour
        d.append(8, '\0');
        record(out, RecWindow2, d);
    }
    record(out, RecEof, {});
    if (out.size() > MaxStreamSize)
        return Result::failure(QStringLiteral("The texts are too large for an XLS file"));
    return Result::success();
}

// ---- compound file --------------------------------------------------------

constexpr int SectorSize = 512;
constexpr quint32 IdsPerSector = SectorSize / 4;
constexpr quint32 HeaderFatIds = 109;
constexpr quint32 FreeSect = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSect = 0xFFFFFFFD;
constexpr quint32 DifSect = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr quint32 MiniStreamCutoff = 4096;

void putDirectoryEntry(QByteArray& out, const QString& name, quint8 type, quint32 child,
                       quint32 start, quint32 size) {
    const qsizetype begin = out.size();
    for (QChar c : name)
        put16(out, c.unicode());
    out.append(64 - (out.size() - begin), '\0');
    put16(out, name.isEmpty() ? 0 : quint32(name.size() + 1) * 2);
    put8(out, type);
    put8(out, type == 0 ? 0 : 1); // black
    put32(out, NoStream);         // left sibling
    put32(out, NoStream);         // right sibling
    put32(out, child);
    out.append(16 + 4 + 16, '\0'); // class id, state bits, two times
    put32(out, start);
    put32(out, size);
    put32(out, 0);
}

// [header][Workbook][DIFAT][FAT][directory], each sector in one chain.
QByteArray compoundFile(QByteArray stream) {
    if (stream.size() < MiniStreamCutoff)
        stream.append(MiniStreamCutoff - stream.size(), '\0'); // keep it out of the mini stream
    const quint32 streamSize = quint32(stream.size());
    const quint32 streamSectors = (streamSize + SectorSize - 1) / SectorSize;

    quint32 fatSectors = 1;
    quint32 difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > HeaderFatIds
                           ? (fatSectors - HeaderFatIds + IdsPerSector - 2) / (IdsPerSector - 1)
                           : 0;
        if (quint64(fatSectors) * IdsPerSector >=
            quint64(streamSectors) + fatSectors + difatSectors + 1)
            break;
        ++fatSectors;
    }
    const quint32 firstDifat = streamSectors;
    const quint32 firstFat = firstDifat + difatSectors;
    const quint32 directory = firstFat + fatSectors;
    const quint32 totalSectors = directory + 1;

    QByteArray file;
    file.reserve(qsizetype(totalSectors + 1) * SectorSize);

    // Header.
    file.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file.append(16, '\0');
    put16(file, 0x003E);
    put16(file, 0x0003);
    put16(file, 0xFFFE);
    put16(file, 9); // 512-byte sectors
    put16(file, 6); // 64-byte mini sectors
    file.append(6, '\0');
    put32(file, 0); // directory sectors: always 0 in version 3
    put32(file, fatSectors);
    put32(file, directory);
    put32(file, 0);
    put32(file, MiniStreamCutoff);
    put32(file, EndOfChain); // no mini FAT
    put32(file, 0);
    put32(file, difatSectors > 0 ? firstDifat : EndOfChain);
    put32(file, difatSectors);
    for (quint32 i = 0; i < HeaderFatIds; ++i)
        put32(file, i < fatSectors ? firstFat + i : FreeSect);

    // Workbook.
    file.append(stream);
    file.append(qsizetype(streamSectors) * SectorSize - stream.size(), '\0');

    // DIFAT: 127 FAT sector numbers each, then the next DIFAT sector.
    for (quint32 s = 0; s < difatSectors; ++s) {
        for (quint32 i = 0; i < IdsPerSector - 1; ++i) {
            const quint32 fat = HeaderFatIds + s * (IdsPerSector - 1) + i;
            put32(file, fat < fatSectors ? firstFat + fat : FreeSect);
        }
        put32(file, s + 1 < difatSectors ? firstDifat + s + 1 : EndOfChain);
    }

    // FAT.
    for (quint32 sector = 0; sector < fatSectors * IdsPerSector; ++sector) {
        quint32 next = FreeSect;
        if (sector < streamSectors)
            next = sector + 1 < streamSectors ? sector + 1 : EndOfChain;
        else if (sector < firstFat)
            next = DifSect;
        else if (sector < directory)
            next = FatSect;
        else if (sector == directory)
            next = EndOfChain;
        put32(file, next);
    }

    // Directory.
    putDirectoryEntry(file, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    putDirectoryEntry(file, QStringLiteral("Workbook"), 2, NoStream, 0, streamSize);
    putDirectoryEntry(file, QString(), 0, NoStream, 0, 0);
    putDirectoryEntry(file, QString(), 0, NoStream, 0, 0);

    Q_ASSERT(file.size() == qsizetype(totalSectors + 1) * SectorSize);
    return file;
}

Result buildXls(const XlsSheet& sheet, QByteArray& file) {
    QByteArray stream;
    const Result built = buildStream(sheet, stream);
    if (!built)
        return built;
    file = compoundFile(std::move(stream));
    return Result::success();
}

} // namespace

QString XlsValidSheetName(QString name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || QStringView(u":\\/?*[]").contains(c))
            name[i] = u'_';
    }
    auto trimApostrophes = [&name] {
        qsizetype first = 0;
        while (first < name.size() && name[first] == u'\'')
            ++first;
        qsizetype last = name.size();
        while (last > first && name[last - 1] == u'\'')
            --last;
        name = name.mid(first, last - first);
    };
    trimApostrophes();
    if (name.size() > XlsMaxSheetNameChars) {
        qsizetype n = XlsMaxSheetNameChars;
        if (name[n - 1].isHighSurrogate())
            --n;
        name.truncate(n);
        trimApostrophes(); // the cut may leave one at the end
    }
    if (name.isEmpty())
        return QStringLiteral("Sheet1");
    return name;
}

QByteArray BuildXls(const XlsSheet& sheet) {
    QByteArray file;
    if (!buildXls(sheet, file))
        return {};
    return file;
}

Result WriteXls(const QString& fileName, const XlsSheet& sheet) {
    QByteArray bytes;
    const Result built = buildXls(sheet, bytes);
    if (!built)
        return built;
    OutputFile file(fileName, OutputFile::Mode::Replace);
    if (!file.open() || !file.write(bytes) || !file.commit())
        return Result::failure(file.failure().text);
    return Result::success();
}
