#include "tplists/vdrreader.h"

#include "tplists/chreading.h"

#include <cmath>

namespace TpLists::Reading {

namespace {

// VDR's PIDs are decimal, at most 13 bits.
bool parsePid(QByteArrayView text, uint16_t& pid) {
    int v = 0;
    if (!parseInteger(text, v) || v < 0 || v > 0x1FFF)
        return false;
    pid = uint16_t(v);
    return true;
}

// The first PID of "pid=lang@type,pid=lang@type" that is not 0, with its
// type (0 when not given). True also for an empty list or "0".
bool firstAudio(QByteArrayView text, uint16_t& pid, int& type) {
    Fields items(text, ",", false);
    QByteArrayView item;
    while (items.next(item)) {
        if (item.trimmed().isEmpty())
            continue;
        const qsizetype at = item.indexOf('@');
        const qsizetype eq = item.indexOf('=');
        const qsizetype pidEnd = eq >= 0 ? eq : at >= 0 ? at : item.size();
        uint16_t p = 0;
        int t = 0;
        if (!parsePid(item.first(pidEnd), p) || (at >= 0 && !parseInteger(item.sliced(at + 1), t)))
            return false;
        if (p != 0 && pid == 0) {
            pid = p;
            type = t;
        }
    }
    return true;
}

// S19.2E, S13E, S30.0W
bool parseSource(QByteArrayView text, uint16_t& orbit) {
    if (text.size() < 3 || text[0] != 'S')
        return false;
    const char side = text.back();
    double degrees = 0;
    if ((side != 'E' && side != 'W') || !parseNumber(text.sliced(1, text.size() - 2), degrees) ||
        degrees > 180)
        return false;
    const int tenths = int(std::lround(degrees * 10));
    orbit = OrbitWord(side == 'E' ? tenths : -tenths);
    return true;
}

// The letters of PARAMS, each with its number or none: H, V, L and R the
// polarisation, S1 DVB-S2.
bool parseParams(QByteArrayView text, uint8_t& polarity, bool& dvbS2) {
    bool polarised = false;
    for (qsizetype i = 0; i < text.size();) {
        const char letter = text[i++];
        qsizetype digits = i;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
            ++digits;
        const QByteArrayView number = text.sliced(i, digits - i);
        i = digits;
        uint8_t code = 0;
        if (number.isEmpty() && polarityFromLetter(QByteArrayView(&letter, 1), code)) {
            polarity = code;
            polarised = true;
        } else if (letter == 'S' || letter == 's') {
            dvbS2 = number == "1";
        } else if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
            return false;
        }
    }
    return polarised;
}

class VdrReader {
public:
    VdrReader(const QByteArray& bytes, const QString& fileName, ChListFile& file,
              Progress& progress)
        : m_lines(bytes), m_fileName(fileName), m_file(file), m_progress(progress), m_out(file) {}

    Result read() {
        QByteArrayView line;
        // Group lines start with ':'.
        while (m_lines.nextContent(line, ":")) {
            if (!m_progress.goOn(m_lines.position()))
                return fileError(m_fileName, Cancelled);
            readLine(line);
        }
        m_out.finish();
        return Result::success();
    }

private:
    enum Field { Name, Freq, Params, Source, Sr, Vpid, Apids, Tpid, Caid, Sid, Count = 13 };

    void bad(const char* field, QByteArrayView value) {
        skip(m_file.notes, m_file.skipped, m_lines.number(),
             [&] { return QStringLiteral("bad %1 '%2'").arg(QLatin1String(field), shown(value)); });
    }

    void readLine(QByteArrayView line) {
        QByteArrayView f[Count];
        Fields fields(line, ":", false);
        int n = 0;
        while (n < Count && fields.next(f[n]))
            ++n;
        if (n <= Sid) {
            skip(m_file.notes, m_file.skipped, m_lines.number(), [&] {
                return QStringLiteral(
                           "expected NAME:FREQ:PARAMS:SOURCE:SR:VPID:APIDS:TPID:CAID:SID:..., "
                           "found '%1'")
                    .arg(shown(line));
            });
            return;
        }
        // Cable, terrestrial, ATSC and IP sources are counted, not read.
        if (!f[Source].startsWith('S')) {
            m_out.notSatellite();
            return;
        }
        ChService s;
        s.line = m_lines.number();
        s.hasOrbit = true;
        if (!parseSource(f[Source], s.orbit))
            return bad("SOURCE", f[Source]);
        int freq = 0;
        if (!parseInteger(f[Freq], freq) || freq < 0)
            return bad("FREQ", f[Freq]);
        // Old files give kHz; no satellite band lies past 100 GHz.
        if (freq > 100000)
            freq = (freq + 500) / 1000;
        if (freq > MaxFrequency)
            return bad("FREQ", f[Freq]);
        s.frequency = uint16_t(freq);
        if (!parseParams(f[Params], s.polarity, s.dvbS2))
            return bad("PARAMS", f[Params]);
        int sr = 0;
        if (!parseInteger(f[Sr], sr) || sr < 0 || sr > MaxSymbolRate)
            return bad("SR", f[Sr]);
        s.symbolRate = uint16_t(sr);

        // VPID[+PCR][=TYPE]
        QByteArrayView video = f[Vpid];
        int videoType = 0;
        if (const qsizetype eq = video.indexOf('='); eq >= 0) {
            if (!parseInteger(video.sliced(eq + 1), videoType))
                return bad("VPID", f[Vpid]);
            video = video.first(eq);
        }
        uint16_t pcr = 0;
        bool hasPcr = false;
        if (const qsizetype plus = video.indexOf('+'); plus >= 0) {
            if (!parsePid(video.sliced(plus + 1), pcr))
                return bad("VPID", f[Vpid]);
            hasPcr = pcr != 8191;
            video = video.first(plus);
        }
        if (!parsePid(video, s.videoPid))
            return bad("VPID", f[Vpid]);
        s.pcrPid = hasPcr ? pcr : s.videoPid;

        // APIDS[;DPIDS]
        const qsizetype semicolon = f[Apids].indexOf(';');
        const QByteArrayView apids = semicolon >= 0 ? f[Apids].first(semicolon) : f[Apids];
        const QByteArrayView dpids =
            semicolon >= 0 ? f[Apids].sliced(semicolon + 1) : QByteArrayView();
        int audioType = 0, dolbyType = 0;
        uint16_t dolby = 0;
        if (!firstAudio(apids, s.audioPid, audioType) || !firstAudio(dpids, dolby, dolbyType))
            return bad("APIDS", f[Apids]);
        if (s.audioPid != 0) {
            // 15 AAC (ADTS), 17 AAC (LATM)
            s.audioCodec = audioType == 15 || audioType == 17 ? AudioAac : AudioMpeg;
        } else if (dolby != 0) {
            s.audioPid = dolby;
            s.audioCodec = dolbyType == 122 ? AudioAc3Plus : AudioAc3;
        }

        Fields caids(f[Caid], ",", false);
        QByteArrayView caid;
        while (caids.next(caid)) {
            uint32_t id = 0;
            if (!parseHex(caid.trimmed(), id, 8))
                return bad("CAID", f[Caid]);
            s.scrambled = s.scrambled || id != 0;
        }
        int sid = 0;
        if (!parseInteger(f[Sid], sid) || sid < 0 || sid > 0xFFFF)
            return bad("SID", f[Sid]);
        s.sid = uint16_t(sid);

        s.kind = s.videoPid != 0 ? ChKind::Tv : s.audioPid != 0 ? ChKind::Radio : ChKind::Data;
        s.radio = s.kind == ChKind::Radio;
        s.hasPids = s.videoPid != 0 || s.audioPid != 0;
        if (s.videoPid != 0) {
            // 1 MPEG-1, 2 MPEG-2, 27 H.264; 36 (HEVC) and the rest the
            // meter cannot name.
            if (videoType == 27) {
                s.videoCodec = VideoH264;
            } else if (videoType != 0 && videoType != 1 && videoType != 2) {
                s.videoCodec = VideoH264;
                s.codecReplaced = true;
            }
        }
        s.name = name(f[Name]);
        m_out.add(std::move(s));
    }

    // NAME[,SHORT][;PROVIDER]; '|' stands for ':', '.' for no name.
    static QString name(QByteArrayView text) {
        if (const qsizetype semicolon = text.indexOf(';'); semicolon >= 0)
            text = text.first(semicolon);
        if (const qsizetype comma = text.lastIndexOf(','); comma >= 0)
            text = text.first(comma);
        if (text.trimmed() == ".")
            return QString();
        return channelName(text).replace(u'|', u':');
    }

    Lines m_lines;
    const QString& m_fileName;
    ChListFile& m_file;
    Progress& m_progress;
    ChCollector m_out;
};

} // namespace

Result parseVdr(const QByteArray& bytes, const QString& fileName, ChListFile& file,
                Progress& progress) {
    return VdrReader(bytes, fileName, file, progress).read();
}

} // namespace TpLists::Reading
