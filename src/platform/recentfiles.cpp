#include "platform/recentfiles.h"

#include "platform/fileio.h"
#include "platform/filenames.h"
#include "platform/profilefile.h"

namespace {

const char Section[] = "RECENT";

QString key(int i) {
    return QStringLiteral("FILE%1").arg(i + 1);
}

QString absoluteName(const QString& fileName) {
    return FileNames::absolutePath(fileName);
}

bool sameFile(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

RecentFiles::RecentFiles(const QStringList& newestFirst) {
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it)
        add(*it);
}

void RecentFiles::add(const QString& fileName) {
    if (fileName.isEmpty() || fileName.contains(u'\n') || fileName.contains(u'\r'))
        return;
    const QString name = absoluteName(fileName);
    remove(name);
    m_files.prepend(name);
    while (m_files.size() > Capacity)
        m_files.removeLast();
}

void RecentFiles::remove(const QString& fileName) {
    const QString name = absoluteName(fileName);
    m_files.removeIf([&](const QString& f) { return sameFile(f, name); });
}

bool RecentFiles::removeMissing() {
    return m_files.removeIf([](const QString& f) { return !isAvailable(f); }) > 0;
}

bool RecentFiles::isAvailable(const QString& fileName) {
    return FileIo::isRegularFile(fileName);
}

RecentFiles RecentFiles::read(const ProfileText& text) {
    QStringList files;
    for (int i = 0; i < Capacity; ++i)
        files.append(text.value(Section, key(i)).value_or(QString()));
    return RecentFiles(files);
}

void RecentFiles::write(ProfileText& text) const {
    // Quoted: reading drops one pair of quotes, so names that start or
    // end with spaces or quotes come back as they were.
    for (int i = 0; i < Capacity; ++i) {
        const QString value = i < m_files.size() ? m_files[i] : QString();
        text.setValue(Section, key(i), value.isEmpty() ? QString() : u'"' + value + u'"');
    }
}

RecentFiles RecentFiles::load(const QString& iniPath) {
    return read(ProfileFile(iniPath).contents());
}

Result RecentFiles::save(const QString& iniPath) const {
    return ProfileFile(iniPath).update([this](ProfileText& text) { write(text); });
}
