#include "cli/dbreport.h"

#include "base/usage.h"
#include "check/checkrules.h"
#include "database/codetables.h"
#include "database/fields.h"
#include "database/names.h"
#include "localisation/pluralforms.h"
#include "platform/ansicodepage.h"

#include <QLocale>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

// The readers never store a count past its table; this keeps every loop
// inside the table even if one did.
int usedCount(int count, int capacity) {
    return std::min(count, capacity);
}

QString padRight(const QString& text, int width) {
    return text.leftJustified(width, u' ');
}
QString padLeft(const QString& text, int width) {
    return text.rightJustified(width, u' ');
}

// A name as one printable piece of a line: control characters (a name may
// hold any byte) are shown as \xNN so a problem stays on its one line.
QString displayName(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            static const char hexDigits[] = "0123456789ABCDEF";
            shown += QLatin1String("\\x");
            shown += QLatin1Char(hexDigits[u >> 4]);
            shown += QLatin1Char(hexDigits[u & 0xF]);
        } else {
            shown += c;
        }
    }
    return shown;
}
QString displayName(const NameField& field) {
    return displayName(UnpackName(field));
}

} // namespace

QString ShownName(const NameField& field) {
    return displayName(field);
}

QString ShownName(const QString& text) {
    return displayName(text);
}

namespace {

// ---- JSON ------------------------------------------------------------------

void appendJsonString(QByteArray& out, const QString& text) {
    static const char hexDigits[] = "0123456789abcdef";
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"':
            escaped += QLatin1String("\\\"");
            break;
        case u'\\':
            escaped += QLatin1String("\\\\");
            break;
        case u'\b':
            escaped += QLatin1String("\\b");
            break;
        case u'\f':
            escaped += QLatin1String("\\f");
            break;
        case u'\n':
            escaped += QLatin1String("\\n");
            break;
        case u'\r':
            escaped += QLatin1String("\\r");
            break;
        case u'\t':
            escaped += QLatin1String("\\t");
            break;
        default:
            // Control characters must be escaped; C1 controls, DEL and the
            // two line separators are escaped too so the output stays one
            // readable line per record.
            if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029) {
                escaped += QLatin1String("\\u");
                for (int shift = 12; shift >= 0; shift -= 4)
                    escaped += QLatin1Char(hexDigits[(u >> shift) & 0xF]);
            } else {
                escaped += c;
            }
        }
    }
    escaped += u'"';
    out += escaped.toUtf8();
}

// Writes one JSON object on one line, keys in the order they are added.
class JsonObject {
public:
    explicit JsonObject(QByteArray& out) : out_(out) {}
    ~JsonObject() { out_ += first_ ? "{}" : "}"; }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    void number(const char* key, unsigned value) {
        this->key(key);
        out_ += QByteArray::number(value);
    }
    void name(const char* key, const NameField& field) {
        this->key(key);
        appendJsonString(out_, UnpackName(field));
    }
    template <typename T, size_t N> void numbers(const char* key, const std::array<T, N>& values) {
        this->key(key);
        out_ += '[';
        for (size_t i = 0; i < N; ++i) {
            if (i > 0)
                out_ += ", ";
            out_ += QByteArray::number(static_cast<unsigned>(values[i]));
        }
        out_ += ']';
    }
    template <size_t N> void hex(const char* key, const std::array<uint8_t, N>& bytes) {
        this->key(key);
        out_ += '"';
        out_ +=
            QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(N)).toHex();
        out_ += '"';
    }

private:
    void key(const char* key) {
        out_ += first_ ? "{" : ", ";
        first_ = false;
        out_ += '"';
        out_ += key;
        out_ += "\": ";
    }

    QByteArray& out_;
    bool first_ = true;
};

// One record as its field list names and orders the fields.
template <typename List, typename Record>
void writeFields(QByteArray& out, const List& fields, const Record& r) {
    JsonObject o(out);
    Fields::forEach(fields, [&](const auto& f) {
        using Type = typename std::decay_t<decltype(f)>::Type;
        const Type& value = r.*f.member;
        if constexpr (std::is_integral_v<Type>) {
            o.number(f.name, value);
        } else if constexpr (std::is_same_v<Type, NameField>) {
            if (f.kind == Fields::Kind::Text)
                o.name(f.name, value);
            else
                o.hex(f.name, value);
        } else if constexpr (std::is_same_v<typename Type::value_type, uint8_t>) {
            if (f.kind == Fields::Kind::Bytes)
                o.hex(f.name, value);
            else
                o.numbers(f.name, value);
        } else {
            o.numbers(f.name, value);
        }
    });
}

void writeRecord(QByteArray& out, const TLnbRecord& r) {
    writeFields(out, Fields::Lnb, r);
}
void writeRecord(QByteArray& out, const TSatRecord& r) {
    writeFields(out, Fields::SatDb5, r);
}
void writeRecord(QByteArray& out, const TTpRecord& r) {
    writeFields(out, Fields::Tp, r);
}
void writeRecord(QByteArray& out, const TChannelRecord& r) {
    writeFields(out, Fields::Channel, r);
}
void writeRecord(QByteArray& out, const TSpectrumRecord& r) {
    writeFields(out, Fields::Spectrum, r);
}
void writeRecord(QByteArray& out, const TEncryptRecord& r) {
    writeFields(out, Fields::Encrypt, r);
}
void writeSettings(QByteArray& out, const TDeviceSettings& s) {
    writeFields(out, Fields::SettingsDb5, s);
}

// "  "Key": [ ... ]" with one record per line.
template <typename Table>
void writeTable(QByteArray& out, const char* key, const Table& table, int count, bool last) {
    out += "  \"";
    out += key;
    out += "\": [";
    for (int i = 0; i < count; ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        writeRecord(out, table[static_cast<size_t>(i)]);
    }
    out += count > 0 ? "\n  ]" : "]";
    out += last ? "\n" : ",\n";
}

} // namespace

QString InfoText(const Database& db, bool oldFormat) {
    const int sats = usedCount(db.SatCount, SatCapacity);
    const int tps = usedCount(db.TpCount, TpCapacity);
    const int channels = usedCount(db.ChannelCount, ChannelCapacity);

    QString text;
    const auto line = [&text](const char* label, const QString& value) {
        text += padRight(QLatin1String(label), 15) + value + u'\n';
    };
    line("Format:", oldFormat ? QStringLiteral(".lgd") : QStringLiteral(".db5"));
    line("LNBs:", QString::number(db.LnbCount));
    line("Satellites:", UsageText(db.SatCount, MaxSatellites));
    line("Transponders:", UsageText(db.TpCount, MaxTransponders));
    line("Channels:", UsageText(db.ChannelCount, MaxChannels));
    line("Encrypt list:", QString::number(db.EncryptCount));
    line("Code page:", QString::number(AnsiCodePage::active()));

    if (sats == 0)
        return text;

    // Transponders and channels per satellite; dangling references count
    // for no satellite.
    std::vector<int> tpsOf(static_cast<size_t>(sats), 0);
    std::vector<int> channelsOf(static_cast<size_t>(sats), 0);
    for (int i = 0; i < tps; ++i) {
        const int sat = db.TpList[static_cast<size_t>(i)].SatIndex;
        if (sat < sats)
            ++tpsOf[static_cast<size_t>(sat)];
    }
    for (int i = 0; i < channels; ++i) {
        const int tp = db.ChannelList[static_cast<size_t>(i)].TpIndex;
        if (tp >= tps)
            continue;
        const int sat = db.TpList[static_cast<size_t>(tp)].SatIndex;
        if (sat < sats)
            ++channelsOf[static_cast<size_t>(sat)];
    }

    text += u'\n';
    text += padLeft(QStringLiteral("No"), 3) + QLatin1String("  ") +
            padRight(QStringLiteral("Satellite"), 16) + u' ' + padLeft(QStringLiteral("Orbit"), 9) +
            u' ' + padLeft(QStringLiteral("TPs"), 5) + u' ' +
            padLeft(QStringLiteral("Channels"), 8) + u'\n';
    const QLocale c = QLocale::c();
    for (int i = 0; i < sats; ++i) {
        const TSatRecord& s = db.SatList[static_cast<size_t>(i)];
        text += padLeft(QString::number(i + 1), 3) + QLatin1String("  ") +
                padRight(displayName(s.Name), 16) + u' ' + padLeft(OrbitText(s.Orbit, c), 9) +
                u' ' + padLeft(QString::number(tpsOf[static_cast<size_t>(i)]), 5) + u' ' +
                padLeft(QString::number(channelsOf[static_cast<size_t>(i)]), 8) + u'\n';
    }
    return text;
}

QStringList CheckProblems(const Database& db) {
    QStringList problems;
    // Numbers as the editor shows them: position + 1. One-pass arg() so a
    // "%1" inside a name stays as it is.
    const auto n = [](int index) { return QString::number(index + 1); };
    const auto satellite = [&](int i) {
        return QStringLiteral("Satellite %1 (%2): ")
            .arg(n(i), displayName(db.SatList[size_t(i)].Name));
    };
    const auto transponder = [&](int j) {
        return QStringLiteral("Transponder %1 (%2): ").arg(n(j), TpLabel(db, j));
    };
    const auto channel = [&](int k) {
        return QStringLiteral("Channel %1 (%2): ")
            .arg(n(k), displayName(db.ChannelList[size_t(k)].Name));
    };
    for (const CheckProblem& p : CheckDatabase(db)) {
        switch (p.kind) {
        case CheckKind::OverLimit: {
            static const char* const lists[] = {"LNBs", "Satellites", "Transponders", "Channels",
                                                "Encrypt list"};
            const int counts[] = {db.LnbCount, db.SatCount, db.TpCount, db.ChannelCount,
                                  db.EncryptCount};
            const int limits[] = {LnbCapacity, MaxSatellites, MaxTransponders, MaxChannels,
                                  EncryptCapacity};
            const int l = int(p.list);
            problems << QStringLiteral("%1: %2 is above the limit of %3")
                            .arg(QLatin1String(lists[l]))
                            .arg(counts[l])
                            .arg(limits[l]);
            break;
        }
        case CheckKind::MissingLnb:
            problems << satellite(p.index) + QStringLiteral("LNB %1 does not exist")
                                                 .arg(n(db.SatList[size_t(p.index)].LnbIndex));
            break;
        case CheckKind::NoTransponders:
            problems << satellite(p.index) + QStringLiteral("has no transponders");
            break;
        case CheckKind::SharedPort: {
            const TSatRecord& sat = db.SatList[size_t(p.index)];
            problems << satellite(p.index) +
                            QStringLiteral("shares %1 %2 with satellite %3 (%4)")
                                .arg(DiseqcTypeText(sat.DiseqcType),
                                     DiseqcPortText(sat.DiseqcType, sat.DiseqcPort), n(p.other),
                                     displayName(db.SatList[size_t(p.other)].Name));
            break;
        }
        case CheckKind::LnbReplaced:
            break; // a note of the editor's copy, never in a file
        case CheckKind::MissingSatellite:
            problems << transponder(p.index) + QStringLiteral("satellite %1 does not exist")
                                                   .arg(n(db.TpList[size_t(p.index)].SatIndex));
            break;
        case CheckKind::RepeatedTransponder:
            problems << transponder(p.index) + QStringLiteral("repeats transponder %1 (%2)")
                                                   .arg(n(p.other), TpLabel(db, p.other));
            break;
        case CheckKind::OutsideLnb: {
            const TTpRecord& tp = db.TpList[size_t(p.index)];
            const int lnb = db.SatList[tp.SatIndex].LnbIndex;
            const LnbReception r = ReceptionOf(db.LnbList[size_t(lnb)], tp.Frequency);
            problems << transponder(p.index) +
                            QStringLiteral(
                                "LNB %1 (%2) cannot receive it: IF %3 MHz from LO %4 MHz")
                                .arg(n(lnb), displayName(db.LnbList[size_t(lnb)].Name),
                                     QString::number(r.intermediate),
                                     QString::number(r.oscillator));
            break;
        }
        case CheckKind::SymbolRate:
            problems << transponder(p.index) +
                            QStringLiteral("symbol rate %1 is outside 1000-45000")
                                .arg(db.TpList[size_t(p.index)].SymbolRate);
            break;
        case CheckKind::MissingTransponder:
            problems << channel(p.index) + QStringLiteral("transponder %1 does not exist")
                                               .arg(n(db.ChannelList[size_t(p.index)].TpIndex));
            break;
        case CheckKind::RepeatedSid:
            problems << channel(p.index) +
                            QStringLiteral("SID %1 repeats channel %2 (%3)")
                                .arg(QString::number(db.ChannelList[size_t(p.index)].Sid),
                                     n(p.other), displayName(db.ChannelList[size_t(p.other)].Name));
            break;
        case CheckKind::EmptyName:
            problems << channel(p.index) + QStringLiteral("has no name");
            break;
        }
    }
    return problems;
}

QByteArray DumpJson(const Database& db) {
    QByteArray out;
    out.reserve(200 * 1024 + db.ChannelCount * 220);
    out += "{\n";
    writeTable(out, "LnbList", db.LnbList, usedCount(db.LnbCount, LnbCapacity), false);
    writeTable(out, "SatList", db.SatList, usedCount(db.SatCount, SatCapacity), false);
    writeTable(out, "TpList", db.TpList, usedCount(db.TpCount, TpCapacity), false);
    writeTable(out, "ChannelList", db.ChannelList, usedCount(db.ChannelCount, ChannelCapacity),
               false);
    writeTable(out, "SpectrumList", db.SpectrumList, SpectrumSlots, false);
    writeTable(out, "EncryptList", db.EncryptList, usedCount(db.EncryptCount, EncryptCapacity),
               false);
    out += "  \"DeviceSettings\": ";
    writeSettings(out, db.DeviceSettings);
    out += "\n}\n";
    return out;
}

namespace {

QString satelliteLabel(const Database& db, int i) {
    const TSatRecord& s = db.SatList[size_t(i)];
    return QStringLiteral("Satellite %1 (%2)")
        .arg(displayName(s.Name), OrbitText(s.Orbit, QLocale::c()));
}

QString channelLabel(const Database& db, int k) {
    const TChannelRecord& ch = db.ChannelList[size_t(k)];
    return QStringLiteral("channel %1 (%2)").arg(QString::number(ch.Sid), displayName(ch.Name));
}

// A field's value in a line: names quoted, so blanks at either end show.
QString shownValue(const FieldDifference& f, bool here) {
    const QString& v = here ? f.here : f.there;
    if (!f.text)
        return v;
    return u'"' + displayName(v) + u'"';
}

void fieldLines(QString& text, const QString& path, const std::vector<FieldDifference>& fields) {
    for (const FieldDifference& f : fields)
        text += path + QLatin1String(": ") + QLatin1String(f.field) + u' ' + shownValue(f, true) +
                QLatin1String(" -> ") + shownValue(f, false) + u'\n';
}

QString side(Presence p) {
    return p == Presence::OnlyHere ? QStringLiteral("only in A") : QStringLiteral("only in B");
}

int channelsUnder(const SatelliteComparison& s) {
    int n = 0;
    for (const TransponderComparison& t : s.transponders)
        n += int(t.channels.size());
    return n;
}

const char* presenceName(Presence p) {
    return p == Presence::Both ? "both" : p == Presence::OnlyHere ? "a" : "b";
}

void jsonPosition(QByteArray& out, const char* key, int index) {
    out += ", \"";
    out += key;
    out += "\": ";
    out += index < 0 ? QByteArray("null") : QByteArray::number(index + 1);
}

void jsonFields(QByteArray& out, const std::vector<FieldDifference>& fields) {
    out += ", \"fields\": [";
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDifference& f = fields[i];
        out += i ? ", {\"field\": \"" : "{\"field\": \"";
        out += f.field;
        out += "\", \"a\": ";
        if (f.text)
            appendJsonString(out, f.here);
        else
            out += f.here.toLatin1();
        out += ", \"b\": ";
        if (f.text)
            appendJsonString(out, f.there);
        else
            out += f.there.toLatin1();
        out += '}';
    }
    out += ']';
}

} // namespace

QString DiffText(const Database& a, const Database& b, const DatabaseComparison& comparison) {
    QString text;
    for (const SatelliteComparison& s : comparison.satellites) {
        const Database& sdb = s.here >= 0 ? a : b;
        const QString satPath = satelliteLabel(sdb, s.here >= 0 ? s.here : s.there);
        if (s.presence != Presence::Both) {
            text += satPath + QLatin1String(": ") + side(s.presence) +
                    QStringLiteral(" (%1, %2)")
                        .arg(EnglishCount(qsizetype(s.transponders.size()), "transponder",
                                          "transponders"),
                             EnglishCount(channelsUnder(s), "channel", "channels")) +
                    u'\n';
            continue;
        }
        fieldLines(text, satPath, s.fields);
        for (const TransponderComparison& t : s.transponders) {
            const Database& tdb = t.here >= 0 ? a : b;
            const QString tpPath = satPath + QLatin1String(", transponder ") +
                                   TpLabel(tdb, t.here >= 0 ? t.here : t.there);
            if (t.presence != Presence::Both) {
                text += tpPath + QLatin1String(": ") + side(t.presence) +
                        QStringLiteral(" (%1)").arg(
                            EnglishCount(qsizetype(t.channels.size()), "channel", "channels")) +
                        u'\n';
                continue;
            }
            fieldLines(text, tpPath, t.fields);
            for (const ChannelComparison& c : t.channels) {
                const Database& cdb = c.here >= 0 ? a : b;
                const QString chPath = tpPath + QLatin1String(", ") +
                                       channelLabel(cdb, c.here >= 0 ? c.here : c.there);
                if (c.presence != Presence::Both)
                    text += chPath + QLatin1String(": ") + side(c.presence) + u'\n';
                else
                    fieldLines(text, chPath, c.fields);
            }
        }
    }
    return text;
}

QByteArray DiffJson(const Database& a, const Database& b, const DatabaseComparison& comparison) {
    QByteArray out;
    out += "{\"same\": ";
    out += comparison.same() ? "true" : "false";
    out += ", \"satellites\": [";
    bool firstSat = true;
    for (const SatelliteComparison& s : comparison.satellites) {
        out += firstSat ? "\n  {\"in\": \"" : ",\n  {\"in\": \"";
        firstSat = false;
        out += presenceName(s.presence);
        out += '"';
        jsonPosition(out, "a", s.here);
        jsonPosition(out, "b", s.there);
        const TSatRecord& sat =
            s.here >= 0 ? a.SatList[size_t(s.here)] : b.SatList[size_t(s.there)];
        out += ", \"Name\": ";
        appendJsonString(out, UnpackName(sat.Name));
        out += ", \"Orbit\": " + QByteArray::number(sat.Orbit);
        jsonFields(out, s.fields);
        out += ", \"transponders\": [";
        bool firstTp = true;
        for (const TransponderComparison& t : s.transponders) {
            out += firstTp ? "\n    {\"in\": \"" : ",\n    {\"in\": \"";
            firstTp = false;
            out += presenceName(t.presence);
            out += '"';
            jsonPosition(out, "a", t.here);
            jsonPosition(out, "b", t.there);
            const TTpRecord& tp =
                t.here >= 0 ? a.TpList[size_t(t.here)] : b.TpList[size_t(t.there)];
            out += ", \"Frequency\": " + QByteArray::number(tp.Frequency);
            out += ", \"Polarity\": " + QByteArray::number(tp.Polarity);
            jsonFields(out, t.fields);
            out += ", \"channels\": [";
            bool firstCh = true;
            for (const ChannelComparison& c : t.channels) {
                out += firstCh ? "\n      {\"in\": \"" : ",\n      {\"in\": \"";
                firstCh = false;
                out += presenceName(c.presence);
                out += '"';
                jsonPosition(out, "a", c.here);
                jsonPosition(out, "b", c.there);
                const TChannelRecord& ch =
                    c.here >= 0 ? a.ChannelList[size_t(c.here)] : b.ChannelList[size_t(c.there)];
                out += ", \"Sid\": " + QByteArray::number(ch.Sid);
                out += ", \"Name\": ";
                appendJsonString(out, UnpackName(ch.Name));
                jsonFields(out, c.fields);
                out += '}';
            }
            out += firstCh ? "]}" : "\n    ]}";
        }
        out += firstTp ? "]}" : "\n  ]}";
    }
    out += firstSat ? "]}\n" : "\n]}\n";
    return out;
}
