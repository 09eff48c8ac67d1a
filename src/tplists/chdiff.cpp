#include "tplists/chdiff.h"

#include "database/names.h"
#include "localisation/messages.h"
#include "platform/ansicodepage.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace TpLists {

namespace {

// Rows that the plan would apply: a lacking transponder's only with it.
template <typename Visit> void forEachApplied(const ChDiff& diff, Visit visit) {
    for (const ChDiffTransponder& t : diff.transponders)
        for (const ChDiffRow& r : t.rows)
            visit(t, r);
    for (const ChDiffTransponder& t : diff.lacking)
        for (const ChDiffRow& r : t.rows)
            if (t.checked)
                visit(t, r);
}

bool passes(const ChFilter& f, const ChService& s) {
    const bool kind = s.kind == ChKind::Tv ? f.tv : s.kind == ChKind::Radio ? f.radio : f.data;
    const bool scrambling = s.scrambled ? f.scrambled : f.free;
    return kind && scrambling && (s.hasPids || !f.withPidsOnly);
}

// The service's values over the channel's. Without PIDs in the list the
// channel keeps its PIDs and codecs; a flag keeps its stored value while
// it says the same.
TChannelRecord recordOf(const ChService& s, const NameField& name, TChannelRecord r) {
    r.Sid = s.sid;
    r.Name = name;
    if (s.hasPids) {
        r.VideoPid = s.videoPid;
        r.AudioPid = s.audioPid;
        r.PcrPid = s.pcrPid;
        r.VideoCodec = s.videoCodec;
        r.AudioCodec = s.audioCodec;
    }
    if (s.scrambled != (r.Scrambled != 0))
        r.Scrambled = s.scrambled ? 1 : 0;
    if (s.radio != (r.Radio != 0))
        r.Radio = s.radio ? 1 : 0;
    return r;
}

unsigned changedFields(const TChannelRecord& a, const TChannelRecord& b) {
    const std::pair<bool, ChField> differs[] = {
        {a.Name != b.Name, FieldName},
        {a.VideoPid != b.VideoPid, FieldVideoPid},
        {a.AudioPid != b.AudioPid, FieldAudioPid},
        {a.PcrPid != b.PcrPid, FieldPcrPid},
        {a.Scrambled != b.Scrambled, FieldScrambled},
        {a.Radio != b.Radio, FieldRadio},
        {a.VideoCodec != b.VideoCodec, FieldVideoCodec},
        {a.AudioCodec != b.AudioCodec, FieldAudioCodec},
    };
    unsigned f = 0;
    for (const auto& [differ, field] : differs)
        f |= differ ? unsigned(field) : 0U;
    return f;
}

// The rows of one transponder: its channels (ascending positions, empty
// for a lacking one) against the group's services (file order).
struct GroupInput {
    const std::vector<int>* channels = nullptr;
    const std::vector<int>* services = nullptr;
    uint16_t tpIndex = NoTransponder;
    bool checkNew = true;
};

void diffGroup(const Database& db, const ChListFile& file, const ChDiffOptions& options,
               const GroupInput& in, ChDiff& diff, ChDiffTransponder& out) {
    static const std::vector<int> none;
    const std::vector<int>& channels = in.channels ? *in.channels : none;
    const std::vector<int>& services = in.services ? *in.services : none;

    // The channels by SID; the first of a repeated SID is the one matched.
    std::vector<std::pair<uint16_t, int>> bySid;
    bySid.reserve(channels.size());
    for (int c : channels)
        bySid.emplace_back(db.ChannelList[size_t(c)].Sid, c);
    std::stable_sort(bySid.begin(), bySid.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto channelOf = [&](uint16_t sid) {
        const auto it = std::lower_bound(bySid.begin(), bySid.end(), std::make_pair(sid, -1));
        return it != bySid.end() && it->first == sid ? it->second : -1;
    };

    // The list's SIDs here; a repeat of an earlier service's is dropped.
    std::vector<std::pair<uint16_t, int>> listSids;
    listSids.reserve(services.size());
    for (int s : services)
        listSids.emplace_back(file.services[size_t(s)].sid, s);
    std::sort(listSids.begin(), listSids.end());
    std::vector<char> repeated(services.size(), 0);
    for (size_t i = 1; i < listSids.size(); ++i) {
        if (listSids[i].first == listSids[i - 1].first) {
            const auto at = std::lower_bound(services.begin(), services.end(), listSids[i].second);
            repeated[size_t(at - services.begin())] = 1;
        }
    }
    // Which take part: those whose SID is here first.
    std::vector<int> first;
    std::vector<int> others;
    for (size_t k = 0; k < services.size(); ++k) {
        const int s = services[k];
        const ChService& service = file.services[size_t(s)];
        if (repeated[k]) {
            ++diff.duplicates;
            continue;
        }
        if (!passes(options.filter, service)) {
            ++diff.filteredOut;
            continue;
        }
        (channelOf(service.sid) >= 0 ? first : others).push_back(s);
    }
    std::vector<int> taken = first;
    taken.insert(taken.end(), others.begin(), others.end());
    const int limit = options.filter.perTransponder;
    if (limit > 0 && int(taken.size()) > limit) {
        diff.filteredOut += int(taken.size()) - limit;
        taken.resize(size_t(limit));
    }
    std::sort(taken.begin(), taken.end());

    for (int s : taken) {
        const ChService& service = file.services[size_t(s)];
        ChDiffRow row;
        row.service = s;
        NameField name{};
        if (PackListName(service.name, name))
            ++diff.namesReplaced;
        if (!service.hasPids)
            ++diff.withoutPids;
        row.channel = channelOf(service.sid);
        if (row.channel >= 0) {
            row.before = db.ChannelList[size_t(row.channel)];
            row.after = recordOf(service, name, row.before);
            row.fields = changedFields(row.before, row.after);
            row.kind = row.fields ? ChChange::Changed : ChChange::Unchanged;
            row.checked = row.fields != 0;
        } else {
            TChannelRecord blank;
            blank.AudioCodec = AudioMpeg;
            blank.TpIndex = in.tpIndex;
            row.after = recordOf(service, name, blank);
            row.kind = ChChange::New;
            row.checked = in.checkNew;
        }
        out.rows.push_back(row);
    }
    for (int c : channels) {
        const TChannelRecord& r = db.ChannelList[size_t(c)];
        const auto it =
            std::lower_bound(listSids.begin(), listSids.end(), std::make_pair(r.Sid, -1));
        if (it != listSids.end() && it->first == r.Sid)
            continue;
        ChDiffRow row;
        row.kind = ChChange::Missing;
        row.channel = c;
        row.before = row.after = r;
        row.checked = options.removeMissing;
        out.rows.push_back(row);
    }
}

// Satellite transponders first by frequency, then polarity.
void sortTransponders(std::vector<ChDiffTransponder>& list) {
    std::stable_sort(
        list.begin(), list.end(), [](const ChDiffTransponder& a, const ChDiffTransponder& b) {
            return std::tie(a.frequency, a.polarity) < std::tie(b.frequency, b.polarity);
        });
}

QString nameText(const NameField& field) {
    return QLatin1Char('\'') + UnpackName(field) + QLatin1Char('\'');
}

} // namespace

int ChDiff::count(ChChange kind) const {
    int n = 0;
    for (const auto* list : {&transponders, &lacking})
        for (const ChDiffTransponder& t : *list)
            n += int(std::count_if(t.rows.begin(), t.rows.end(),
                                   [kind](const ChDiffRow& r) { return r.kind == kind; }));
    return n;
}

int ChDiff::checkedCount(ChChange kind) const {
    int n = 0;
    forEachApplied(*this, [&](const ChDiffTransponder&, const ChDiffRow& r) {
        n += r.checked && r.kind == kind ? 1 : 0;
    });
    return n;
}

int ChDiff::transpondersAdded() const {
    return int(std::count_if(lacking.begin(), lacking.end(),
                             [](const ChDiffTransponder& t) { return t.checked; }));
}

int ChDiff::channelsAfter() const {
    return channelsBefore + checkedCount(ChChange::New) - checkedCount(ChChange::Missing);
}

int ChDiff::transpondersAfter() const {
    return transpondersBefore + transpondersAdded();
}

bool ChDiff::anyChecked() const {
    bool any = false;
    forEachApplied(*this, [&](const ChDiffTransponder&, const ChDiffRow& r) {
        any = any || (r.checked && r.kind != ChChange::Unchanged);
    });
    return any || transpondersAdded() > 0;
}

bool PackListName(const QString& name, NameField& field) {
    // Characters, not UTF-16 units: one outside the BMP is one '?'.
    QString cut;
    cut.reserve(MaxNameChars);
    bool replaced = false;
    int taken = 0;
    for (auto it = name.cbegin(); it != name.cend() && taken < MaxNameChars; ++it, ++taken) {
        if (it->isHighSurrogate() && it + 1 != name.cend() && (it + 1)->isLowSurrogate()) {
            cut += QLatin1Char('?');
            replaced = true;
            ++it;
        } else {
            cut += *it;
        }
    }
    const QByteArray bytes = AnsiCodePage::encode(cut, AnsiCodePage::active());
    for (qsizetype i = 0; i < bytes.size() && i < cut.size(); ++i)
        replaced = replaced || (bytes[i] == '?' && cut[i] != QLatin1Char('?'));
    field.fill(0);
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), MaxNameChars), field.begin());
    return replaced;
}

ChDiff DiffChannels(const Database& db, int satIndex, const ChListFile& file,
                    const ChDiffOptions& options) {
    ChDiff diff;
    diff.satellite = satIndex;
    diff.channelsBefore = db.ChannelCount;
    diff.transpondersBefore = db.TpCount;
    const int tpCount = db.TpCount;

    // The services at the orbit, grouped by transponder in file order.
    const bool fileHasOrbits = std::any_of(file.services.begin(), file.services.end(),
                                           [](const ChService& s) { return s.hasOrbit; });
    const bool byOrbit = options.hasOrbit && fileHasOrbits;
    TpSatellite groups;
    std::vector<std::vector<int>> servicesOf;
    std::map<std::pair<uint8_t, uint16_t>, int> groupOf;
    for (size_t s = 0; s < file.services.size(); ++s) {
        const ChService& service = file.services[s];
        if (byOrbit && (!service.hasOrbit || service.orbit != options.orbit))
            continue;
        ++diff.services;
        const auto key = std::make_pair(service.polarity, service.frequency);
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            it = groupOf.emplace(key, int(groups.entries.size())).first;
            TpEntry e;
            e.frequency = service.frequency;
            e.symbolRate = service.symbolRate;
            e.polarity = service.polarity;
            e.dvbS2 = service.dvbS2;
            e.line = service.line;
            groups.entries.push_back(e);
            servicesOf.emplace_back();
        }
        servicesOf[size_t(it->second)].push_back(int(s));
    }

    // The transponder update's matching, which also judges the lacking ones.
    const TpDiff match = DiffTransponders(db, satIndex, groups, options.toleranceMHz);

    std::vector<std::vector<int>> channelsOf(static_cast<size_t>(tpCount));
    for (int c = 0; c < db.ChannelCount; ++c) {
        const int tp = db.ChannelList[size_t(c)].TpIndex;
        if (tp < tpCount && db.TpList[size_t(tp)].SatIndex == satIndex)
            channelsOf[size_t(tp)].push_back(c);
    }

    for (const TpDiffRow& m : match.rows) {
        ChDiffTransponder out;
        GroupInput in;
        if (m.entry >= 0)
            in.services = &servicesOf[size_t(m.entry)];
        if (m.transponder >= 0) {
            const TTpRecord& tp = db.TpList[size_t(m.transponder)];
            if (m.entry < 0 && channelsOf[size_t(m.transponder)].empty())
                continue;
            out.transponder = m.transponder;
            out.frequency = tp.Frequency;
            out.symbolRate = tp.SymbolRate;
            out.polarity = tp.Polarity;
            in.channels = &channelsOf[size_t(m.transponder)];
            in.tpIndex = uint16_t(m.transponder);
            diffGroup(db, file, options, in, diff, out);
            diff.transponders.push_back(std::move(out));
        } else {
            out.frequency = m.newFrequency;
            out.symbolRate = m.newSymbolRate;
            out.polarity = m.polarity;
            out.doubts = m.doubts;
            out.repeatsFrequency = m.repeatsFrequency;
            out.repeatsSymbolRate = m.repeatsSymbolRate;
            // Without a symbol rate the meter cannot tune it.
            out.checked = options.addTransponders && m.doubts == DoubtNone && m.newSymbolRate > 0;
            diffGroup(db, file, options, in, diff, out);
            if (!out.rows.empty())
                diff.lacking.push_back(std::move(out));
        }
    }
    sortTransponders(diff.transponders);
    sortTransponders(diff.lacking);
    return diff;
}

QString ChangedFieldsText(const ChDiffRow& row) {
    const TChannelRecord& a = row.before;
    const TChannelRecord& b = row.after;
    QStringList parts;
    auto number = [&](unsigned field, const char* name, int before, int after) {
        if (row.fields & field)
            parts << QStringLiteral("%1 %2 -> %3").arg(QLatin1String(name)).arg(before).arg(after);
    };
    if (row.fields & FieldName)
        parts << QStringLiteral("Name %1 -> %2").arg(nameText(a.Name), nameText(b.Name));
    number(FieldVideoPid, "VideoPid", a.VideoPid, b.VideoPid);
    number(FieldAudioPid, "AudioPid", a.AudioPid, b.AudioPid);
    number(FieldPcrPid, "PcrPid", a.PcrPid, b.PcrPid);
    number(FieldScrambled, "Scrambled", a.Scrambled, b.Scrambled);
    number(FieldRadio, "Radio", a.Radio, b.Radio);
    number(FieldVideoCodec, "VideoCodec", a.VideoCodec, b.VideoCodec);
    number(FieldAudioCodec, "AudioCodec", a.AudioCodec, b.AudioCodec);
    return parts.join(QLatin1String(", "));
}

ChUpdatePlan PlanFromDiff(const ChDiff& diff) {
    ChUpdatePlan plan;
    auto take = [&](const ChDiffTransponder& t, int transponder) {
        for (const ChDiffRow& r : t.rows) {
            if (!r.checked)
                continue;
            switch (r.kind) {
            case ChChange::New:
                plan.additions.push_back({transponder, r.after});
                break;
            case ChChange::Changed:
                plan.changes.push_back({r.channel, r.after});
                break;
            case ChChange::Missing:
                plan.removals.push_back(r.channel);
                break;
            case ChChange::Unchanged:
                break;
            }
        }
    };
    for (const ChDiffTransponder& t : diff.transponders)
        take(t, t.transponder);
    for (const ChDiffTransponder& t : diff.lacking) {
        if (!t.checked)
            continue;
        const int k = int(plan.transponders.size());
        plan.transponders.push_back({t.frequency, t.symbolRate, t.polarity});
        take(t, -1 - k);
    }
    return plan;
}

Result CheckChannelPlan(const Database& db, int satIndex, const ChUpdatePlan& plan) {
    if (satIndex < 0 || satIndex >= db.SatCount)
        return Result::failure(QStringLiteral("No satellite %1").arg(satIndex + 1));
    const int tpCount = db.TpCount;
    auto own = [&](int t) {
        return t >= 0 && t < tpCount && db.TpList[size_t(t)].SatIndex == satIndex;
    };
    std::vector<char> named(db.ChannelCount, 0);
    auto claim = [&](int c) {
        if (c < 0 || c >= db.ChannelCount || !own(db.ChannelList[size_t(c)].TpIndex) ||
            named[size_t(c)])
            return false;
        named[size_t(c)] = 1;
        return true;
    };
    for (const ChUpdatePlan::Change& c : plan.changes) {
        if (!claim(c.channel))
            return Result::failure(
                QStringLiteral("Channel %1 cannot be changed by this update").arg(c.channel + 1));
    }
    for (int c : plan.removals) {
        if (!claim(c))
            return Result::failure(
                QStringLiteral("Channel %1 cannot be removed by this update").arg(c + 1));
    }
    const int newTps = int(plan.transponders.size());
    for (const ChUpdatePlan::Addition& a : plan.additions) {
        if (!(own(a.transponder) || (a.transponder < 0 && -1 - a.transponder < newTps)))
            return Result::failure(
                QStringLiteral("Transponder %1 cannot take channels in this update")
                    .arg(a.transponder + 1));
    }
    if (tpCount + newTps > MaxTransponders)
        return Result::failure(
            ConstText("TpListFull").arg(std::max(0, MaxTransponders - tpCount)).arg(newTps));
    const int kept = db.ChannelCount - int(plan.removals.size());
    const int added = int(plan.additions.size());
    if (kept + added > MaxChannels)
        return Result::failure(
            ConstText("ChListFull").arg(std::max(0, MaxChannels - kept)).arg(added));
    return Result::success();
}

QString ChDiffSummary(const ChDiff& diff) {
    return ConstText("ChDiffSummary")
        .arg(diff.checkedCount(ChChange::New))
        .arg(diff.checkedCount(ChChange::Changed))
        .arg(diff.count(ChChange::Unchanged))
        .arg(diff.checkedCount(ChChange::Missing))
        .arg(diff.transpondersAdded())
        .arg(diff.channelsAfter())
        .arg(diff.transpondersAfter());
}

QStringList ChDiffNotes(const ChDiff& diff) {
    QStringList notes;
    auto note = [&](int n, const char* one, const char* many) {
        if (n == 1)
            notes << QString::fromLatin1(one);
        else if (n > 1)
            notes << QString::fromLatin1(many).arg(n);
    };
    note(diff.filteredOut, "1 service left out by the choices",
         "%1 services left out by the choices");
    note(diff.duplicates, "1 service repeats the SID of an earlier one on its transponder",
         "%1 services repeat the SID of an earlier one on their transponder");
    note(diff.withoutPids,
         "1 service without PIDs in the list: a new channel gets PIDs 0, a changed one keeps its",
         "%1 services without PIDs in the list: new channels get PIDs 0, changed ones keep "
         "theirs");
    note(diff.namesReplaced, "1 name with characters the code page cannot hold, written as '?'",
         "%1 names with characters the code page cannot hold, written as '?'");
    int lackingServices = 0;
    for (const ChDiffTransponder& t : diff.lacking)
        lackingServices += t.checked ? 0 : int(t.rows.size());
    note(lackingServices, "1 service on a transponder the satellite lacks, left out",
         "%1 services on transponders the satellite lacks, left out");
    return notes;
}

} // namespace TpLists
