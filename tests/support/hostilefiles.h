#pragma once

// Files that a reader must neither hang on nor load whole, made at test
// time so that nothing large is written: a named pipe, a link to
// /dev/zero, and a sparse file past a size.

#include <QByteArray>
#include <QString>

enum class HostileFile { Pipe, Device, Sparse };

// For Sparse, `start` is written first and the file then grows, without
// writing, to `size` bytes. False (with the reason on stderr) on failure.
bool MakeHostileFile(const QString& path, HostileFile kind, const QByteArray& start = {},
                     qint64 size = 0);
