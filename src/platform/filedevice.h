#pragma once

// The files this layer reads and writes go through these two classes, the
// one place where each step (open, read, write, flush, rename) meets the
// system, so a test can make any step fail (platform/filefaults.h).

#include "platform/filefaults.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

// What a failed step left behind, as the file device reports it.
struct FileFailure {
    int systemError = 0; // errno of the failing call, 0 when unknown
    QFileDevice::FileError kind = QFileDevice::NoError;
    QString text;
    // The temporary file beside a replaced target could not be made: the
    // folder, not the target, refused.
    bool temporaryFile = false;
};

class InputFile {
public:
    explicit InputFile(const QString& fileName);

    bool open();
    // A descriptor the caller opened for reading; closed with this object.
    bool open(int descriptor);
    // At most maxBytes from the current position, everything when maxBytes
    // is negative. Check failed() afterwards.
    QByteArray read(qint64 maxBytes);

    bool failed() const { return m_failure.kind != QFileDevice::NoError; }
    const FileFailure& failure() const { return m_failure; }

private:
    bool planted(FileFaults::Step step);
    void takeFailure();

    QString m_name;
    QFile m_file;
    FileFailure m_failure;
};

class OutputFile {
public:
    enum class Mode {
        // A temporary file beside the target, renamed over it by commit();
        // on any failure the target stays as it was and nothing is left.
        Replace,
        // Written where it is: a device or pipe, which a rename would replace.
        InPlace,
    };
    OutputFile(const QString& fileName, Mode mode);

    // When replacing, the new file gets the permission bits of the one it
    // replaces.
    bool open();
    // All of bytes, or a failure.
    bool write(const QByteArray& bytes);
    // Flushes and, when replacing, renames over the target.
    bool commit();

    const FileFailure& failure() const { return m_failure; }

private:
    QFileDevice& device();
    bool planted(FileFaults::Step step);
    bool plantedOnTemporaryFile();
    void keepPermissions();
    void fail();

    QString m_name;
    Mode m_mode;
    QSaveFile m_replacement;
    QFile m_inPlace;
    FileFailure m_failure;
};
