#include "support/hostilefiles.h"

#include <QFile>

#include <cstdio>
#include <sys/stat.h>

bool MakeHostileFile(const QString& path, HostileFile kind, const QByteArray& start, qint64 size) {
    bool made = false;
    switch (kind) {
    case HostileFile::Pipe:
        made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        break;
    case HostileFile::Device:
        made = QFile::link(QStringLiteral("/dev/zero"), path);
        break;
    case HostileFile::Sparse: {
        QFile f(path);
        made = f.open(QIODevice::WriteOnly) && f.write(start) == start.size() && f.resize(size);
        break;
    }
    }
    if (!made)
        std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
    return made;
}
