#include "platform/fileio.h"

#include "platform/filedevice.h"
#include "platform/filefaults.h"
#include "platform/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

Result fail(const char* text) {
    return Result::failure(QString::fromLatin1(text));
}

// Set with the language, read by any thread that reads or writes a file.
struct FolderTexts {
    QMutex mutex;
    QString isAFolder = QString::fromLatin1(FileIo::IsAFolder);
    QString folderNotWritable = QString::fromLatin1(FileIo::FolderNotWritable);
};

FolderTexts& folderTexts() {
    static FolderTexts texts;
    return texts;
}

Result isAFolder() {
    FolderTexts& t = folderTexts();
    const QMutexLocker locker(&t.mutex);
    return Result::failure(t.isAFolder);
}

Result folderNotWritable(const QString& folder) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath());
    FolderTexts& t = folderTexts();
    const QMutexLocker locker(&t.mutex);
    return Result::failure(t.folderNotWritable.arg(shown));
}

// Whether making the temporary file failed for want of permission (and
// not, say, for a full disk).
bool refusedByFolder(const FileFailure& failed, const QString& folder) {
    if (!failed.temporaryFile)
        return false;
#ifdef Q_OS_UNIX
    Q_UNUSED(folder);
    return failed.systemError == EACCES || failed.systemError == EPERM ||
           failed.systemError == EROFS;
#else
    return failed.kind == QFileDevice::PermissionsError || !QFileInfo(folder).isWritable();
#endif
}

#ifdef Q_OS_UNIX
// The text the user knows for a common cause, or null.
const char* knownText(int err, const char* missingText) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return missingText;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return FileIo::AccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileIo::DiskFull;
    default:
        return nullptr;
    }
}
#endif

// The texts the user knows for the common causes; anything else keeps the
// system's own wording. Qt leaves errno as the failing call set it on Unix;
// elsewhere only the file device's error kind and the file's state count.
Result failure(const FileFailure& failed, const char* missingText) {
    const int err = failed.systemError;
#ifdef Q_OS_UNIX
    if (const char* text = knownText(err, missingText))
        return fail(text);
#else
    Q_UNUSED(err);
    Q_UNUSED(missingText);
#endif
    if (failed.kind == QFileDevice::ResourceError)
        return fail(FileIo::DiskFull);
    if (failed.kind == QFileDevice::PermissionsError)
        return fail(FileIo::AccessDenied);
    const QString& text = failed.text;
#ifdef Q_OS_UNIX
    // QSaveFile reports a failed rename as "Unknown error"; the system's
    // text says more.
    if (err != 0 && (text.isEmpty() || text == QLatin1String("Unknown error")))
        return Result::failure(QString::fromLocal8Bit(std::strerror(err)));
#endif
    return Result::failure(text);
}

Result readOpened(InputFile& file, qint64 maxBytes, QByteArray& out) {
    QByteArray bytes = file.read(maxBytes);
    if (file.failed())
        return failure(file.failure(), FileIo::FileNotFound);
    out = std::move(bytes);
    return Result::success();
}

Result read(const QString& fileName, qint64 maxBytes, QByteArray& out,
            const QString& notAFileText) {
    const QFileInfo info(fileName);
    if (!info.exists())
        return fail(FileIo::FileNotFound);
    if (info.isDir())
        return isAFolder();
    // A device or a named pipe can block in open() or never end; only a
    // regular file (also behind a link) is read.
    if (!info.isFile())
        return Result::failure(notAFileText);

    InputFile file(fileName);
    if (!file.open()) {
        if (file.failure().systemError == 0 && !info.isReadable())
            return fail(FileIo::AccessDenied);
        return failure(file.failure(), FileIo::FileNotFound);
    }
    return readOpened(file, maxBytes, out);
}

// A device or pipe is written in place: renaming a file over it would
// replace the node itself.
Result writeInPlace(const QString& fileName, const QByteArray& bytes) {
    OutputFile file(fileName, OutputFile::Mode::InPlace);
    if (!file.open() || !file.write(bytes) || !file.commit())
        return failure(file.failure(), FileIo::PathNotFound);
    return Result::success();
}

} // namespace

void FileIo::setFolderTexts(const QString& isAFolderText, const QString& folderNotWritableText) {
    FolderTexts& t = folderTexts();
    const QMutexLocker locker(&t.mutex);
    t.isAFolder = isAFolderText;
    t.folderNotWritable = folderNotWritableText;
}

bool FileIo::isRegularFile(const QString& fileName) {
#ifdef Q_OS_UNIX
    // A name with bytes that are not UTF-8 reaches its file through them only.
    if (FileNames::holdsRawBytes(fileName)) {
        struct stat st;
        return ::stat(FileNames::toLocal(fileName).constData(), &st) == 0 && S_ISREG(st.st_mode);
    }
#endif
    return QFileInfo(fileName).isFile();
}

Result FileIo::readAll(const QString& fileName, QByteArray& out, const QString& notAFileText) {
    return read(fileName, -1, out, notAFileText);
}

Result FileIo::readAtMost(const QString& fileName, qint64 maxBytes, QByteArray& out,
                          const QString& notAFileText) {
    if (FileNames::holdsRawBytes(fileName))
        return readAtMostLocal(FileNames::toLocal(fileName), maxBytes, out, notAFileText);
    return read(fileName, std::max<qint64>(maxBytes, 0), out, notAFileText);
}

Result FileIo::writeAtomically(const QString& fileName, const QByteArray& bytes) {
    if (FileNames::holdsRawBytes(fileName))
        return writeAtomicallyLocal(FileNames::toLocal(fileName), bytes);
    const QFileInfo info(fileName);
    if (info.isDir())
        return isAFolder();
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return fail(PathNotFound);
    if (info.exists() && !info.isFile())
        return writeInPlace(fileName, bytes);

    // QSaveFile refuses an existing file it may not write; the temporary
    // file is removed again on every failure, so the target stays as it was.
    OutputFile file(fileName, OutputFile::Mode::Replace);
    if (!file.open()) {
        if (info.exists() && !info.isWritable())
            return fail(AccessDenied);
        if (refusedByFolder(file.failure(), info.absolutePath()))
            return folderNotWritable(info.absolutePath());
        return failure(file.failure(), PathNotFound);
    }
    if (!file.write(bytes) || !file.commit())
        return failure(file.failure(), PathNotFound);
    return Result::success();
}

#ifdef Q_OS_UNIX
namespace {

// A name that comes back the same through QString is left to Qt's file
// classes above; only the others take the system calls below.
bool fitsQString(const QByteArray& localName) {
    return QFile::encodeName(QFile::decodeName(localName)) == localName;
}

Result systemFailure(int err, const char* missingText) {
    if (const char* text = knownText(err, missingText))
        return fail(text);
    return Result::failure(QString::fromLocal8Bit(std::strerror(err)));
}

// The system calls below meet the failures a test planted as the file
// devices above do; a planted failure leaves its error in errno.
bool failsHere(const QByteArray& localName, FileFaults::Step step) {
    return FileFaults::planted(localName, step) != 0;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

Result FileIo::readAtMostLocal(const QByteArray& localName, qint64 maxBytes, QByteArray& out,
                               const QString& notAFileText) {
    if (fitsQString(localName))
        return readAtMost(QFile::decodeName(localName), maxBytes, out, notAFileText);
    const int fd = failsHere(localName, FileFaults::Step::OpenToRead)
                       ? -1
                       : ::open(localName.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return systemFailure(errno, FileNotFound);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return fail(AccessDenied);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return isAFolder();
    }
    InputFile file(QFile::decodeName(localName));
    if (!file.open(fd)) {
        ::close(fd);
        return failure(file.failure(), FileNotFound);
    }
    return readOpened(file, std::max<qint64>(maxBytes, 0), out);
}

Result FileIo::writeAtomicallyLocal(const QByteArray& localName, const QByteArray& bytes) {
    if (fitsQString(localName))
        return writeAtomically(QFile::decodeName(localName), bytes);
    const char* const name = localName.constData();
    struct stat target;
    const bool exists = ::stat(name, &target) == 0;
    if (exists && S_ISDIR(target.st_mode))
        return isAFolder();
    const qsizetype slash = localName.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : localName.left(slash);
    struct stat folderStat;
    if (::stat(folder.constData(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
        return fail(PathNotFound);
    if (exists && !S_ISREG(target.st_mode)) {
        // A device or pipe is written in place, as above.
        const int fd = failsHere(localName, FileFaults::Step::Open)
                           ? -1
                           : ::open(name, O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            return systemFailure(errno, PathNotFound);
        const bool written = !failsHere(localName, FileFaults::Step::Write) && writeAll(fd, bytes);
        const int err = errno;
        ::close(fd);
        return written ? Result::success() : systemFailure(err, PathNotFound);
    }
    if (exists && ::access(name, W_OK) != 0)
        return fail(AccessDenied);
    // A fault planted on the target alone stops it as a read-only file
    // does; one on the folder stops the temporary file below.
    if (exists && failsHere(localName, FileFaults::Step::Open) &&
        !failsHere(localName + ".temporary", FileFaults::Step::Open))
        return systemFailure(errno, PathNotFound);

    // A new file beside the target, renamed over it once complete; the
    // kernel applies the umask to the new file, as for any other.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary =
            localName + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (failsHere(temporary, FileFaults::Step::Open))
            break;
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM || err == EROFS)
            return folderNotWritable(QFile::decodeName(folder));
        return systemFailure(err, PathNotFound);
    }
    if (exists)
        ::fchmod(fd, target.st_mode & 07777);
    bool ok = !failsHere(localName, FileFaults::Step::Write) && writeAll(fd, bytes) &&
              !failsHere(localName, FileFaults::Step::Flush) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && (failsHere(localName, FileFaults::Step::Rename) ||
               ::rename(temporary.constData(), name) != 0)) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return systemFailure(err, PathNotFound);
    }
    return Result::success();
}
#else
Result FileIo::readAtMostLocal(const QByteArray& localName, qint64 maxBytes, QByteArray& out,
                               const QString& notAFileText) {
    return readAtMost(QFile::decodeName(localName), maxBytes, out, notAFileText);
}

Result FileIo::writeAtomicallyLocal(const QByteArray& localName, const QByteArray& bytes) {
    return writeAtomically(QFile::decodeName(localName), bytes);
}
#endif
