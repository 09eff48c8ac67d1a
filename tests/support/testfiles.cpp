#include "support/testfiles.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <unistd.h>

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray ReadWholeFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

RawNamesFolder::RawNamesFolder() {
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/dishpoint-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        qFatal("no temporary folder");
    m_path = QFile::decodeName(pattern);
}

RawNamesFolder::~RawNamesFolder() {
    // Files only: a test makes no sub-folders here.
    if (DIR* dir = ::opendir(QFile::encodeName(m_path).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                ::unlink((localPath() + name).constData());
        }
        ::closedir(dir);
    }
    QDir(m_path).removeRecursively();
}

QByteArray RawNamesFolder::localPath() const {
    return QFile::encodeName(m_path) + '/';
}

void RawNamesFolder::write(const QByteArray& name, const QByteArray& bytes) const {
    const QByteArray path = localPath() + name;
    FILE* f = std::fopen(path.constData(), "wb");
    const bool written =
        f && std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) == size_t(bytes.size());
    if (!f || std::fclose(f) != 0 || !written)
        qFatal("cannot write %s", path.constData());
}

QByteArray RawNamesFolder::read(const QByteArray& name) const {
    QByteArray bytes;
    const QByteArray path = localPath() + name;
    if (FILE* f = std::fopen(path.constData(), "rb")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, qsizetype(n));
        std::fclose(f);
    }
    return bytes;
}
