// Turns the Markdown user manual into the A4 PDF that the Help button opens:
//   dishpoint-mkhelp --out help.pdf --images DIR [--title T] [--subtitle S]
//                    [--version V] [--icon FILE.svg] CHAPTER.md...
// Each file is one chapter (its first heading is the chapter title). The
// result has a title page, a table of contents with page numbers, the
// pictures (looked up in DIR) and page numbers in the footer.

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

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
    int page; // 0-based page of the body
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
            cf.setFontPointSize(8.5);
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

double firstLineTop(QTextDocument& doc, const QTextBlock& b) {
    const QRectF r = doc.documentLayout()->blockBoundingRect(b);
    QTextLayout* layout = b.layout();
    if (layout && layout->lineCount() > 0)
        return r.top() + layout->lineAt(0).y();
    return r.top();
}

int pageOf(QTextDocument& doc, const QTextBlock& b) {
    return int(firstLineTop(doc, b) / doc.pageSize().height());
}

bool keepsWithNext(const QTextBlock& b) {
    return b.isValid() && b.blockFormat().property(KeepWithNext).toBool();
}
bool breaksBefore(const QTextBlock& b) {
    return b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// A short paragraph that leaves one line alone at the bottom or the top of
// a page.
bool splitsBadly(QTextDocument& doc, const QTextBlock& b) {
    QTextLayout* layout = b.layout();
    if (!layout || layout->lineCount() < 2 || layout->lineCount() > 8 ||
        doc.frameAt(b.position()) != doc.rootFrame())
        return false;
    const double top = doc.documentLayout()->blockBoundingRect(b).top();
    const double height = doc.pageSize().height();
    const int firstPage = int((top + layout->lineAt(0).y()) / height);
    int onFirst = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        onFirst += int((top + layout->lineAt(i).y()) / height) == firstPage;
    const int onLast = layout->lineCount() - onFirst;
    return onLast > 0 && (onFirst == 1 || onLast == 1);
}

// A heading or picture whose following block starts on the next page moves
// there too, together with the headings right above it. So does a short
// paragraph that would leave a single line behind or ahead. Repeated, since
// each move shifts everything after it.
void keepBlocksTogether(QTextDocument& doc) {
    constexpr int MovedHere = QTextFormat::UserProperty + 2;
    QTextCursor c(&doc);
    auto setBreak = [&](const QTextBlock& b, bool on) {
        QTextBlockFormat bf = b.blockFormat();
        bf.setPageBreakPolicy(on ? QTextFormat::PageBreak_AlwaysBefore
                                 : QTextFormat::PageBreak_Auto);
        bf.setProperty(MovedHere, on);
        c.setPosition(b.position());
        c.setBlockFormat(bf);
    };
    // One pass from the top: a move changes only what follows it, so the
    // blocks from the moved one on are looked at again.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlock next = b.next();
        const bool together =
            keepsWithNext(b) && next.isValid() && pageOf(doc, next) != pageOf(doc, b);
        if (!together && !splitsBadly(doc, b))
            continue;
        QTextBlock first = b;
        while (!breaksBefore(first) && keepsWithNext(first.previous()))
            first = first.previous();
        if (breaksBefore(first))
            continue; // starts a page already: longer than a page
        setBreak(first, true);
        for (QTextBlock t = first.next(); t.isValid() && t != next; t = t.next()) {
            if (t.blockFormat().property(MovedHere).toBool())
                setBreak(t, false);
        }
        b = first;
    }
}

std::vector<Heading> headings(QTextDocument& doc, int maxLevel) {
    std::vector<Heading> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level > 0 && level <= maxLevel)
            out.push_back({level, b.text().trimmed(), pageOf(doc, b)});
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
        m_area.moveTo(0, 0);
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

void tableOfContents(Book& book, const std::vector<Heading>& hs, int firstBodyPage,
                     const QString& footer) {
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
        y += lh;
    }
    book.footer(footer);
}

} // namespace

int main(int argc, char** argv) {
    // Lays out text for a PDF only: no screen needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Options o = parseArguments(app.arguments());
    const QString family = fontFamily();

    QPdfWriter writer(o.out);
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
    doc.setPageSize(bodyPage);
    styleDocument(doc, family);
    const int pictures = placeImages(doc, o.images, bodyPage);
    styleCaptions(doc);
    keepBlocksTogether(doc);

    const std::vector<Heading> toc = headings(doc, 2);
    const int tocPages = tocPageCount(book, toc);
    const int firstBodyPage = 1 + tocPages + 1; // title page, contents, body
    const QString footer = o.title + QStringLiteral(" \u2013 ") + o.subtitle;

    titlePage(book, o);
    tableOfContents(book, toc, firstBodyPage, footer);
    QPainter& p = book.painter();
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        book.newPage();
        p.save();
        const QRectF clip(0, i * bodyPage.height(), bodyPage.width(), bodyPage.height());
        p.setClipRect(QRectF(QPointF(0, 0), bodyPage));
        p.translate(0, -clip.top());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text, QColor(20, 20, 20));
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        book.footer(footer);
    }
    if (!p.end())
        fail(QStringLiteral("cannot write %1").arg(o.out));
    std::printf("%s: %d pages, %d pictures\n", qPrintable(o.out), book.pageNumber(), pictures);
    return 0;
}
