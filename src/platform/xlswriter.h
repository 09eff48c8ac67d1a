#pragma once

// A one-sheet Excel 97-2003 workbook (.xls: BIFF8 in a compound file) with
// every cell written as text. The grids export what they display, so no
// numbers, dates or formulas are needed. Texts longer than a cell holds are
// cut (never inside a surrogate pair); unpaired surrogates become U+FFFD.

#include "base/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct XlsSheet {
    QString name;                       // made valid by XlsValidSheetName
    QStringList header;                 // row 0 in bold; no header row when empty
    std::vector<QStringList> rows;      // follow the header; rows may differ in length
    std::vector<int> columnWidthsChars; // per column; empty (or <= 0) = fit the texts
};

// Limits of the format.
inline constexpr int XlsMaxRows = 65536; // header included
inline constexpr int XlsMaxColumns = 256;
inline constexpr int XlsMaxCellChars = 32767; // UTF-16 units; longer cells are cut
inline constexpr int XlsMaxSheetNameChars = 31;

// A name Excel accepts for a sheet: the forbidden characters : \ / ? * [ ]
// (and unpaired surrogates) replaced by '_', apostrophes at either end
// removed, at most 31 characters, "Sheet1" when nothing is left.
QString XlsValidSheetName(QString name);

// The whole file; empty when the sheet exceeds the limits of the format.
QByteArray BuildXls(const XlsSheet& sheet);

// Writes the file through a temporary file, so a failure leaves an earlier
// file of that name as it was. On failure the message is the reason.
Result WriteXls(const QString& fileName, const XlsSheet& sheet);
