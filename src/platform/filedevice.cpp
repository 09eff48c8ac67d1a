#include "platform/filedevice.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

using Step = FileFaults::Step;

// As Qt's file engine reports the same system error.
FileFailure plantedFailure(int error, Step step) {
    QFileDevice::FileError kind = QFileDevice::OpenError;
    switch (step) {
    case Step::OpenToRead:
    case Step::Open:
        kind = QFileDevice::OpenError;
        break;
    case Step::Read:
        kind = QFileDevice::ReadError;
        break;
    case Step::Write:
    case Step::Flush:
        kind = error == ENOSPC ? QFileDevice::ResourceError : QFileDevice::WriteError;
        break;
    case Step::Rename:
        kind = QFileDevice::RenameError;
        break;
    }
    return {error, kind, QString::fromLocal8Bit(std::strerror(error))};
}

} // namespace

InputFile::InputFile(const QString& fileName) : m_name(fileName), m_file(fileName) {}

bool InputFile::planted(Step step) {
    const int error = FileFaults::planted(m_name, step);
    if (error != 0)
        m_failure = plantedFailure(error, step);
    return error != 0;
}

void InputFile::takeFailure() {
    m_failure = {errno, m_file.error(), m_file.errorString()};
    if (m_failure.kind == QFileDevice::NoError)
        m_failure.kind = QFileDevice::UnspecifiedError;
}

bool InputFile::open() {
    if (planted(Step::OpenToRead))
        return false;
    errno = 0;
    if (m_file.open(QIODevice::ReadOnly))
        return true;
    takeFailure();
    return false;
}

bool InputFile::open(int descriptor) {
    errno = 0;
    if (m_file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    takeFailure();
    return false;
}

QByteArray InputFile::read(qint64 maxBytes) {
    if (planted(Step::Read))
        return {};
    errno = 0;
    QByteArray bytes = maxBytes < 0 ? m_file.readAll() : m_file.read(maxBytes);
    if (m_file.error() != QFileDevice::NoError) {
        takeFailure();
        return {};
    }
    return bytes;
}

OutputFile::OutputFile(const QString& fileName, Mode mode)
    : m_name(fileName), m_mode(mode), m_replacement(fileName), m_inPlace(fileName) {}

QFileDevice& OutputFile::device() {
    if (m_mode == Mode::Replace)
        return m_replacement;
    return m_inPlace;
}

bool OutputFile::planted(Step step) {
    const int error = FileFaults::planted(m_name, step);
    if (error == 0)
        return false;
    m_failure = plantedFailure(error, step);
    if (m_mode == Mode::Replace && m_replacement.isOpen())
        m_replacement.cancelWriting();
    return true;
}

void OutputFile::fail() {
    m_failure = {errno, device().error(), device().errorString()};
    if (m_mode == Mode::Replace)
        m_replacement.cancelWriting();
}

// A fault planted on the folder stops the temporary file; one planted on
// the target alone stops the target, as a read-only file does.
bool OutputFile::plantedOnTemporaryFile() {
    if (m_mode != Mode::Replace || !planted(Step::Open))
        return false;
    const QString beside = m_name + QStringLiteral(".temporary");
    m_failure.temporaryFile = FileFaults::planted(beside, Step::Open) != 0;
    return true;
}

// QSaveFile gives the new file the old one's permissions as Qt reads them,
// which for root include write permission; the bits themselves carry over.
void OutputFile::keepPermissions() {
#ifdef Q_OS_UNIX
    struct stat target {};
    if (m_mode == Mode::Replace && ::stat(QFile::encodeName(m_name).constData(), &target) == 0 &&
        S_ISREG(target.st_mode))
        ::fchmod(m_replacement.handle(), target.st_mode & 07777);
#endif
}

bool OutputFile::open() {
    if (m_mode == Mode::Replace ? plantedOnTemporaryFile() : planted(Step::Open))
        return false;
    errno = 0;
    if (device().open(QIODevice::WriteOnly)) {
        keepPermissions();
        return true;
    }
    fail();
    // QSaveFile refuses a target it may not write before it makes the
    // temporary file; past that, only the temporary file can have failed.
    if (m_mode == Mode::Replace) {
        const QFileInfo target(m_name);
        m_failure.temporaryFile = !target.exists() || target.isWritable();
    }
    return false;
}

bool OutputFile::write(const QByteArray& bytes) {
    if (planted(Step::Write))
        return false;
    errno = 0;
    if (device().write(bytes) == bytes.size())
        return true;
    fail();
    return false;
}

bool OutputFile::commit() {
    if (planted(Step::Flush))
        return false;
    errno = 0;
    if (!device().flush()) {
        fail();
        return false;
    }
    if (m_mode == Mode::InPlace)
        return true;
    if (planted(Step::Rename))
        return false;
    errno = 0;
    if (m_replacement.commit())
        return true;
    fail();
    return false;
}
