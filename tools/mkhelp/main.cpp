// Turns the Markdown user manual into the A4 PDF that the Help button opens:
//   dishpoint-mkhelp --out help.pdf --images DIR [--title T] [--subtitle S]
//                    [--version V] [--icon FILE.svg] CHAPTER.md...
// Each file is one chapter (its first heading is the chapter title). The
// result has a title page, a table of contents with page numbers and
// links, bookmarks for the chapters and sections, the pictures (looked up
// in DIR) and page numbers in the footer. The same input gives the same
// bytes; the creation date is SOURCE_DATE_EPOCH, or without it the time of
// the newest chapter.

#include "pdffinish.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Dpi = 300;
// Colours of the program's own look: header text and the orange headers.
const QColor HeadingColour(0, 64, 128);
const QColor AccentColour(255, 128, 0);
const QColor TableHeaderColour(233, 241, 254);
const QColor CodeBackground(244, 244, 244);
const QColor RuleColour(180, 180, 180);
// The size of code lines that fit the page.
constexpr double CodePoints = 8.5;

// Blocks that must stay on the page of the block after them: headings, and
// pictures followed by their caption.
constexpr int KeepWithNext = QTextFormat::UserProperty + 1;

struct Options {
    QString out;
    QString images;
    QString title = QStringLiteral("Dishpoint PC Software");
    QString subtitle = QStringLiteral("User manual");
    QString version;
    QString icon;
    QStringList chapters;
};

struct Heading {
    int level;
    QString text;
    int page = 0; // 0-based page of the body
    double y = 0; // top of its first line on that page
};

void fail(const QString& message) {
    std::fprintf(stderr, "dishpoint-mkhelp: %s\n", qPrintable(message));
    std::exit(1);
}

// Painting on the page works in device pixels; lengths in text formats
// (margins, borders, picture sizes) are in 96-dpi pixels, which the layout
// scales to the device itself.
double mm(double millimetres) {
    return millimetres / 25.4 * Dpi;
}
double pt(double points) {
    return points / 72.0 * Dpi;
}
double fpt(double points) {
    return points / 72.0 * 96;
}
double toFormat(double devicePixels) {
    return devicePixels * 96 / Dpi;
}
double fromFormat(double formatPixels) {
    return formatPixels * Dpi / 96;
}

Options parseArguments(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        auto value = [&]() {
            if (i + 1 >= args.size())
                fail(QStringLiteral("%1 needs a value").arg(a));
            return args.at(++i);
        };
        if (a == QLatin1String("--out"))
            o.out = value();
        else if (a == QLatin1String("--images"))
            o.images = value();
        else if (a == QLatin1String("--title"))
            o.title = value();
        else if (a == QLatin1String("--subtitle"))
            o.subtitle = value();
        else if (a == QLatin1String("--version"))
            o.version = value();
        else if (a == QLatin1String("--icon"))
            o.icon = value();
        else if (a.startsWith(QLatin1String("--")))
            fail(QStringLiteral("unknown option %1").arg(a));
        else
            o.chapters << a;
    }
    if (o.out.isEmpty() || o.chapters.isEmpty())
        fail(QStringLiteral("usage: dishpoint-mkhelp --out FILE.pdf --images DIR [--title T] "
                            "[--subtitle S] [--version V] [--icon FILE.svg] CHAPTER.md..."));
    return o;
}

// The chapters as one Markdown text. Links to other Markdown files point
// at chapters of this same book, so only their text is kept.
QString readBook(const QStringList& chapters) {
    static const QRegularExpression mdLink(
        QStringLiteral(R"(\[([^\]]+)\]\((?![a-z]+:)[^)\s]*\.md(#[^)\s]*)?\))"));
    QString book;
    for (const QString& name : chapters) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read %1").arg(name));
        QString text = QString::fromUtf8(f.readAll());
        text.replace(mdLink, QStringLiteral("\\1"));
        book += text;
        book += QStringLiteral("\n\n");
    }
    return book;
}

QString fontFamily() {
    for (const char* family : {"Carlito", "Calibri", "DejaVu Sans", "Liberation Sans"}) {
        if (QFontDatabase::hasFamily(QLatin1String(family)))
            return QLatin1String(family);
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Ligatures ("tt", "ti", "fi") would reach the PDF as single glyphs that
// text search and copying cannot map back to letters; any letter spacing
// switches them off, and this one is too small to see.
QFont withoutLigatures(QFont f) {
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    return f;
}

QString monoFamily() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void selectBlock(QTextCursor& c, const QTextBlock& b) {
    c.setPosition(b.position());
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
}

bool isCodeBlock(const QTextBlock& b) {
    const QTextBlockFormat f = b.blockFormat();
    return f.hasProperty(QTextFormat::BlockCodeFence) ||
           f.hasProperty(QTextFormat::BlockCodeLanguage) || f.nonBreakableLines();
}

// Fonts, colours and spacing: the Markdown importer only marks what a
// block is.
void styleDocument(QTextDocument& doc, const QString& family) {
    QTextCursor c(&doc);
    const QString mono = monoFamily();
    bool first = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat bf = b.blockFormat();
        const int level = bf.headingLevel();
        if (level > 0) {
            static const double sizes[] = {22, 15, 12.5, 11, 10.5, 10.5};
            QTextCharFormat cf;
            cf.setFontFamilies({family});
            cf.setFontPointSize(sizes[qBound(1, level, 6) - 1]);
            cf.setFontWeight(QFont::Bold);
            cf.setForeground(level == 1 ? HeadingColour : QColor(HeadingColour).darker(110));
            selectBlock(c, b);
            c.setCharFormat(cf);
            bf.setTopMargin(fpt(level == 1 ? 0 : level == 2 ? 14 : 9));
            bf.setBottomMargin(fpt(level == 1 ? 12 : 4));
            bf.setProperty(KeepWithNext, true);
            if (level == 1 && !first)
                bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(bf);
        } else if (isCodeBlock(b)) {
            bf.setBackground(CodeBackground);
            bf.setLeftMargin(fpt(8));
            bf.setTopMargin(0);
            bf.setBottomMargin(0);
            c.setPosition(b.position());
            c.setBlockFormat(bf);
            QTextCharFormat cf;
            cf.setFontFamilies({mono});
            cf.setFontPointSize(CodePoints);
            selectBlock(c, b);
            c.mergeCharFormat(cf);
        } else {
            bf.setTopMargin(0);
            bf.setBottomMargin(fpt(b.textList() ? 3 : 6));
            bf.setLineHeight(112, QTextBlockFormat::ProportionalHeight);
            c.setPosition(b.position());
            c.setBlockFormat(bf);
            // Inline code in the paragraph's own font size, monospaced.
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (!frag.charFormat().fontFixedPitch())
                    continue;
                QTextCharFormat cf;
                cf.setFontFamilies({mono});
                cf.setFontPointSize(9);
                cf.setForeground(QColor(60, 60, 60));
                c.setPosition(frag.position());
                c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
                c.mergeCharFormat(cf);
            }
        }
        first = false;
    }
    // The last code line of a fence gets its gap back.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (isCodeBlock(b) && !(b.next().isValid() && isCodeBlock(b.next()))) {
            QTextBlockFormat bf = b.blockFormat();
            bf.setBottomMargin(fpt(7));
            c.setPosition(b.position());
            c.setBlockFormat(bf);
        }
    }

    const auto frames = doc.rootFrame()->childFrames();
    for (QTextFrame* frame : frames) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat tf = table->format();
        tf.setBorder(fpt(0.6));
        tf.setBorderBrush(RuleColour);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(fpt(3));
        tf.setTopMargin(fpt(3));
        tf.setBottomMargin(fpt(8));
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tf.setHeaderRowCount(1);
        table->setFormat(tf);
        for (int col = 0; col < table->columns(); ++col) {
            QTextTableCell cell = table->cellAt(0, col);
            QTextCharFormat cf = cell.format();
            cf.setBackground(TableHeaderColour);
            cell.setFormat(cf);
            QTextCursor cc = cell.firstCursorPosition();
            cc.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            cc.mergeCharFormat(bold);
        }
        // Table text a little smaller, paragraphs inside cells without gaps.
        for (int row = 0; row < table->rows(); ++row) {
            for (int col = 0; col < table->columns(); ++col) {
                QTextTableCell cell = table->cellAt(row, col);
                QTextCursor cc = cell.firstCursorPosition();
                cc.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                QTextCharFormat small;
                small.setFontPointSize(9.5);
                cc.mergeCharFormat(small);
                QTextBlockFormat bf;
                bf.setBottomMargin(0);
                bf.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
                cc.mergeBlockFormat(bf);
            }
        }
    }
}

// How far right a block's widest line reaches, laid out as it is.
double rightEdge(const QTextBlock& b) {
    const QTextLayout* layout = b.layout();
    double edge = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        edge = std::max(edge, layout->position().x() + line.x() + line.naturalTextWidth());
    }
    return edge;
}

// A code line wider than the page would be cut at its edge. Each such
// fence is set smaller until its widest line fits; below a size still
// easy to read, its lines wrap instead.
void fitCodeLines(QTextDocument& doc) {
    constexpr double Smallest = 7;
    const double width = doc.textWidth();
    doc.documentLayout()->documentSize(); // lays out everything
    QTextCursor c(&doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!isCodeBlock(b))
            continue;
        std::vector<QTextBlock> fence;
        double widest = 0;
        for (; b.isValid() && isCodeBlock(b); b = b.next()) {
            fence.push_back(b);
            widest = std::max(widest, rightEdge(b));
        }
        if (widest > width) {
            const QTextBlock& first = fence.front();
            const double indent = first.layout()->position().x() + first.layout()->lineAt(0).x();
            // Advances scale with the size; a little room for rounding.
            const double fitting = CodePoints * (width - indent) / (widest - indent) * 0.98;
            for (const QTextBlock& line : fence) {
                QTextCharFormat cf;
                cf.setFontPointSize(std::max(Smallest, std::floor(fitting * 10) / 10));
                selectBlock(c, line);
                c.mergeCharFormat(cf);
                if (fitting < Smallest) {
                    QTextBlockFormat bf = line.blockFormat();
                    bf.setNonBreakableLines(false);
                    c.setPosition(line.position());
                    c.setBlockFormat(bf);
                }
            }
        }
        if (!b.isValid())
            break;
    }
}

// A caption is an all-italic paragraph right below a picture.
bool isCaption(const QTextBlock& b) {
    if (!b.isValid() || b.text().trimmed().isEmpty() || b.blockFormat().headingLevel() > 0)
        return false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        if (!it.fragment().charFormat().fontItalic())
            return false;
    }
    return true;
}

void styleCaptions(QTextDocument& doc) {
    QTextCursor c(&doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.blockFormat().property(KeepWithNext).toBool() || b.blockFormat().headingLevel() > 0)
            continue;
        const QTextBlock caption = b.next();
        QTextBlockFormat bf = caption.blockFormat();
        bf.setAlignment(Qt::AlignHCenter);
        bf.setTopMargin(0);
        bf.setBottomMargin(fpt(10));
        c.setPosition(caption.position());
        c.setBlockFormat(bf);
        QTextCharFormat cf;
        cf.setFontPointSize(9.5);
        cf.setForeground(QColor(70, 70, 70));
        selectBlock(c, caption);
        c.mergeCharFormat(cf);
    }
}

// Loads every picture, scales it to fit the page and centres its paragraph.
// Screenshots are shown at the size they have on a 96-dpi screen where the
// page allows it, so dialogs keep their real proportions to the text.
int placeImages(QTextDocument& doc, const QString& imagesDir, const QSizeF& page) {
    QTextCursor c(&doc);
    int count = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.charFormat().isImageFormat())
                continue;
            QTextImageFormat f = frag.charFormat().toImageFormat();
            QString name = f.name();
            QString file = name;
            if (QFileInfo(file).isRelative()) {
                if (file.startsWith(QLatin1String("images/")))
                    file = file.mid(7);
                file = imagesDir + QLatin1Char('/') + file;
            }
            QImage image(file);
            if (image.isNull())
                fail(QStringLiteral("picture %1 not found (looked for %2)").arg(name, file));
            double scale = 0.75;
            scale = std::min(scale, toFormat(page.width()) / image.width());
            scale = std::min(scale, toFormat(page.height()) * 0.6 / image.height());
            doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
            f.setWidth(std::floor(image.width() * scale));
            f.setHeight(std::floor(image.height() * scale));
            c.setPosition(frag.position());
            c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(f);
            QTextBlockFormat bf = b.blockFormat();
            bf.setAlignment(Qt::AlignHCenter);
            bf.setTopMargin(fpt(4));
            bf.setBottomMargin(fpt(3));
            if (isCaption(b.next()))
                bf.setProperty(KeepWithNext, true);
            c.setBlockFormat(bf);
            ++count;
        }
    }
    return count;
}

bool keepsWithNext(const QTextBlock& b) {
    return b.isValid() && b.blockFormat().property(KeepWithNext).toBool();
}
bool breaksBefore(const QTextBlock& b) {
    return b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// The body is laid out as one long column and cut into pages between
// pieces: lines of paragraphs, pictures and table rows, in document
// coordinates. Nothing is cut through, so every line and picture is drawn
// on exactly one page.
struct Piece {
    double top;
    double bottom;
    double overhang;   // drawn below the bottom when a page ends here (a table rule)
    bool keepWithNext; // no page end between this piece and the next
    bool breakBefore;  // starts a page
    bool continues;    // a line of a paragraph after its first
    int heading;       // index in the headings, or -1
    double reach = 0;  // how far down drawing it may go (a table's frame), 0: bottom
};

struct Page {
    double top;
    double bottom;
    double overhang;
    double drawFrom; // lines above this are left to the page before
};

struct Layout {
    std::vector<Piece> pieces;
    std::vector<Heading> headings;
    std::vector<Page> pages;
};

void addBlock(const QTextBlock& b, int heading, std::vector<Piece>& out) {
    QTextLayout* layout = b.layout();
    const double top = layout->position().y();
    const int n = layout->lineCount();
    for (int i = 0; i < n; ++i) {
        const QTextLine line = layout->lineAt(i);
        Piece p{top + line.y(), top + line.y() + line.height(), 0, false, false, i > 0, -1};
        // No paragraph leaves a single line alone at the foot or the head
        // of a page.
        p.keepWithNext = i + 1 < n ? (i == 0 || i == n - 2) : keepsWithNext(b);
        p.breakBefore = i == 0 && breaksBefore(b);
        p.heading = i == 0 ? heading : -1;
        out.push_back(p);
    }
}

// Table rows from the cells' text: the row starts a padding and a rule
// above its highest cell text.
void addTable(QTextDocument& doc, QTextTable* table, std::vector<Piece>& out) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const QTextTableFormat tf = table->format();
    const double edge = fromFormat(tf.cellPadding() + tf.border());
    const double rule = fromFormat(tf.border()) + 1;
    const int rows = table->rows();
    std::vector<double> tops(size_t(rows), 1e12), bottoms(size_t(rows), -1e12);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue; // covered by a spanning cell
            const QTextBlock first = cell.firstCursorPosition().block();
            const QTextBlock last = cell.lastCursorPosition().block();
            tops[size_t(r)] = std::min(tops[size_t(r)], layout->blockBoundingRect(first).top());
            bottoms[size_t(r)] =
                std::max(bottoms[size_t(r)], layout->blockBoundingRect(last).bottom());
        }
    }
    for (int r = 0; r < rows; ++r) {
        const bool lastRow = r + 1 == rows;
        const double top = tops[size_t(r)] - edge;
        const double bottom = lastRow ? bottoms[size_t(r)] + edge : tops[size_t(r + 1)] - edge;
        // The header row stays with the first row below it.
        out.push_back({top, bottom, lastRow ? 0 : rule, r == 0 && !lastRow, false, false, -1});
    }
    // The layout draws a cell wherever the table's frame meets the clip, so
    // the page after the table starts its clip below the frame.
    if (rows > 0)
        out.back().reach = layout->frameBoundingRect(table).bottom();
}

// Fills the pages from the top, each as far as it holds, ending it only
// where a page end is allowed.
std::vector<Page> paginate(const std::vector<Piece>& pieces, double height,
                           std::vector<int>& pageOfPiece) {
    std::vector<Page> pages;
    pageOfPiece.assign(pieces.size(), 0);
    size_t i = 0;
    while (i < pieces.size()) {
        const double top = pieces[i].top;
        size_t last = i;
        bool found = false;
        for (size_t j = i; j < pieces.size(); ++j) {
            if (j > i && pieces[j].breakBefore) {
                last = j - 1;
                found = true;
                break;
            }
            if (pieces[j].bottom - top > height)
                break;
            if (!pieces[j].keepWithNext || j + 1 == pieces.size()) {
                last = j;
                found = true;
            }
        }
        if (!found) {
            // What must stay together is longer than a page: cut where it
            // overflows.
            while (last + 1 < pieces.size() && !pieces[last + 1].breakBefore &&
                   pieces[last + 1].bottom - top <= height)
                ++last;
        }
        for (size_t k = i; k <= last; ++k)
            pageOfPiece[k] = int(pages.size());
        // A paragraph's layout draws the line above the clip too. On a
        // page that goes on with a paragraph, the clip starts below the
        // page's first line, which the layout then still draws, and the
        // line before it is not. Widow control leaves the paragraph more
        // lines here, so it is not skipped.
        double drawFrom = pieces[i].continues ? pieces[i].bottom + 0.5 : top + pt(3);
        if (i > 0 && !pieces[i].continues)
            drawFrom = std::min(std::max(drawFrom, pieces[i - 1].reach + 0.5),
                                (pieces[i].top + pieces[i].bottom) / 2);
        pages.push_back({top, pieces[last].bottom, pieces[last].overhang, drawFrom});
        i = last + 1;
    }
    return pages;
}

Layout layOut(QTextDocument& doc, double pageHeight) {
    Layout out;
    doc.documentLayout()->documentSize(); // lays out everything
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(frame)) {
                addTable(doc, table, out.pieces);
            } else {
                const QRectF r = doc.documentLayout()->frameBoundingRect(frame);
                out.pieces.push_back({r.top(), r.bottom(), 0, false, false, false, -1});
            }
            continue;
        }
        const QTextBlock b = it.currentBlock();
        const int level = b.blockFormat().headingLevel();
        int heading = -1;
        if (level > 0 && level <= 2) {
            heading = int(out.headings.size());
            out.headings.push_back({level, b.text().trimmed()});
        }
        addBlock(b, heading, out.pieces);
    }
    std::vector<int> pageOfPiece;
    out.pages = paginate(out.pieces, pageHeight, pageOfPiece);
    for (size_t k = 0; k < out.pieces.size(); ++k) {
        if (out.pieces[k].heading < 0)
            continue;
        Heading& h = out.headings[size_t(out.pieces[k].heading)];
        h.page = pageOfPiece[k];
        h.y = out.pieces[k].top - out.pages[size_t(h.page)].top;
    }
    return out;
}

class Book {
public:
    Book(QPdfWriter& writer, const QString& family)
        : m_writer(writer), m_family(family), m_painter(&writer) {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
        m_area = writer.pageLayout().paintRectPixels(Dpi);
        m_origin = m_area.topLeft();
        m_area.moveTo(0, 0);
        m_pageHeightPoints = writer.pageLayout().fullRectPoints().height();
    }
    QPainter& painter() { return m_painter; }
    QRectF area() const { return m_area; }
    double footerHeight() const { return pt(24); }
    QFont font(double points, bool bold = false) const {
        QFont f(m_family);
        f.setPointSizeF(points);
        f.setBold(bold);
        return withoutLigatures(f);
    }

    void newPage() {
        if (m_pages > 0)
            m_writer.newPage();
        ++m_pages;
    }
    int pageNumber() const { return m_pages; }

    // A point of the page area in PDF user space, as QPdfWriter maps it.
    QPointF toPdf(const QPointF& p) const {
        return {(m_origin.x() + p.x()) * 72 / Dpi,
                m_pageHeightPoints - (m_origin.y() + p.y()) * 72 / Dpi};
    }
    QRectF toPdf(const QRectF& r) const {
        return QRectF(toPdf(r.topLeft()), toPdf(r.bottomRight())).normalized();
    }

    void footer(const QString& left) {
        QPainter& p = m_painter;
        const double y = m_area.bottom() - footerHeight() + pt(8);
        p.setPen(QPen(RuleColour, pt(0.5)));
        p.drawLine(QPointF(0, y), QPointF(m_area.width(), y));
        p.setPen(QColor(90, 90, 90));
        p.setFont(font(8.5));
        const QRectF band(0, y + pt(3), m_area.width(), pt(12));
        p.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, left);
        p.drawText(band, Qt::AlignRight | Qt::AlignVCenter, QString::number(m_pages));
    }

private:
    QPdfWriter& m_writer;
    QString m_family;
    QPainter m_painter;
    QRectF m_area;
    QPointF m_origin;
    double m_pageHeightPoints = 0;
    int m_pages = 0;
};

void titlePage(Book& book, const Options& o) {
    book.newPage();
    QPainter& p = book.painter();
    const QRectF a = book.area();
    if (!o.icon.isEmpty()) {
        QSvgRenderer svg(o.icon);
        if (!svg.isValid())
            fail(QStringLiteral("cannot read the icon %1").arg(o.icon));
        const double side = mm(38);
        svg.render(&p, QRectF((a.width() - side) / 2, mm(45), side, side));
    }
    p.setPen(HeadingColour);
    p.setFont(book.font(30, true));
    p.drawText(QRectF(0, mm(100), a.width(), mm(18)), Qt::AlignCenter, o.title);
    p.setPen(QPen(AccentColour, pt(2.5)));
    p.drawLine(QPointF(a.width() * 0.3, mm(122)), QPointF(a.width() * 0.7, mm(122)));
    p.setPen(QColor(60, 60, 60));
    p.setFont(book.font(17));
    p.drawText(QRectF(0, mm(127), a.width(), mm(12)), Qt::AlignCenter, o.subtitle);
    if (!o.version.isEmpty()) {
        p.setFont(book.font(12));
        p.drawText(QRectF(0, mm(141), a.width(), mm(9)), Qt::AlignCenter,
                   QStringLiteral("Version %1").arg(o.version));
    }
    p.setFont(book.font(10.5));
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(0, a.height() - mm(30), a.width(), mm(20)),
               Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("The editor for the database of the DVB-S2 satellite finder meter"));
}

// One line of the table of contents: text, dotted leader, page number.
struct TocLine {
    double height;
};

TocLine tocLineMetrics(Book& book, int level) {
    const QFontMetricsF m(book.font(level == 1 ? 11.5 : 10.5, level == 1), book.painter().device());
    return {m.height() * (level == 1 ? 1.9 : 1.45)};
}

int tocPageCount(Book& book, const std::vector<Heading>& hs) {
    const double usable = book.area().height() - book.footerHeight() - mm(22);
    int pages = 1;
    double y = 0;
    for (const Heading& h : hs) {
        const double lh = tocLineMetrics(book, h.level).height;
        if (y + lh > usable) {
            ++pages;
            y = 0;
        }
        y += lh;
    }
    return pages;
}

// The place a heading is shown: a little above its line, so that it is
// not at the very edge of the window.
PdfTarget targetOf(const Book& book, const Heading& h, int firstBodyPage) {
    return {firstBodyPage - 1 + h.page, book.toPdf(QPointF(0, std::max(0.0, h.y - mm(3))))};
}

// Draws the contents; each line becomes a link to its heading.
std::vector<PdfLink> tableOfContents(Book& book, const std::vector<Heading>& hs, int firstBodyPage,
                                     const QString& footer) {
    std::vector<PdfLink> links;
    QPainter& p = book.painter();
    const QRectF a = book.area();
    const double usable = a.height() - book.footerHeight();
    auto start = [&]() {
        book.newPage();
        p.setPen(HeadingColour);
        p.setFont(book.font(22, true));
        p.drawText(QRectF(0, 0, a.width(), mm(14)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Contents"));
        return mm(22);
    };
    double y = start();
    for (const Heading& h : hs) {
        const double lh = tocLineMetrics(book, h.level).height;
        if (y + lh > usable) {
            book.footer(footer);
            y = start();
        }
        const QFont f = book.font(h.level == 1 ? 11.5 : 10.5, h.level == 1);
        p.setFont(f);
        const QFontMetricsF m(f, p.device());
        const double indent = h.level == 1 ? 0 : mm(7);
        const QString number = QString::number(firstBodyPage + h.page);
        const double numberWidth = m.horizontalAdvance(number);
        const double baseline = y + lh - m.descent() - (h.level == 1 ? lh * 0.18 : lh * 0.12);
        const QString text = m.elidedText(h.text, Qt::ElideRight, a.width() - indent - mm(18));
        const double textWidth = m.horizontalAdvance(text);
        p.setPen(h.level == 1 ? HeadingColour : QColor(30, 30, 30));
        p.drawText(QPointF(indent, baseline), text);
        p.drawText(QPointF(a.width() - numberWidth, baseline), number);
        // Dotted leader between the text and the number.
        const double dot = m.horizontalAdvance(QLatin1Char('.'));
        const double gap = m.horizontalAdvance(QLatin1Char(' ')) * 1.6;
        p.setPen(QColor(150, 150, 150));
        for (double x = a.width() - numberWidth - gap - dot; x > indent + textWidth + gap;
             x -= dot * 2.2)
            p.drawText(QPointF(x, baseline), QStringLiteral("."));
        links.push_back({book.pageNumber() - 1,
                         book.toPdf(QRectF(indent, y, a.width() - indent, lh)),
                         targetOf(book, h, firstBodyPage)});
        y += lh;
    }
    book.footer(footer);
    return links;
}

// SOURCE_DATE_EPOCH when set; otherwise the time of the newest chapter,
// so that building the same tree twice gives the same file.
QDateTime creationDate(const Options& o) {
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (!epoch.isEmpty()) {
        bool ok = false;
        const qint64 seconds = epoch.toLongLong(&ok);
        if (!ok || seconds < 0)
            fail(QStringLiteral("SOURCE_DATE_EPOCH is not a number of seconds: %1")
                     .arg(QString::fromLatin1(epoch)));
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    }
    qint64 newest = 0;
    for (const QString& name : o.chapters)
        newest = std::max(newest, QFileInfo(name).lastModified().toSecsSinceEpoch());
    return QDateTime::fromSecsSinceEpoch(newest, Qt::UTC);
}

} // namespace

int main(int argc, char** argv) {
    // QPdfWriter writes the fonts in the order of a hash table: the same
    // order every time.
    QHashSeed::setDeterministicGlobalSeed();
    // Lays out text for a PDF only: no screen needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Options o = parseArguments(app.arguments());
    const QString family = fontFamily();

    QBuffer written;
    written.open(QIODevice::WriteOnly);
    QPdfWriter writer(&written);
    writer.setResolution(Dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 16, 20, 12), QPageLayout::Millimeter));
    writer.setTitle(o.title + QStringLiteral(" - ") + o.subtitle);
    writer.setCreator(QStringLiteral("dishpoint-mkhelp"));

    Book book(writer, family);
    const QRectF area = book.area();
    const QSizeF bodyPage(area.width(), area.height() - book.footerHeight());

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    QFont base(family);
    base.setPointSizeF(10.5);
    doc.setDefaultFont(withoutLigatures(base));
    doc.setDocumentMargin(0);
    doc.setMarkdown(readBook(o.chapters), QTextDocument::MarkdownDialectGitHub);
    doc.setTextWidth(bodyPage.width());
    styleDocument(doc, family);
    fitCodeLines(doc);
    const int pictures = placeImages(doc, o.images, bodyPage);
    styleCaptions(doc);
    const Layout body = layOut(doc, bodyPage.height());

    const int tocPages = tocPageCount(book, body.headings);
    const int firstBodyPage = 1 + tocPages + 1; // title page, contents, body
    const QString footer = o.title + QStringLiteral(" \u2013 ") + o.subtitle;

    titlePage(book, o);
    PdfExtras extras;
    extras.created = creationDate(o);
    extras.links = tableOfContents(book, body.headings, firstBodyPage, footer);
    for (const Heading& h : body.headings)
        extras.bookmarks.push_back({h.level, h.text, targetOf(book, h, firstBodyPage)});

    QPainter& p = book.painter();
    for (const Page& page : body.pages) {
        book.newPage();
        p.save();
        const double height = page.bottom - page.top;
        // A little wider than the text, for the rules at the table edges.
        p.setClipRect(QRectF(-mm(1), 0, area.width() + mm(2), height + page.overhang));
        p.translate(0, -page.top);
        QAbstractTextDocumentLayout::PaintContext ctx;
        // Only the lines of this page: the clip keeps inside it.
        ctx.clip = QRectF(-mm(1), page.drawFrom, area.width() + mm(2),
                          page.bottom - pt(3) - page.drawFrom);
        ctx.palette.setColor(QPalette::Text, QColor(20, 20, 20));
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        book.footer(footer);
    }
    if (!p.end())
        fail(QStringLiteral("cannot make %1").arg(o.out));

    QByteArray pdf = written.data();
    if (const QString error = finishPdf(pdf, extras); !error.isEmpty())
        fail(QStringLiteral("cannot finish %1: %2").arg(o.out, error));
    QSaveFile out(o.out);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit())
        fail(QStringLiteral("cannot write %1").arg(o.out));
    std::printf("%s: %d pages, %d pictures\n", qPrintable(o.out), book.pageNumber(), pictures);
    return 0;
}
