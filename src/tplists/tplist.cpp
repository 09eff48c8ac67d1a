#include "tplists/tplist.h"

#include "database/names.h"
#include "localisation/messages.h"
#include "localisation/pluralforms.h"
#include "platform/fileio.h"
#include "tplists/enigma2reader.h"
#include "tplists/inireader.h"
#include "tplists/listreading.h"
#include "tplists/scantablereader.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace TpLists {

using namespace Reading;

namespace {

// Fixed texts of the format checks, like those of the database readers.
const char* const NotAList = "not a transponder list (DVB scan table, satellites.xml or .ini)";
const char* const TooLarge = "File too large for a transponder list";
const char* const XmlTooLarge = "File too large for a satellites.xml (at most 4 MiB)";
const char* const NoTransponders = "holds no transponders";

bool hasLine(const QByteArray& bytes, const char* prefix, int maxLines) {
    Lines lines(bytes);
    QByteArrayView raw;
    while (maxLines-- > 0 && lines.next(raw)) {
        if (startsWithNoCase(raw.trimmed(), prefix))
            return true;
    }
    return false;
}

// UTF-16 by its byte-order mark, or a satellites.xml by its first '<'.
std::optional<QStringConverter::Encoding> utf16Encoding(const QByteArray& bytes) {
    const auto b = [&](qsizetype i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0xFFu; };
    if (b(0) == 0xFF && b(1) == 0xFE)
        return QStringConverter::Utf16LE;
    if (b(0) == 0xFE && b(1) == 0xFF)
        return QStringConverter::Utf16BE;
    if (bytes.size() >= 4 && b(0) == '<' && b(1) == 0 && b(2) != 0 && b(3) == 0)
        return QStringConverter::Utf16LE;
    if (bytes.size() >= 4 && b(0) == 0 && b(1) == '<' && b(2) == 0 && b(3) != 0)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// Every reader reads bytes: UTF-16 text becomes UTF-8, a piece at a time
// so that no string of the whole file is held beside it. Line ends stay
// line ends, so line numbers do not change.
QByteArray asUtf8(const QByteArray& bytes, bool& wasUtf16) {
    const auto encoding = utf16Encoding(bytes);
    wasUtf16 = encoding.has_value();
    if (!wasUtf16)
        return bytes;
    QStringDecoder decoder(*encoding);
    QByteArray out;
    out.reserve(bytes.size() / 2);
    constexpr qsizetype Piece = 1 << 16;
    for (qsizetype at = 0; at < bytes.size(); at += Piece) {
        const QString text =
            decoder.decode(QByteArrayView(bytes).sliced(at, std::min(Piece, bytes.size() - at)));
        out += text.toUtf8();
    }
    return out;
}

Format detect(const QByteArray& bytes, const QString& fileName) {
    // The first meaningful line says it for every format but the .ini,
    // whose sections may come in any order.
    Lines lines(bytes);
    QByteArrayView line;
    if (lines.nextContent(line, "#;")) {
        if (line.startsWith('<'))
            return Format::Enigma2;
        if (line.startsWith("S ") || line.startsWith("S\t") || line.startsWith("S2 ") ||
            line.startsWith("S2\t"))
            return Format::DvbLegacy;
        if (line.startsWith('[')) {
            if (hasLine(bytes, "[SATTYPE]", 1000) || hasLine(bytes, "[DVB]", 1000))
                return Format::Ini;
            return Format::DvbScan;
        }
    }
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xml"))
        return Format::Enigma2;
    if (suffix == QLatin1String("ini"))
        return Format::Ini;
    return Format::Unknown;
}

// Nothing but blank lines and comments (a byte-order mark at most).
bool isBlank(const QByteArray& bytes) {
    Lines lines(bytes);
    QByteArrayView line;
    return !lines.nextContent(line, "#;");
}

// A file that gives nothing to update with. When lines were skipped the
// first of them says why.
Result noTransponders(const QString& fileName, const TpListFile& file) {
    QString text = QStringLiteral("%1: %2").arg(fileName, QLatin1String(NoTransponders));
    int skipped = file.skipped;
    QString first = file.notes.lines.value(0);
    for (const TpSatellite& s : file.satellites) {
        skipped += s.skipped;
        if (first.isEmpty())
            first = s.notes.lines.value(0);
    }
    if (skipped > 0 && !first.isEmpty())
        text +=
            QStringLiteral(" (%1 skipped; %2)").arg(EnglishCount(skipped, "line", "lines"), first);
    return Result::failure(text);
}

int transponders(const TpListFile& file) {
    int n = 0;
    for (const TpSatellite& s : file.satellites)
        n += int(s.entries.size());
    return n;
}

Result parse(const QByteArray& bytes, bool wasUtf16, const QString& fileName, Format format,
             TpListFile& out, ReadProgress* progress) {
    Progress steps(progress, bytes.size());
    if (!steps.check(0))
        return fileError(fileName, Cancelled);
    TpListFile file;
    file.format = format;
    Result r;
    switch (format) {
    case Format::DvbScan:
        r = parseDvbScan(bytes, fileName, file, steps);
        break;
    case Format::DvbLegacy:
        r = parseDvbLegacy(bytes, fileName, file, steps);
        break;
    case Format::Enigma2:
        r = parseEnigma2(bytes, wasUtf16, fileName, file, steps);
        break;
    case Format::Ini:
        r = parseIni(bytes, fileName, file, steps);
        break;
    default:
        return fileError(fileName, isBlank(bytes) ? NoTransponders : NotAList);
    }
    if (!r)
        return r;
    if (transponders(file) == 0)
        return noTransponders(fileName, file);
    // Where the file holds no name and orbit, the scan tables' file name
    // does ("Astra-19.2E").
    if (file.satellites.size() == 1) {
        TpSatellite& sat = file.satellites[0];
        const QString base = QFileInfo(fileName).fileName();
        if (sat.name.isEmpty())
            sat.name = base;
        if (!sat.hasOrbit)
            sat.hasOrbit = OrbitFromFileName(base, sat.orbit);
    }
    if (progress)
        progress->permille.store(1000, std::memory_order_relaxed);
    out = std::move(file);
    return r;
}

} // namespace

QString FormatName(Format format) {
    switch (format) {
    case Format::DvbScan:
        return QStringLiteral("dvb-scan");
    case Format::DvbLegacy:
        return QStringLiteral("dvb-legacy");
    case Format::Enigma2:
        return QStringLiteral("enigma2");
    case Format::Ini:
        return QStringLiteral("ini");
    default:
        return QStringLiteral("unknown");
    }
}

Format DetectFormat(const QByteArray& bytes, const QString& fileName) {
    bool wasUtf16 = false;
    return detect(asUtf8(bytes, wasUtf16), fileName);
}

void TpNotes::add(const QString& note) {
    if (lines.size() < MaxNotes)
        lines << note;
    else
        ++dropped;
}

QStringList TpNotes::shown() const {
    QStringList out = lines;
    if (dropped > 0)
        out << QStringLiteral("and ") + EnglishCount(dropped, "more note", "more notes");
    return out;
}

QStringList NotesFor(const TpListFile& file, int satellite) {
    QStringList out = file.notes.shown();
    if (satellite >= 0 && size_t(satellite) < file.satellites.size())
        out << file.satellites[size_t(satellite)].notes.shown();
    return out;
}

QStringList AllNotes(const TpListFile& file) {
    QStringList out = file.notes.shown();
    for (const TpSatellite& s : file.satellites)
        out << s.notes.shown();
    return out;
}

int SkippedFor(const TpListFile& file, int satellite) {
    int n = file.skipped;
    if (satellite >= 0 && size_t(satellite) < file.satellites.size())
        n += file.satellites[size_t(satellite)].skipped;
    return n;
}

int OrbitDistance(uint16_t a, uint16_t b) {
    const int d = std::abs(SignedOrbit(a) - SignedOrbit(b)) % 3600;
    return std::min(d, 3600 - d);
}

QString NoTranspondersText(const QString& name) {
    return QStringLiteral("%1 holds no transponders").arg(name);
}

Result ParseTpList(const QByteArray& bytes, const QString& fileName, TpListFile& out,
                   ReadProgress* progress) {
    bool wasUtf16 = false;
    const QByteArray text = asUtf8(bytes, wasUtf16);
    const Format format = detect(text, fileName);
    if (format == Format::Enigma2 && bytes.size() > MaxXmlFileSize)
        return fileError(fileName, XmlTooLarge);
    return parse(text, wasUtf16, fileName, format, out, progress);
}

Result ParseTpList(const QByteArray& bytes, const QString& fileName, Format format, TpListFile& out,
                   ReadProgress* progress) {
    if (format == Format::Enigma2 && bytes.size() > MaxXmlFileSize)
        return fileError(fileName, XmlTooLarge);
    bool wasUtf16 = false;
    const QByteArray text = asUtf8(bytes, wasUtf16);
    return parse(text, wasUtf16, fileName, format, out, progress);
}

Result ReadTpList(const QString& fileName, TpListFile& out, ReadProgress* progress) {
    QByteArray bytes;
    const Result read = FileIo::readAtMost(fileName, MaxFileSize + 1, bytes, ConstText("NotAFile"));
    if (!read)
        return read;
    if (bytes.size() > MaxFileSize)
        return Result::failure(QStringLiteral("%1: %2").arg(fileName, QLatin1String(TooLarge)));
    return ParseTpList(bytes, fileName, out, progress);
}

namespace {
const QRegularExpression& orbitSuffix() {
    static const QRegularExpression pattern(
        QStringLiteral("(?:^|[-_ ])(\\d{1,3})(?:\\.(\\d))?([EW])$"));
    return pattern;
}
} // namespace

QString NameWithoutOrbit(const QString& name) {
    const QRegularExpressionMatch m = orbitSuffix().match(name);
    return m.hasMatch() && m.capturedStart() > 0 ? name.left(m.capturedStart()) : name;
}

QString NewSatelliteName(const QString& listName) {
    const QString name = listName.trimmed();
    return name.size() > MaxNameChars ? NameWithoutOrbit(name).trimmed() : name;
}

bool OrbitFromFileName(const QString& fileName, uint16_t& orbit) {
    const QRegularExpressionMatch m = orbitSuffix().match(QFileInfo(fileName).fileName());
    if (!m.hasMatch())
        return false;
    const int tenths =
        m.captured(1).toInt() * 10 + (m.capturedLength(2) ? m.captured(2).toInt() : 0);
    if (tenths > 1800)
        return false;
    orbit = OrbitWord(m.captured(3) == QLatin1String("E") ? tenths : -tenths);
    return true;
}

int SignedOrbit(uint16_t orbit) {
    const int tenths = orbit & 0x7FFF;
    return (orbit & 0x8000) ? tenths : -tenths;
}

uint16_t OrbitWord(int signedTenths) {
    return signedTenths >= 0 ? uint16_t(0x8000 | signedTenths) : uint16_t(-signedTenths);
}

int SatelliteAtOrbit(const TpListFile& file, uint16_t orbit) {
    for (size_t i = 0; i < file.satellites.size(); ++i) {
        const TpSatellite& s = file.satellites[i];
        if (s.hasOrbit && SignedOrbit(s.orbit) == SignedOrbit(orbit))
            return int(i);
    }
    return -1;
}

} // namespace TpLists
