#include "tplists/inireader.h"

#include "tplists/listreading.h"

#include <QStringDecoder>

#include <algorithm>

namespace TpLists::Reading {

namespace {

// Some lists name a transponder's delivery system after its FEC
// ("34;DCII,QPSK", "23,S2,8PSK"). The meter tunes DVB-S and DVB-S2 only;
// the name of another system, nullptr for a DVB one or none. dvbS2 tells
// whether the list names DVB-S2.
const char* otherSystem(QByteArrayView afterRate, bool& dvbS2) {
    static const struct {
        const char* code;
        const char* name;
    } systems[] = {
        {"DCII", "DigiCipher II"}, {"DSS", "DSS"}, {"ISDB-S", "ISDB-S"}, {"ISDBS", "ISDB-S"}};
    Fields tokens(afterRate, ",;", false);
    QByteArrayView token;
    bool fec = true;
    while (tokens.next(token)) {
        token = token.trimmed();
        // No name is shorter or longer: a line of millions of empty
        // fields costs a length test each.
        if (token.size() < 2 || token.size() > 6) {
            fec = false;
            continue;
        }
        // The FEC comes first; S2 after it names the system.
        if (!fec && (equalsNoCase(token, "S2") || equalsNoCase(token, "DVB-S2") ||
                     equalsNoCase(token, "DVBS2")))
            dvbS2 = true;
        fec = false;
        for (const auto& s : systems) {
            if (equalsNoCase(token, s.code))
                return s.name;
        }
    }
    return nullptr;
}

// UTF-8 where it is valid, else the Windows-1252 of the sites.
QString iniText(QByteArrayView value) {
    // A name never needs more; a line of megabytes costs no string of them.
    value = value.first(std::min<qsizetype>(value.size(), 4 * MaxNameLength));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(value);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        text = ansi.isValid() ? QString(ansi.decode(value)) : QString::fromLatin1(value);
    }
    return text;
}

} // namespace

Result parseIni(const QByteArray& bytes, const QString& fileName, TpListFile& file,
                Progress& progress) {
    file.satellites.resize(1);
    TpSatellite& sat = file.satellites[0];
    Collector out(sat);
    enum class Section { Other, SatType, Dvb } section = Section::Other;
    Lines lines(bytes);
    QByteArrayView line;
    auto skipLine = [&](const auto& make) { skip(sat.notes, sat.skipped, lines.number(), make); };
    auto expected = [&] {
        return QStringLiteral("expected N=freq,pol,sr,fec, found '%1'").arg(shown(line));
    };
    while (lines.nextContent(line, ";#")) {
        if (!progress.goOn(lines.position()))
            return fileError(fileName, Cancelled);
        QByteArrayView name;
        if (sectionName(line, name)) {
            section = equalsNoCase(name, "SATTYPE") ? Section::SatType
                      : equalsNoCase(name, "DVB")   ? Section::Dvb
                                                    : Section::Other;
            continue;
        }
        // Sections of other programs are none of our business, whatever
        // their lines look like.
        if (section == Section::Other)
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) {
            skipLine(
                [&] { return QStringLiteral("expected KEY=VALUE, found '%1'").arg(shown(line)); });
            continue;
        }
        const QByteArrayView key = line.first(eq).trimmed();
        const QByteArrayView value = line.sliced(eq + 1).trimmed();
        int number = 0;
        if (!parseInteger(key, number)) {
            if (section == Section::Dvb)
                skipLine(expected);
            continue;
        }
        if (section == Section::SatType) {
            if (number == 1) {
                int p = 0;
                if (!parseInteger(value, p) || p < 0 || p > 3600) {
                    skipLine([&] { return QStringLiteral("bad position '%1'").arg(shown(value)); });
                    continue;
                }
                sat.hasOrbit = true;
                sat.orbit = OrbitWord(p > 1800 ? p - 3600 : p);
            } else if (number == 2) {
                if (!readName(iniText(value), sat.name))
                    skipLine([&] { return QStringLiteral("bad name '%1'").arg(shown(value)); });
            }
            continue;
        }
        if (number == 0) {
            int count = 0;
            if (!parseInteger(value, count) || count < 0)
                skipLine([&] { return QStringLiteral("bad count '%1'").arg(shown(value)); });
            continue;
        }
        // freq,pol,sr and what follows: only these are split off.
        Fields fields(value, ",", false);
        QByteArrayView f[3];
        int n = 0;
        while (n < 3 && fields.next(f[n]))
            ++n;
        const qsizetype restAt = n == 3 ? (f[2].data() + f[2].size() + 1 - value.data()) : 0;
        const QByteArrayView rest =
            n == 3 && restAt <= value.size() ? value.sliced(restAt) : QByteArrayView();
        bool dvbS2 = false;
        if (const char* system = otherSystem(rest, dvbS2)) {
            skipLine([&] {
                return QStringLiteral("%1 transponder skipped, not DVB-S or DVB-S2")
                    .arg(QLatin1String(system));
            });
            continue;
        }
        double mhz = 0, ksps = 0;
        uint8_t pol = 0;
        if (number < 0 || n < 3 || !parseNumber(f[0], mhz) || !polarityFromLetter(f[1], pol) ||
            !parseNumber(f[2], ksps)) {
            skipLine(expected);
            continue;
        }
        out.addMHz(mhz, ksps, pol, dvbS2, lines.number());
    }
    out.finish();
    return Result::success();
}

} // namespace TpLists::Reading
