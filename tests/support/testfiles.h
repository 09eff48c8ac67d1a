#pragma once

// Whole files for tests: written or the test stops, read or empty.

#include <QByteArray>
#include <QString>

void WriteWholeFile(const QString& path, const QByteArray& bytes);
QByteArray ReadWholeFile(const QString& path);
