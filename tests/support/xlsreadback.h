#pragma once

// Reads a written .xls back with readers written by others, through the
// scripts beside the platform tests (tests/platform/read_xls.py with xlrd,
// which is strict about the container, and read_xls.pl with
// Spreadsheet::ParseExcel). Each prints the first sheet as JSON.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

enum class XlsReader { Xlrd, ParseExcel };

struct XlsReadBack {
    QString sheetName;
    QList<QStringList> cells;
    QList<QList<bool>> bold;
    QList<int> widths; // 1/256 character, -1 where xlrd saw none; ParseExcel gives none
};

// Reads the first sheet; on failure the reason is in `error`.
bool ReadXlsBack(XlsReader reader, const QString& path, XlsReadBack& out, QString& error);

// Runs a reader to its end and returns what it printed; on failure (not
// started, not finished, exit code not 0) `error` says why.
QByteArray RunReader(const QString& program, const QStringList& args, QString& error);
