#include "platform/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

Result fail(const char* text) {
    return Result::failure(QString::fromLatin1(text));
}

// The texts the user knows for the common causes; anything else keeps the
// system's own wording. Qt leaves errno as the failing call set it on Unix;
// elsewhere only the file device's error kind and the file's state count.
Result failure(int err, const QFileDevice& file, const char* missingText) {
#ifdef Q_OS_UNIX
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return fail(missingText);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return fail(FileIo::AccessDenied);
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return fail(FileIo::DiskFull);
    default:
        break;
    }
#else
    Q_UNUSED(err);
    Q_UNUSED(missingText);
#endif
    if (file.error() == QFileDevice::ResourceError)
        return fail(FileIo::DiskFull);
    if (file.error() == QFileDevice::PermissionsError)
        return fail(FileIo::AccessDenied);
    const QString text = file.errorString();
#ifdef Q_OS_UNIX
    // QSaveFile reports a failed rename as "Unknown error"; the system's
    // text says more.
    if (err != 0 && (text.isEmpty() || text == QLatin1String("Unknown error")))
        return Result::failure(QString::fromLocal8Bit(std::strerror(err)));
#endif
    return Result::failure(text);
}

Result read(const QString& fileName, qint64 maxBytes, QByteArray& out) {
    const QFileInfo info(fileName);
    if (!info.exists())
        return fail(FileIo::FileNotFound);
    if (info.isDir())
        return fail(FileIo::AccessDenied);

    QFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int err = errno;
        if (err == 0 && !info.isReadable())
            return fail(FileIo::AccessDenied);
        return failure(err, file, FileIo::FileNotFound);
    }
    errno = 0;
    QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return failure(errno, file, FileIo::FileNotFound);
    out = std::move(bytes);
    return Result::success();
}

// A device or pipe is written in place: renaming a file over it would
// replace the node itself.
Result writeInPlace(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(errno, file, FileIo::PathNotFound);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failure(errno, file, FileIo::PathNotFound);
    return Result::success();
}

} // namespace

bool FileIo::isRegularFile(const QString& fileName) {
    return QFileInfo(fileName).isFile();
}

Result FileIo::readAll(const QString& fileName, QByteArray& out) {
    return read(fileName, -1, out);
}

Result FileIo::readAtMost(const QString& fileName, qint64 maxBytes, QByteArray& out) {
    return read(fileName, std::max<qint64>(maxBytes, 0), out);
}

Result FileIo::writeAtomically(const QString& fileName, const QByteArray& bytes) {
    const QFileInfo info(fileName);
    if (info.isDir())
        return fail(AccessDenied);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return fail(PathNotFound);
    if (info.exists() && !info.isFile())
        return writeInPlace(fileName, bytes);

    // QSaveFile refuses an existing file it may not write; the temporary
    // file is removed again on every failure, so the target stays as it was.
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int err = errno;
        if (info.exists() && !info.isWritable())
            return fail(AccessDenied);
        return failure(err, file, PathNotFound);
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const Result result = failure(errno, file, PathNotFound);
        file.cancelWriting();
        return result;
    }
    errno = 0;
    if (!file.commit())
        return failure(errno, file, PathNotFound);
    return Result::success();
}
