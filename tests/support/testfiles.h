#pragma once

// Whole files for tests: written or the test stops, read or empty.

#include <QByteArray>
#include <QString>

void WriteWholeFile(const QString& path, const QByteArray& bytes);
QByteArray ReadWholeFile(const QString& path);

// A temporary folder that also removes the files whose names are not UTF-8,
// which QTemporaryDir does not see.
class RawNamesFolder {
public:
    RawNamesFolder();
    ~RawNamesFolder();
    RawNamesFolder(const RawNamesFolder&) = delete;
    RawNamesFolder& operator=(const RawNamesFolder&) = delete;

    QString path() const { return m_path; }
    QByteArray localPath() const; // the folder's bytes, with a closing slash
    // A file named by its bytes.
    void write(const QByteArray& name, const QByteArray& bytes) const;
    QByteArray read(const QByteArray& name) const;

private:
    QString m_path;
};
