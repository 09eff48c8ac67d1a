#include "tplists/chlist.h"

#include "localisation/messages.h"
#include "platform/fileio.h"
#include "tplists/chreading.h"
#include "tplists/lamedbreader.h"
#include "tplists/listreading.h"
#include "tplists/scantablereader.h"
#include "tplists/vdrreader.h"

#include <algorithm>
#include <map>

namespace TpLists {

using namespace Reading;

namespace {

const char* const NotAChList =
    "not a channel list (lamedb, channels.conf or dvbv5-scan channel file)";
const char* const ChTooLarge = "File too large for a channel list";
const char* const NoServices = "holds no services";

// Lines looked at for the format; the first says it for all but VDR's,
// whose channels may follow many group lines.
constexpr int DetectLines = 1000;

// A channels.conf line: NAME:FREQ:PARAMS:SOURCE:SR:... with a number for
// the frequency and a letter starting the source.
bool looksLikeVdr(QByteArrayView line) {
    Fields fields(line, ":", false);
    QByteArrayView f;
    int n = 0;
    bool shape = true;
    while (n < 13 && fields.next(f)) {
        int value = 0;
        if (n == 1)
            shape = shape && parseInteger(f, value);
        else if (n == 3)
            shape = shape && !f.isEmpty() && ((f[0] >= 'A' && f[0] <= 'Z'));
        ++n;
    }
    return shape && n >= 10;
}

ChFormat detect(const QByteArray& bytes) {
    Lines lines(bytes);
    QByteArrayView line;
    bool block = false;
    for (int looked = 0; looked < DetectLines && lines.nextContent(line, "#;"); ++looked) {
        if (looked == 0 && line.startsWith("eDVB services /4/"))
            return ChFormat::Lamedb4;
        if (looked == 0 && line.startsWith("eDVB services /5/"))
            return ChFormat::Lamedb5;
        if (line.startsWith('[')) {
            block = true;
            continue;
        }
        if (block) {
            // A scan table's blocks have no SERVICE_ID: transponders, no channels.
            const qsizetype eq = line.indexOf('=');
            if (eq > 0 && line.first(eq).trimmed() == "SERVICE_ID")
                return ChFormat::DvbV5;
            continue;
        }
        if (line.startsWith(':'))
            continue;
        return looksLikeVdr(line) ? ChFormat::Vdr : ChFormat::Unknown;
    }
    return ChFormat::Unknown;
}

bool isBlank(const QByteArray& bytes) {
    Lines lines(bytes);
    QByteArrayView line;
    return !lines.nextContent(line, "#");
}

// A file that gives no service; the first note says why, when there is one.
Result noServices(const QString& fileName, const ChListFile& file) {
    QString text = QStringLiteral("%1: %2").arg(fileName, QLatin1String(NoServices));
    QStringList why;
    if (file.skipped > 0)
        why << (file.skipped == 1 ? QStringLiteral("1 line skipped")
                                  : QStringLiteral("%1 lines skipped").arg(file.skipped));
    if (!file.notes.lines.isEmpty())
        why << file.notes.lines.front();
    if (!why.isEmpty())
        text += QStringLiteral(" (%1)").arg(why.join(QLatin1String("; ")));
    return Result::failure(text);
}

} // namespace

namespace Reading {

QString channelName(QByteArrayView bytes) {
    // Four bytes at most a character.
    const QString text =
        QString::fromUtf8(bytes.first(std::min<qsizetype>(bytes.size(), MaxNameLength * 4)));
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && (u < 0x7F || u > 0x9F))
            out += c;
    }
    return out.trimmed().left(MaxNameLength).trimmed();
}

bool parseHex(QByteArrayView text, uint32_t& value, int maxDigits) {
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    uint32_t v = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        v = v << 4 | uint32_t(digit);
    }
    value = v;
    return true;
}

bool thousandths(int value, uint16_t& out) {
    if (value < 0)
        return false;
    const int rounded = int((qint64(value) + 500) / 1000);
    if (rounded > 0xFFFF)
        return false;
    out = uint16_t(rounded);
    return true;
}

void ChCollector::add(ChService&& s) {
    if (int(m_file.services.size()) >= MaxChServices) {
        ++m_pastCap;
        return;
    }
    const uint64_t key = uint64_t(s.hasOrbit) << 50 | uint64_t(s.orbit) << 34 |
                         uint64_t(s.frequency) << 18 | uint64_t(s.polarity & 3) << 16 | s.sid;
    const auto seen = m_seen.try_emplace(key, int(m_file.services.size()));
    if (!seen.second) {
        const int first = m_file.services[size_t(seen.first->second)].line;
        ++m_file.duplicates;
        addNote(m_file.notes, s.line, [&] {
            return QStringLiteral("SID %1 on %2 MHz given again (first on line %3), skipped")
                .arg(s.sid)
                .arg(s.frequency)
                .arg(first);
        });
        return;
    }
    if (!s.hasPids)
        ++m_file.withoutPids;
    if (s.codecReplaced)
        ++m_file.codecsReplaced;
    m_file.services.push_back(std::move(s));
}

void ChCollector::finish() {
    m_file.notSatellite += m_notSatellite;
    // "1 service ...", "2 services ..."
    auto counted = [](int n, const char* what) {
        return QStringLiteral("%1 %2 %3")
            .arg(n)
            .arg(n == 1 ? QLatin1String("service") : QLatin1String("services"),
                 QLatin1String(what));
    };
    TpNotes notes;
    if (m_pastCap > 0)
        notes.add(counted(m_pastCap, "past the first %1 skipped").arg(MaxChServices));
    if (m_notSatellite > 0)
        notes.add(counted(m_notSatellite, "on cable or terrestrial transponders skipped"));
    if (m_noTransponder > 0)
        notes.add(counted(m_noTransponder, "on transponders the file does not give or that "
                                           "could not be read skipped"));
    if (m_file.withoutPids > 0)
        notes.add(counted(m_file.withoutPids, "without PIDs, read with PIDs 0"));
    if (m_file.codecsReplaced > 0)
        notes.add(counted(m_file.codecsReplaced,
                          "with video the meter cannot name (HEVC), stored as H.264"));
    if (notes.lines.isEmpty())
        return;
    for (const QString& line : m_file.notes.lines)
        notes.add(line);
    notes.dropped += m_file.notes.dropped;
    m_file.notes = std::move(notes);
}

} // namespace Reading

QString ChFormatName(ChFormat format) {
    switch (format) {
    case ChFormat::Lamedb4:
        return QStringLiteral("lamedb");
    case ChFormat::Lamedb5:
        return QStringLiteral("lamedb5");
    case ChFormat::Vdr:
        return QStringLiteral("vdr");
    case ChFormat::DvbV5:
        return QStringLiteral("dvbv5");
    default:
        return QStringLiteral("unknown");
    }
}

ChFormat DetectChFormat(const QByteArray& bytes) {
    return detect(bytes);
}

Result ParseChList(const QByteArray& bytes, const QString& fileName, ChListFile& out,
                   ReadProgress* progress) {
    return ParseChList(bytes, fileName, detect(bytes), out, progress);
}

Result ParseChList(const QByteArray& bytes, const QString& fileName, ChFormat format,
                   ChListFile& out, ReadProgress* progress) {
    if (bytes.size() > MaxChFileSize)
        return Result::failure(QStringLiteral("%1: %2").arg(fileName, QLatin1String(ChTooLarge)));
    Progress steps(progress, bytes.size());
    if (!steps.check(0))
        return fileError(fileName, Cancelled);
    ChListFile file;
    file.format = format;
    Result r;
    switch (format) {
    case ChFormat::Lamedb4:
    case ChFormat::Lamedb5:
        r = parseLamedb(bytes, fileName, file, steps);
        break;
    case ChFormat::Vdr:
        r = parseVdr(bytes, fileName, file, steps);
        break;
    case ChFormat::DvbV5:
        r = parseDvbV5Channels(bytes, fileName, file, steps);
        break;
    default:
        return fileError(fileName, isBlank(bytes) ? NoServices : NotAChList);
    }
    if (!r)
        return r;
    if (file.services.empty())
        return noServices(fileName, file);
    if (progress)
        progress->permille.store(1000, std::memory_order_relaxed);
    out = std::move(file);
    return r;
}

Result ReadChList(const QString& fileName, ChListFile& out, ReadProgress* progress) {
    QByteArray bytes;
    const Result read =
        FileIo::readAtMost(fileName, MaxChFileSize + 1, bytes, ConstText("NotAFile"));
    if (!read)
        return read;
    if (bytes.size() > MaxChFileSize)
        return Result::failure(QStringLiteral("%1: %2").arg(fileName, QLatin1String(ChTooLarge)));
    return ParseChList(bytes, fileName, out, progress);
}

std::vector<ChOrbit> ChOrbits(const ChListFile& file) {
    std::map<int, int> counts;
    for (const ChService& s : file.services) {
        if (s.hasOrbit)
            ++counts[SignedOrbit(s.orbit)];
    }
    std::vector<ChOrbit> out;
    out.reserve(counts.size());
    for (const auto& [tenths, services] : counts)
        out.push_back({OrbitWord(tenths), services});
    return out;
}

} // namespace TpLists
