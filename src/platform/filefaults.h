#pragma once

// Failures a test plants in this layer's file steps, so that a full disk, a
// locked folder or a failed rename can be tested whoever runs the tests
// (permission bits do not stop root). Nothing is planted in the program.

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace FileFaults {

// Opening to read and reading; opening to write (for a replaced file: making
// the temporary file beside it), writing, flushing, the rename over it.
enum class Step { OpenToRead, Read, Open, Write, Flush, Rename };

// While it lives, `step` fails for every file at or below `path` (a file or
// a folder), reporting the system error `error` (an errno value) as the
// system call would.
class Fault {
public:
    Fault(const QString& path, Step step, int error);
    ~Fault();
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;

private:
    int m_id;
};

// For the file steps of this layer: the planted error of `step` on the
// file, or 0. A planted error is also left in errno.
int planted(const QString& fileName, Step step);
int planted(const QByteArray& localName, Step step);

} // namespace FileFaults

// For tables of test cases.
Q_DECLARE_METATYPE(FileFaults::Step)
