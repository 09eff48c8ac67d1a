#include "cli/tpreport.h"

#include "cli/dbreport.h"
#include "localisation/pluralforms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace TpLists;

QChar PolarityLetter(int code) {
    static const char letters[] = "VHLR";
    return QLatin1Char(code >= 0 && code < 4 ? letters[code] : 'V');
}

QString TransponderLabel(int frequency, int polarity, int symbolRate) {
    return QStringLiteral("%1-%2-%3").arg(frequency).arg(PolarityLetter(polarity)).arg(symbolRate);
}

QString SkippedLinesText(int skipped) {
    return skipped > 0
               ? QStringLiteral(" (%1)").arg(EnglishCount(skipped, "line skipped", "lines skipped"))
               : QString();
}

QString ListOrbitText(bool hasOrbit, uint16_t orbit) {
    if (!hasOrbit)
        return QStringLiteral("no orbit");
    const int tenths = orbit & 0x7FFF;
    return QStringLiteral("%1.%2\u00B0 %3")
        .arg(tenths / 10)
        .arg(tenths % 10)
        .arg(QLatin1Char((orbit & 0x8000) ? 'E' : 'W'));
}

QString TpListText(const TpListFile& file) {
    QString text = QStringLiteral("Format: %1%2\n")
                       .arg(FormatName(file.format), SkippedLinesText(file.skipped));
    for (size_t i = 0; i < file.satellites.size(); ++i) {
        const TpSatellite& s = file.satellites[i];
        text += QStringLiteral("\nSatellite %1: %2 (%3), %4")
                    .arg(i + 1)
                    .arg(ShownName(s.name), ListOrbitText(s.hasOrbit, s.orbit),
                         EnglishCount(qsizetype(s.entries.size()), "transponder", "transponders"));
        if (s.merged > 0)
            text += QStringLiteral(" (%1 merged)")
                        .arg(EnglishCount(s.merged, "duplicate", "duplicates"));
        text += SkippedLinesText(s.skipped) + u'\n';
        for (const TpEntry& e : s.entries)
            text += TransponderLabel(e.frequency, e.polarity, e.symbolRate) + u'\n';
    }
    return text;
}

QByteArray TpListJson(const TpListFile& file) {
    QJsonArray satellites;
    for (const TpSatellite& s : file.satellites) {
        QJsonArray tps;
        for (const TpEntry& e : s.entries) {
            tps.append(
                QJsonObject{{QStringLiteral("frequency"), e.frequency},
                            {QStringLiteral("polarization"), QString(PolarityLetter(e.polarity))},
                            {QStringLiteral("symbolRate"), e.symbolRate},
                            {QStringLiteral("line"), e.line}});
        }
        QJsonObject sat{
            {QStringLiteral("name"), s.name},
            {QStringLiteral("orbit"), s.hasOrbit ? QJsonValue(SignedOrbit(s.orbit)) : QJsonValue()},
            {QStringLiteral("read"), s.read},
            {QStringLiteral("merged"), s.merged},
            {QStringLiteral("skipped"), s.skipped},
            {QStringLiteral("transponders"), tps}};
        satellites.append(sat);
    }
    const QJsonObject root{{QStringLiteral("format"), FormatName(file.format)},
                           {QStringLiteral("satellites"), satellites},
                           {QStringLiteral("skipped"), file.skipped},
                           {QStringLiteral("notes"), QJsonArray::fromStringList(AllNotes(file))}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString TpDiffText(const TpDiff& diff, const TpSatellite& list, int skipped) {
    QString text;
    for (const TpDiffRow& r : diff.rows) {
        const QString before = TransponderLabel(r.oldFrequency, r.polarity, r.oldSymbolRate);
        const QString after = TransponderLabel(r.newFrequency, r.polarity, r.newSymbolRate);
        QString line;
        switch (r.kind) {
        case TpChange::New:
            line = QStringLiteral("new        %1").arg(after);
            break;
        case TpChange::Changed:
            line = QStringLiteral("changed    %1 -> %2").arg(before, after);
            break;
        case TpChange::Unchanged:
            line = QStringLiteral("unchanged  %1").arg(before);
            break;
        case TpChange::Missing:
            line = QStringLiteral("missing    %1, %2, %3")
                       .arg(before, EnglishCount(r.channels, "channel", "channels"),
                            r.checked ? QStringLiteral("removed") : QStringLiteral("kept"));
            break;
        }
        QStringList notes;
        if (r.doubts != DoubtNone)
            notes << (r.checked ? QString() : QStringLiteral("left out: ")) + DoubtText(r);
        if (r.entry >= 0 && size_t(r.entry) < list.entries.size() &&
            !list.entries[size_t(r.entry)].note.isEmpty())
            notes << list.entries[size_t(r.entry)].note;
        if (!notes.isEmpty())
            line += QStringLiteral("  (") + ShownName(notes.join(QStringLiteral("; "))) + u')';
        text += line + u'\n';
    }
    QString summary = DiffSummary(diff);
    if (skipped > 0)
        summary += QStringLiteral("; %1 of the list skipped")
                       .arg(EnglishCount(skipped, "unreadable line", "unreadable lines"));
    return text + summary + u'\n';
}
