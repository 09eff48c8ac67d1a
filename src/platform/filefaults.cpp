#include "platform/filefaults.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <atomic>
#include <cerrno>
#include <vector>

namespace FileFaults {
namespace {

struct Planted {
    int id;
    QString path; // clean and absolute
    Step step;
    int error;
};

QMutex& lock() {
    static QMutex mutex;
    return mutex;
}

std::vector<Planted>& faults() {
    static std::vector<Planted> list;
    return list;
}

// Lets the steps skip the lock while nothing is planted, which is always
// outside the tests.
std::atomic<int> plantedCount{0};

QString normalized(const QString& path) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool covers(const QString& folderOrFile, const QString& path) {
    return path == folderOrFile ||
           (path.startsWith(folderOrFile) && (folderOrFile.endsWith(QLatin1Char('/')) ||
                                              path.at(folderOrFile.size()) == QLatin1Char('/')));
}

} // namespace

Fault::Fault(const QString& path, Step step, int error) {
    static int nextId = 0;
    const QMutexLocker locker(&lock());
    m_id = ++nextId;
    faults().push_back({m_id, normalized(path), step, error});
    ++plantedCount;
}

Fault::~Fault() {
    const QMutexLocker locker(&lock());
    auto& list = faults();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == m_id) {
            list.erase(it);
            --plantedCount;
            break;
        }
    }
}

int planted(const QString& fileName, Step step) {
    if (plantedCount.load() == 0)
        return 0;
    const QString path = normalized(fileName);
    const QMutexLocker locker(&lock());
    for (const Planted& fault : faults()) {
        if (fault.step == step && covers(fault.path, path)) {
            errno = fault.error;
            return fault.error;
        }
    }
    return 0;
}

int planted(const QByteArray& localName, Step step) {
    if (plantedCount.load() == 0)
        return 0;
    return planted(QFile::decodeName(localName), step);
}

} // namespace FileFaults
