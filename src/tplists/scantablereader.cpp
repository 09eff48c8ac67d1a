#include "tplists/scantablereader.h"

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

} // namespace TpLists::Reading
