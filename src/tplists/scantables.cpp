#include "tplists/scantables.h"

#include "tplists/tplist.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace TpLists {

namespace {

QStringList existing(const char* relative) {
    QStringList folders;
    for (const QString& base :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString folder = QDir(base).filePath(QLatin1String(relative));
        if (QFileInfo(folder).isDir() && !folders.contains(folder))
            folders << folder;
    }
    return folders;
}

void collect(const QStringList& folders, bool legacy, QSet<QString>& seen,
             std::vector<ScanTable>& out) {
    for (const QString& folder : folders) {
        const QFileInfoList files =
            QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo& f : files) {
            if (seen.contains(f.fileName()))
                continue;
            seen.insert(f.fileName());
            ScanTable t;
            t.name = f.fileName();
            t.path = f.filePath();
            t.legacy = legacy;
            t.hasOrbit = OrbitFromFileName(t.name, t.orbit);
            out.push_back(t);
        }
    }
}

} // namespace

QStringList ScanTableFolders() {
    return existing("dvb/dvb-s") + existing("dvb/dvb-legacy/dvb-s");
}

std::vector<ScanTable> InstalledScanTables() {
    return ScanTablesIn(existing("dvb/dvb-s"), existing("dvb/dvb-legacy/dvb-s"));
}

std::vector<ScanTable> ScanTablesIn(const QStringList& currentFolders,
                                    const QStringList& legacyFolders) {
    std::vector<ScanTable> tables;
    QSet<QString> seen;
    collect(currentFolders, false, seen, tables);
    collect(legacyFolders, true, seen, tables);
    std::stable_sort(tables.begin(), tables.end(), [](const ScanTable& a, const ScanTable& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return tables;
}

int TableAtOrbit(const std::vector<ScanTable>& tables, uint16_t orbit) {
    for (size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].hasOrbit && SignedOrbit(tables[i].orbit) == SignedOrbit(orbit))
            return int(i);
    }
    return -1;
}

} // namespace TpLists
