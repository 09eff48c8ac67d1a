#include "cli/chreport.h"

#include "cli/dbreport.h"
#include "cli/tpreport.h"
#include "database/names.h"
#include "localisation/pluralforms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace TpLists;

namespace {

QString kindName(ChKind kind) {
    switch (kind) {
    case ChKind::Tv:
        return QStringLiteral("tv");
    case ChKind::Radio:
        return QStringLiteral("radio");
    case ChKind::Data:
        break;
    }
    return QStringLiteral("data");
}

QString videoName(uint8_t codec) {
    return codec == VideoH264 ? QStringLiteral("H.264") : QStringLiteral("MPEG-2");
}

QString audioName(uint8_t codec) {
    switch (codec) {
    case AudioMpeg:
        return QStringLiteral("MPEG");
    case AudioAc3:
        return QStringLiteral("AC3");
    case AudioAac:
        return QStringLiteral("AAC");
    case AudioAc3Plus:
        return QStringLiteral("AC3P");
    default:
        return QString::number(codec);
    }
}

bool wanted(const ChService& s, bool onlyOrbit, uint16_t orbit) {
    return !onlyOrbit || (s.hasOrbit && s.orbit == orbit);
}

QString quoted(const QString& name) {
    return QLatin1Char('\'') + ShownName(name) + QLatin1Char('\'');
}

QString channelText(const TChannelRecord& r) {
    return QStringLiteral("SID %1 %2").arg(r.Sid).arg(quoted(UnpackName(r.Name)));
}

} // namespace

QString ChListText(const ChListFile& file, bool onlyOrbit, uint16_t orbit) {
    QString text = QStringLiteral("Format: %1%2\n")
                       .arg(ChFormatName(file.format), SkippedLinesText(file.skipped));
    for (const ChOrbit& o : ChOrbits(file)) {
        if (!onlyOrbit || o.orbit == orbit)
            text += QStringLiteral("Orbit %1: %2\n")
                        .arg(ListOrbitText(true, o.orbit),
                             EnglishCount(o.services, "service", "services"));
    }
    text += u'\n';
    for (const ChService& s : file.services) {
        if (!wanted(s, onlyOrbit, orbit))
            continue;
        QString line = QStringLiteral("%1 SID %2 %3 %4 %5")
                           .arg(TransponderLabel(s.frequency, s.polarity, s.symbolRate))
                           .arg(s.sid)
                           .arg(quoted(s.name), kindName(s.kind),
                                s.scrambled ? QStringLiteral("scrambled") : QStringLiteral("free"));
        if (s.hasPids) {
            line += QStringLiteral(", video %1 %2, audio %3 %4, pcr %5")
                        .arg(s.videoPid)
                        .arg(videoName(s.videoCodec))
                        .arg(s.audioPid)
                        .arg(audioName(s.audioCodec))
                        .arg(s.pcrPid);
        } else {
            line += QStringLiteral(", no PIDs");
        }
        if (s.hasOrbit && !onlyOrbit)
            line += QStringLiteral(" (%1)").arg(ListOrbitText(true, s.orbit));
        text += line + u'\n';
    }
    return text;
}

QByteArray ChListJson(const ChListFile& file, bool onlyOrbit, uint16_t orbit) {
    QJsonArray services;
    for (const ChService& s : file.services) {
        if (!wanted(s, onlyOrbit, orbit))
            continue;
        QJsonObject o{
            {QStringLiteral("orbit"), s.hasOrbit ? QJsonValue(SignedOrbit(s.orbit)) : QJsonValue()},
            {QStringLiteral("frequency"), s.frequency},
            {QStringLiteral("polarization"), QString(PolarityLetter(s.polarity))},
            {QStringLiteral("symbolRate"), s.symbolRate},
            {QStringLiteral("sid"), s.sid},
            {QStringLiteral("name"), s.name},
            {QStringLiteral("kind"), kindName(s.kind)},
            {QStringLiteral("scrambled"), s.scrambled},
            {QStringLiteral("line"), s.line}};
        if (s.hasPids) {
            o.insert(QStringLiteral("videoPid"), s.videoPid);
            o.insert(QStringLiteral("audioPid"), s.audioPid);
            o.insert(QStringLiteral("pcrPid"), s.pcrPid);
            o.insert(QStringLiteral("videoCodec"), videoName(s.videoCodec));
            o.insert(QStringLiteral("audioCodec"), audioName(s.audioCodec));
        }
        services.append(o);
    }
    QJsonArray orbits;
    for (const ChOrbit& o : ChOrbits(file)) {
        if (!onlyOrbit || o.orbit == orbit)
            orbits.append(QJsonObject{{QStringLiteral("orbit"), SignedOrbit(o.orbit)},
                                      {QStringLiteral("services"), o.services}});
    }
    const QJsonObject root{
        {QStringLiteral("format"), ChFormatName(file.format)},
        {QStringLiteral("orbits"), orbits},
        {QStringLiteral("services"), services},
        {QStringLiteral("skipped"), file.skipped},
        {QStringLiteral("notes"), QJsonArray::fromStringList(file.notes.shown())}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString ChDiffText(const ChDiff& diff) {
    QString text;
    auto rows = [&](const ChDiffTransponder& t) {
        for (const ChDiffRow& r : t.rows) {
            switch (r.kind) {
            case ChChange::New:
                text += QStringLiteral("  new        %1\n").arg(channelText(r.after));
                break;
            case ChChange::Changed:
                text += QStringLiteral("  changed    %1: %2\n")
                            .arg(channelText(r.before), ShownName(ChangedFieldsText(r)));
                break;
            case ChChange::Unchanged:
                text += QStringLiteral("  unchanged  %1\n").arg(channelText(r.before));
                break;
            case ChChange::Missing:
                text += QStringLiteral("  missing    %1, %2\n")
                            .arg(channelText(r.before),
                                 r.checked ? QStringLiteral("removed") : QStringLiteral("kept"));
                break;
            }
        }
    };
    for (const ChDiffTransponder& t : diff.transponders) {
        text += QStringLiteral("Transponder %1 %2\n")
                    .arg(t.transponder + 1)
                    .arg(TransponderLabel(t.frequency, t.polarity, t.symbolRate));
        rows(t);
    }
    for (const ChDiffTransponder& t : diff.lacking) {
        QString head = QStringLiteral("Not on the satellite: %1, %2")
                           .arg(TransponderLabel(t.frequency, t.polarity, t.symbolRate),
                                t.checked ? QStringLiteral("added") : QStringLiteral("left out"));
        if (t.symbolRate == 0)
            head += QStringLiteral(" (the list gives no symbol rate)");
        if (t.doubts != DoubtNone) {
            TpDiffRow row;
            row.doubts = t.doubts;
            row.newFrequency = t.frequency;
            row.polarity = t.polarity;
            row.repeatsFrequency = t.repeatsFrequency;
            row.repeatsSymbolRate = t.repeatsSymbolRate;
            head += QStringLiteral(" (%1)").arg(DoubtText(row));
        }
        text += head + u'\n';
        rows(t);
    }
    return text + ChDiffSummary(diff) + u'\n';
}
