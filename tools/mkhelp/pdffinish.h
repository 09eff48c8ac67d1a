// What QPdfWriter cannot do for the manual: bookmarks, links inside the
// book, and the same bytes from the same input.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

// A place in the book: page (0-based) and a point in PDF user space
// (points, origin at the bottom left of the page).
struct PdfTarget {
    int page;
    QPointF at;
};

struct PdfBookmark {
    int level; // 1 = chapter, 2 = section of the chapter above it
    QString title;
    PdfTarget target;
};

struct PdfLink {
    int page;
    QRectF rect; // PDF user space
    PdfTarget target;
};

struct PdfExtras {
    QDateTime created;
    std::vector<PdfBookmark> bookmarks;
    std::vector<PdfLink> links;
};

// Rewrites a PDF written by QPdfWriter in place: creation date set,
// subset tags of the fonts derived from the fonts themselves instead of
// memory addresses, a document ID from the content, bookmarks and links
// added, a fresh cross-reference table. Returns an error text, empty on
// success.
QString finishPdf(QByteArray& pdf, const PdfExtras& extras);
