#include "document/stepparts.h"

#include "database/codetables.h"
#include "database/names.h"

namespace StepParts {

int focusAfterRemoval(int index, int count) {
    return count == 0 ? -1 : std::min(index, count - 1);
}

void channelsToOldPositions(Database& db, const Removed<TTpRecord>& removed) {
    const std::vector<int> oldTp = removed.keptPositions(db.TpCount + removed.size());
    for (int i = 0; i < db.ChannelCount; ++i) {
        uint16_t& tp = db.ChannelList[size_t(i)].TpIndex;
        if (tp < db.TpCount)
            tp = uint16_t(oldTp[tp]);
    }
}

QString label(const NameField& name, int index) {
    const QString text = UnpackName(name);
    return text.isEmpty() ? QString::number(index + 1) : text;
}
QString label(const TSatRecord& r, int index) {
    return label(r.Name, index);
}
QString label(const TChannelRecord& r, int index) {
    return label(r.Name, index);
}
QString label(const TLnbRecord& r, int index) {
    return label(r.Name, index);
}
QString label(const TTpRecord& r, int) {
    return TpLabel(r);
}

} // namespace StepParts
