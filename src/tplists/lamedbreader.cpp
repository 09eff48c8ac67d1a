#include "tplists/lamedbreader.h"

#include "tplists/chreading.h"

#include <unordered_map>
#include <vector>

namespace TpLists::Reading {

namespace {

// Namespaces whose orbit part says cable (0xEEEE) or terrestrial (0xFFFF).
bool pseudoNamespace(uint32_t ns) {
    const uint32_t orbit = ns >> 16;
    return orbit == 0xEEEE || orbit == 0xFFFF;
}

uint64_t tpKey(uint32_t ns, uint32_t tsid, uint32_t onid) {
    return uint64_t(ns) << 32 | tsid << 16 | onid;
}

struct Transponder {
    bool satellite = false;
    bool readable = false;
    uint16_t orbit = 0, frequency = 0, symbolRate = 0;
    uint8_t polarity = 0;
    bool dvbS2 = false;
};

// NNNNNNNN:TTTT:OOOO
bool parseTpHead(QByteArrayView text, uint32_t& ns, uint64_t& key) {
    Fields fields(text, ":", false);
    QByteArrayView f[3];
    int n = 0;
    while (n < 3 && fields.next(f[n]))
        ++n;
    QByteArrayView rest;
    uint32_t tsid = 0, onid = 0;
    if (n < 3 || fields.next(rest) || !parseHex(f[0], ns, 8) || !parseHex(f[1], tsid, 4) ||
        !parseHex(f[2], onid, 4))
        return false;
    key = tpKey(ns, tsid, onid);
    return true;
}

// FREQ:SR:POL:FEC:ORBIT:INV:FLAGS[:SYSTEM:MODULATION:ROLLOFF[:PILOT]...]
bool parseSatellite(QByteArrayView text, Transponder& tp, QString& bad) {
    Fields fields(text, ":", false);
    int v[8] = {};
    QByteArrayView f;
    int n = 0;
    while (n < 8 && fields.next(f)) {
        if (!parseInteger(f, v[n])) {
            bad = QStringLiteral("bad transponder value '%1'").arg(shown(f));
            return false;
        }
        ++n;
    }
    if (n < 7) {
        bad =
            QStringLiteral("expected FREQ:SR:POL:FEC:ORBIT:INV:FLAGS, found '%1'").arg(shown(text));
        return false;
    }
    int orbit = v[4];
    if (v[2] < 0 || v[2] > 3 || orbit < -1800 || orbit > 3600 || !thousandths(v[0], tp.frequency) ||
        tp.frequency > MaxFrequency || !thousandths(v[1], tp.symbolRate) ||
        tp.symbolRate > MaxSymbolRate) {
        bad = QStringLiteral("transponder values out of range '%1'").arg(shown(text));
        return false;
    }
    // 0 H, 1 V, 2 L, 3 R
    static const uint8_t codes[4] = {1, 0, 2, 3};
    tp.polarity = codes[v[2]];
    // A few boxes write West as 3600 less the West orbit.
    if (orbit > 1800)
        orbit -= 3600;
    tp.orbit = OrbitWord(orbit);
    tp.dvbS2 = n > 7 && v[7] == 1;
    tp.satellite = tp.readable = true;
    return true;
}

// A service as read, its transponder not yet looked up: format 4 gives
// the transponders first, but nothing says a file must.
struct Pending {
    ChService service;
    uint32_t ns = 0;
    uint64_t key = 0;
    int type = 0;
};

// SID:NAMESPACE:TSID:ONID:TYPE:NUMBER[:...]
bool parseServiceHead(QByteArrayView text, Pending& p) {
    Fields fields(text, ":", false);
    QByteArrayView f[5];
    int n = 0;
    while (n < 5 && fields.next(f[n]))
        ++n;
    uint32_t sid = 0, tsid = 0, onid = 0;
    if (n < 5 || !parseHex(f[0], sid, 4) || !parseHex(f[1], p.ns, 8) || !parseHex(f[2], tsid, 4) ||
        !parseHex(f[3], onid, 4) || !parseInteger(f[4], p.type) || p.type < 0)
        return false;
    p.service.sid = uint16_t(sid);
    p.key = tpKey(p.ns, tsid, onid);
    return true;
}

// What the provider and cache line gives.
struct Cached {
    int pid[6] = {-1, -1, -1,
                  -1, -1, -1}; // by index: 0 video, 1 MPEG audio, 3 PCR, 4 AC-3, 5 video type
    bool scrambled = false;
};

// p:PROVIDER,c:IIPPPP,C:CAID,f:FLAGS; an item that cannot be read is
// noted and left out, the rest of the line kept.
void parseItems(QByteArrayView text, int line, Cached& cached, ChListFile& file) {
    Fields items(text, ",", false);
    QByteArrayView item;
    while (items.next(item)) {
        item = item.trimmed();
        if (item.size() < 2 || item[1] != ':')
            continue;
        const QByteArrayView value = item.sliced(2);
        uint32_t v = 0;
        if (item[0] == 'c') {
            // Two index digits, then the PID, padded in format 4, not in 5.
            uint32_t index = 0;
            if (value.size() < 3 || !parseHex(value.first(2), index, 2) ||
                !parseHex(value.sliced(2), v, 4) || v > 0x1FFF) {
                addNote(file.notes, line,
                        [&] { return QStringLiteral("bad cached PID '%1'").arg(shown(item)); });
                continue;
            }
            if (index < 6 && cached.pid[index] < 0)
                cached.pid[index] = int(v);
        } else if (item[0] == 'C') {
            if (!parseHex(value, v, 8)) {
                addNote(file.notes, line,
                        [&] { return QStringLiteral("bad CA id '%1'").arg(shown(item)); });
                continue;
            }
            cached.scrambled = cached.scrambled || v != 0;
        }
    }
}

// The service's kind, PIDs and codecs from its type and cache.
void complete(Pending& p, const Cached& c) {
    ChService& s = p.service;
    switch (p.type) {
    case 1:
    case 17:
    case 22:
    case 25:
    case 31:
        s.kind = ChKind::Tv;
        break;
    case 2:
    case 10:
        s.kind = ChKind::Radio;
        break;
    default:
        s.kind = ChKind::Data;
    }
    s.radio = s.kind == ChKind::Radio;
    if (c.pid[0] >= 0)
        s.videoPid = uint16_t(c.pid[0]);
    if (c.pid[1] >= 0) {
        s.audioPid = uint16_t(c.pid[1]);
        s.audioCodec = AudioMpeg;
    } else if (c.pid[4] >= 0) {
        s.audioPid = uint16_t(c.pid[4]);
        s.audioCodec = AudioAc3;
    }
    s.pcrPid = c.pid[3] >= 0 ? uint16_t(c.pid[3]) : s.videoPid;
    s.hasPids = s.videoPid != 0 || s.audioPid != 0;
    if (c.pid[5] == 1 || p.type == 22 || p.type == 25) {
        s.videoCodec = VideoH264;
    } else if (p.type == 31) {
        s.videoCodec = VideoH264;
        s.codecReplaced = true;
    }
    s.scrambled = c.scrambled;
}

class LamedbReader {
public:
    LamedbReader(const QByteArray& bytes, const QString& fileName, ChListFile& file,
                 Progress& progress)
        : m_lines(bytes), m_fileName(fileName), m_file(file), m_progress(progress), m_out(file) {}

    Result read() {
        const bool five = m_file.format == ChFormat::Lamedb5;
        const Result r = five ? readFive() : readFour();
        if (!r)
            return r;
        resolve();
        if (m_pastTpCap > 0)
            m_file.notes.add(QStringLiteral("%1 transponders past the first %2 skipped")
                                 .arg(m_pastTpCap)
                                 .arg(MaxChTransponders));
        m_out.finish();
        return Result::success();
    }

private:
    template <typename Make> void skipLine(const Make& make) {
        skip(m_file.notes, m_file.skipped, m_lines.number(), make);
    }

    void skipFound(const char* expected, QByteArrayView line) {
        skipLine([&] {
            return QStringLiteral("expected %1, found '%2'")
                .arg(QLatin1String(expected), shown(line));
        });
    }

    void addTransponder(uint32_t ns, uint64_t key, const Transponder& tp) {
        if (int(m_tps.size()) >= MaxChTransponders && m_tps.find(key) == m_tps.end()) {
            ++m_pastTpCap;
            return;
        }
        Transponder t = tp;
        if (pseudoNamespace(ns))
            t.satellite = false;
        m_tps.try_emplace(key, t);
    }

    // The line after the head: "s ..." read, "c ..." and "t ..." kept as
    // not satellite ones. False when it is none of them.
    bool transponderData(QByteArrayView data, char kind, uint32_t ns, uint64_t key) {
        Transponder tp;
        if (kind == 's') {
            QString bad;
            if (!parseSatellite(data, tp, bad)) {
                skipLine([&] { return bad; });
                tp = Transponder();
            }
        } else {
            tp.readable = true;
        }
        addTransponder(ns, key, tp);
        return true;
    }

    // Takes the service and leaves p empty for the next one.
    void addPending(Pending& p) {
        if (int(m_pending.size()) >= MaxChServices)
            m_out.pastCap();
        else
            m_pending.push_back(std::move(p));
        p = Pending();
    }

    Result readFour() {
        enum class Section { None, Transponders, Services };
        Section section = Section::None;
        // Transponders: the head line waiting for its parameters.
        bool head = false, given = false, lostTp = false;
        uint32_t ns = 0;
        uint64_t key = 0;
        // Services: 0 head, 1 name, 2 provider line. After a head that
        // could not be read its two lines are passed over unnoted, unless
        // one of them is a head.
        int state = 0;
        int passOver = 0;
        Pending p;
        auto serviceCutShort = [&] {
            if (state == 1) {
                skip(m_file.notes, m_file.skipped, p.service.line,
                     [] { return QStringLiteral("service without its name line"); });
            } else if (state == 2) {
                complete(p, Cached());
                addPending(p);
            }
            state = 0;
        };
        QByteArrayView raw;
        if (!m_lines.next(raw))
            return Result::success();
        while (m_lines.next(raw)) {
            if (!m_progress.goOn(m_lines.position()))
                return fileError(m_fileName, Cancelled);
            const QByteArrayView line = raw.trimmed();
            if (section == Section::None) {
                if (line == "transponders")
                    section = Section::Transponders;
                else if (line == "services")
                    section = Section::Services;
                // Anything else (the closing "Have a lot of bugs!") says nothing.
                continue;
            }
            if (section == Section::Transponders) {
                if (line.isEmpty())
                    continue;
                if (line == "end" || line == "/") {
                    lostTp = false;
                    if (head && !given)
                        addTransponder(ns, key, Transponder());
                    head = false;
                    if (line == "end")
                        section = Section::None;
                    continue;
                }
                if (line.size() > 2 && (line[1] == ' ' || line[1] == '\t') &&
                    (line[0] == 's' || line[0] == 'c' || line[0] == 't')) {
                    if (lostTp)
                        continue;
                    if (!head || given) {
                        skipLine([] {
                            return QStringLiteral("transponder parameters without a head line");
                        });
                        continue;
                    }
                    given = transponderData(line.sliced(2).trimmed(), line[0], ns, key);
                    continue;
                }
                uint32_t nextNs = 0;
                uint64_t nextKey = 0;
                if (!parseTpHead(line, nextNs, nextKey)) {
                    // Its parameter line follows; one note for both.
                    if (!lostTp)
                        skipFound("NAMESPACE:TSID:ONID", line);
                    lostTp = true;
                    continue;
                }
                lostTp = false;
                if (head && !given)
                    addTransponder(ns, key, Transponder());
                head = true;
                given = false;
                ns = nextNs;
                key = nextKey;
                continue;
            }
            // Services.
            if (state == 0) {
                if (line.isEmpty())
                    continue;
                if (line == "end") {
                    section = Section::None;
                    passOver = 0;
                    continue;
                }
                p = Pending();
                p.service.line = m_lines.number();
                if (parseServiceHead(line, p)) {
                    state = 1;
                    passOver = 0;
                } else if (passOver > 0) {
                    --passOver;
                } else {
                    skipFound("SID:NAMESPACE:TSID:ONID:TYPE:NUMBER", line);
                    passOver = 2;
                }
                continue;
            }
            if (state == 1) {
                p.service.name = channelName(raw);
                state = 2;
                continue;
            }
            // The provider line; a head instead means it is missing.
            Pending next;
            next.service.line = m_lines.number();
            if (parseServiceHead(line, next)) {
                serviceCutShort();
                p = std::move(next);
                state = 1;
                continue;
            }
            Cached cached;
            parseItems(line, m_lines.number(), cached, m_file);
            complete(p, cached);
            addPending(p);
            state = 0;
        }
        if (head && !given)
            addTransponder(ns, key, Transponder());
        serviceCutShort();
        return Result::success();
    }

    Result readFive() {
        QByteArrayView raw;
        if (!m_lines.next(raw))
            return Result::success();
        // Read by the head line but for a file handed over without it.
        if (!raw.startsWith("eDVB services"))
            readFiveLine(raw.trimmed());
        while (m_lines.nextContent(raw, "#")) {
            if (!m_progress.goOn(m_lines.position()))
                return fileError(m_fileName, Cancelled);
            readFiveLine(raw);
        }
        return Result::success();
    }

    void readFiveLine(QByteArrayView line) {
        if (line.isEmpty() || line.startsWith('#'))
            return;
        if (line.startsWith("t:")) {
            const qsizetype comma = line.indexOf(',');
            uint32_t ns = 0;
            uint64_t key = 0;
            if (comma < 0 || !parseTpHead(line.sliced(2, comma - 2), ns, key)) {
                skipFound("t:NAMESPACE:TSID:ONID,s:...", line);
                return;
            }
            QByteArrayView data = line.sliced(comma + 1);
            const qsizetype end = data.indexOf(',');
            if (end >= 0)
                data = data.first(end);
            if (data.size() < 2 || data[1] != ':' ||
                (data[0] != 's' && data[0] != 'c' && data[0] != 't')) {
                skipFound("t:NAMESPACE:TSID:ONID,s:...", line);
                return;
            }
            transponderData(data.sliced(2), data[0], ns, key);
            return;
        }
        if (line.startsWith("s:")) {
            Pending p;
            p.service.line = m_lines.number();
            const qsizetype comma = line.indexOf(',');
            const QByteArrayView rest = comma < 0 ? QByteArrayView() : line.sliced(comma + 1);
            if (comma < 0 || !parseServiceHead(line.sliced(2, comma - 2), p) ||
                !rest.startsWith('"')) {
                skipFound("s:SID:NAMESPACE:TSID:ONID:TYPE:NUMBER,\"NAME\",...", line);
                return;
            }
            // The name ends at the quote followed by the end or by the next
            // item ("p:"): a name may hold commas and quotes.
            auto item = [&](qsizetype i) {
                return i + 3 < rest.size() && rest[i] == ',' && rest[i + 2] == ':' &&
                       ((rest[i + 1] >= 'a' && rest[i + 1] <= 'z') ||
                        (rest[i + 1] >= 'A' && rest[i + 1] <= 'Z'));
            };
            qsizetype close = -1;
            for (qsizetype i = rest.indexOf('"', 1); i > 0; i = rest.indexOf('"', i + 1)) {
                if (i + 1 == rest.size() || item(i + 1)) {
                    close = i;
                    break;
                }
            }
            if (close < 0) {
                skipLine([] { return QStringLiteral("the name has no closing quote"); });
                return;
            }
            p.service.name = channelName(rest.sliced(1, close - 1));
            Cached cached;
            parseItems(rest.sliced(close + 1), m_lines.number(), cached, m_file);
            complete(p, cached);
            addPending(p);
            return;
        }
        skipFound("a t: or s: record", line);
    }

    // Each service gets its transponder, or is left out.
    void resolve() {
        for (Pending& p : m_pending) {
            const auto it = m_tps.find(p.key);
            if (it == m_tps.end()) {
                if (pseudoNamespace(p.ns))
                    m_out.notSatellite();
                else
                    m_out.noTransponder();
                continue;
            }
            const Transponder& tp = it->second;
            if (!tp.readable) {
                m_out.noTransponder();
                continue;
            }
            if (!tp.satellite) {
                m_out.notSatellite();
                continue;
            }
            ChService& s = p.service;
            s.hasOrbit = true;
            s.orbit = tp.orbit;
            s.frequency = tp.frequency;
            s.symbolRate = tp.symbolRate;
            s.polarity = tp.polarity;
            s.dvbS2 = tp.dvbS2;
            m_out.add(std::move(s));
        }
        m_pending.clear();
    }

    Lines m_lines;
    const QString& m_fileName;
    ChListFile& m_file;
    Progress& m_progress;
    ChCollector m_out;
    std::unordered_map<uint64_t, Transponder> m_tps;
    std::vector<Pending> m_pending;
    int m_pastTpCap = 0;
};

} // namespace

Result parseLamedb(const QByteArray& bytes, const QString& fileName, ChListFile& file,
                   Progress& progress) {
    return LamedbReader(bytes, fileName, file, progress).read();
}

} // namespace TpLists::Reading
