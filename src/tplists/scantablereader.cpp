#include "tplists/scantablereader.h"

#include "tplists/chreading.h"
#include "tplists/listreading.h"

namespace TpLists::Reading {

// ---- Linux DVB scan tables, current format ---------------------------------

Result parseDvbScan(const QByteArray& bytes, const QString& fileName, TpListFile& file,
                    Progress& progress) {
    file.satellites.resize(1);
    TpSatellite& sat = file.satellites[0];
    Collector out(sat);

    struct Block {
        int line = 0;
        bool frequency = false, symbolRate = false, polarity = false, satellite = true;
        bool dvbS2 = false;
        double khz = 0, sps = 0;
        uint8_t pol = 0;
        // The first value of the block that could not be read.
        int badLine = 0;
        QString bad;
    };
    bool inBlock = false;
    Block b;
    auto finish = [&]() -> Result {
        if (!inBlock)
            return Result::success();
        // Another delivery system (a cable or terrestrial entry) is no
        // satellite transponder and is left out.
        if (!b.satellite)
            return Result::success();
        // A value that cannot be read costs this transponder only.
        if (b.badLine > 0) {
            skip(sat.notes, sat.skipped, b.badLine, [&] { return b.bad; });
            return Result::success();
        }
        const char* missing = !b.frequency    ? "FREQUENCY"
                              : !b.symbolRate ? "SYMBOL_RATE"
                              : !b.polarity   ? "POLARIZATION"
                                              : nullptr;
        if (missing)
            return lineError(fileName, b.line,
                             QStringLiteral("the block has no %1").arg(QLatin1String(missing)));
        out.addKHz(b.khz, b.sps, b.pol, b.dvbS2, b.line);
        return Result::success();
    };

    Lines lines(bytes);
    QByteArrayView line;
    while (lines.nextContent(line, "#")) {
        if (!progress.goOn(lines.position()))
            return fileError(fileName, Cancelled);
        QByteArrayView name;
        if (sectionName(line, name)) {
            if (const Result r = finish(); !r)
                return r;
            inBlock = true;
            b = Block();
            b.line = lines.number();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) {
            skip(sat.notes, sat.skipped, lines.number(), [&] {
                return QStringLiteral("expected KEY = VALUE, found '%1'").arg(shown(line));
            });
            continue;
        }
        if (!inBlock) {
            skip(sat.notes, sat.skipped, lines.number(),
                 [] { return QStringLiteral("KEY = VALUE before the first [CHANNEL]"); });
            continue;
        }
        const QByteArrayView key = line.first(eq).trimmed();
        const QByteArrayView value = line.sliced(eq + 1).trimmed();
        auto bad = [&]() {
            if (b.badLine == 0) {
                b.badLine = lines.number();
                b.bad = QStringLiteral("bad %1 '%2'").arg(shown(key), shown(value));
            }
        };
        if (key == "FREQUENCY") {
            if (parseNumber(value, b.khz))
                b.frequency = true;
            else
                bad();
        } else if (key == "SYMBOL_RATE") {
            if (parseNumber(value, b.sps))
                b.symbolRate = true;
            else
                bad();
        } else if (key == "POLARIZATION") {
            b.polarity = true;
            if (value == "VERTICAL")
                b.pol = 0;
            else if (value == "HORIZONTAL")
                b.pol = 1;
            else if (value == "LEFT")
                b.pol = 2;
            else if (value == "RIGHT")
                b.pol = 3;
            else
                bad();
        } else if (key == "DELIVERY_SYSTEM") {
            b.satellite = value == "DVBS" || value == "DVBS2";
            b.dvbS2 = value == "DVBS2";
        }
    }
    if (const Result r = finish(); !r)
        return r;
    out.finish();
    return Result::success();
}

// ---- Linux DVB scan tables, legacy format ----------------------------------

Result parseDvbLegacy(const QByteArray& bytes, const QString& fileName, TpListFile& file,
                      Progress& progress) {
    file.satellites.resize(1);
    TpSatellite& sat = file.satellites[0];
    Collector out(sat);
    Lines lines(bytes);
    QByteArrayView line;
    while (lines.nextContent(line, "#")) {
        if (!progress.goOn(lines.position()))
            return fileError(fileName, Cancelled);
        // S freq pol sr fec; S2 freq pol sr fec rolloff modulation [stream]
        Fields fields(line, " \t\v\f", true);
        QByteArrayView f[4];
        int n = 0;
        while (n < 4 && fields.next(f[n]))
            ++n;
        const bool s = n > 0 && f[0] == "S", s2 = n > 0 && f[0] == "S2";
        double khz = 0, sps = 0;
        uint8_t pol = 0;
        if (!(s || s2) || n < 4 || !parseNumber(f[1], khz) || !polarityFromLetter(f[2], pol) ||
            !parseNumber(f[3], sps)) {
            skip(sat.notes, sat.skipped, lines.number(), [&] {
                return QStringLiteral("expected 'S freq pol sr fec' or 'S2 freq pol sr fec "
                                      "rolloff modulation', found '%1'")
                    .arg(shown(line));
            });
            continue;
        }
        out.addKHz(khz, sps, pol, s2, lines.number());
    }
    out.finish();
    return Result::success();
}

// ---- channel files of dvbv5-scan --------------------------------------------

namespace {

// Decimal, or hex after 0x.
bool parseId(QByteArrayView text, uint32_t& value) {
    if (text.startsWith("0x") || text.startsWith("0X"))
        return parseHex(text.sliced(2), value, 8);
    int v = 0;
    if (!parseInteger(text, v) || v < 0)
        return false;
    value = uint32_t(v);
    return true;
}

// The first of blank-separated PIDs; true with 0 for none.
bool firstPid(QByteArrayView text, uint16_t& pid) {
    Fields fields(text, " \t", true);
    QByteArrayView f;
    if (!fields.next(f))
        return true;
    int v = 0;
    if (!parseInteger(f, v) || v < 0 || v > 0x1FFF)
        return false;
    pid = uint16_t(v);
    return true;
}

} // namespace

Result parseDvbV5Channels(const QByteArray& bytes, const QString& fileName, ChListFile& file,
                          Progress& progress) {
    ChCollector out(file);
    struct Block {
        int line = 0;
        QString name;
        bool satellite = true;
        bool sid = false, frequency = false, polarity = false;
        bool pcr = false;
        int khz = 0, sps = 0;
        ChService s;
        int badLine = 0;
        QString bad;
    };
    bool inBlock = false;
    Block b;
    auto finish = [&] {
        if (!inBlock)
            return;
        inBlock = false;
        if (!b.satellite) {
            out.notSatellite();
            return;
        }
        if (b.badLine > 0) {
            skip(file.notes, file.skipped, b.badLine, [&] { return b.bad; });
            return;
        }
        // The symbol rate only describes the transponder: 0 when not given.
        const char* missing = !b.sid         ? "SERVICE_ID"
                              : !b.frequency ? "FREQUENCY"
                              : !b.polarity  ? "POLARIZATION"
                                             : nullptr;
        if (missing) {
            skip(file.notes, file.skipped, b.line,
                 [&] { return QStringLiteral("the block has no %1").arg(QLatin1String(missing)); });
            return;
        }
        ChService& s = b.s;
        // A frequency below every satellite band can only be meant as MHz.
        const int khz = b.khz < 100000 ? b.khz * 1000 : b.khz;
        if (!thousandths(khz, s.frequency) || s.frequency > MaxFrequency ||
            !thousandths(b.sps, s.symbolRate) || s.symbolRate > MaxSymbolRate) {
            skip(file.notes, file.skipped, b.line, [&] {
                return QStringLiteral("FREQUENCY %1 or SYMBOL_RATE %2 out of range")
                    .arg(b.khz)
                    .arg(b.sps);
            });
            return;
        }
        s.line = b.line;
        s.name = b.name;
        s.kind = s.videoPid != 0 ? ChKind::Tv : s.audioPid != 0 ? ChKind::Radio : ChKind::Data;
        s.radio = s.kind == ChKind::Radio;
        s.hasPids = s.videoPid != 0 || s.audioPid != 0;
        if (!b.pcr)
            s.pcrPid = s.videoPid;
        out.add(std::move(s));
    };

    Lines lines(bytes);
    QByteArrayView line;
    while (lines.nextContent(line, "#")) {
        if (!progress.goOn(lines.position()))
            return fileError(fileName, Cancelled);
        QByteArrayView name;
        if (sectionName(line, name)) {
            finish();
            inBlock = true;
            b = Block();
            b.line = lines.number();
            b.name = channelName(name);
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || !inBlock) {
            skip(file.notes, file.skipped, lines.number(), [&] {
                return eq <= 0 ? QStringLiteral("expected KEY = VALUE, found '%1'").arg(shown(line))
                               : QStringLiteral("KEY = VALUE before the first [NAME]");
            });
            continue;
        }
        const QByteArrayView key = line.first(eq).trimmed();
        const QByteArrayView value = line.sliced(eq + 1).trimmed();
        auto bad = [&] {
            if (b.badLine == 0) {
                b.badLine = lines.number();
                b.bad = QStringLiteral("bad %1 '%2'").arg(shown(key), shown(value));
            }
        };
        int v = 0;
        uint32_t id = 0;
        if (key == "SERVICE_ID") {
            b.sid = parseInteger(value, v) && v >= 0 && v <= 0xFFFF;
            if (b.sid)
                b.s.sid = uint16_t(v);
            else
                bad();
        } else if (key == "VIDEO_PID") {
            if (!firstPid(value, b.s.videoPid))
                bad();
        } else if (key == "AUDIO_PID") {
            if (!firstPid(value, b.s.audioPid))
                bad();
        } else if (key == "PCR_PID") {
            if (!firstPid(value, b.s.pcrPid))
                bad();
            // 8191 is the null packet's PID: no PCR of its own.
            b.pcr = b.s.pcrPid != 0 && b.s.pcrPid != 8191;
        } else if (key == "FREQUENCY") {
            b.frequency = parseInteger(value, b.khz) && b.khz >= 0;
            if (!b.frequency)
                bad();
        } else if (key == "SYMBOL_RATE") {
            if (!parseInteger(value, b.sps) || b.sps < 0)
                bad();
        } else if (key == "POLARIZATION") {
            b.polarity = true;
            if (value == "VERTICAL")
                b.s.polarity = 0;
            else if (value == "HORIZONTAL")
                b.s.polarity = 1;
            else if (value == "LEFT")
                b.s.polarity = 2;
            else if (value == "RIGHT")
                b.s.polarity = 3;
            else
                bad();
        } else if (key == "DELIVERY_SYSTEM") {
            b.satellite = value == "DVBS" || value == "DVBS2";
            b.s.dvbS2 = value == "DVBS2";
        } else if (key == "CA_ID") {
            Fields ids(value, " \t,", true);
            QByteArrayView f;
            while (ids.next(f)) {
                if (!parseId(f, id)) {
                    bad();
                    break;
                }
                b.s.scrambled = b.s.scrambled || id != 0;
            }
        } else if (key == "SCRAMBLED") {
            b.s.scrambled = b.s.scrambled || value == "1" || equalsNoCase(value, "yes") ||
                            equalsNoCase(value, "true");
        }
    }
    finish();
    out.finish();
    return Result::success();
}

} // namespace TpLists::Reading
