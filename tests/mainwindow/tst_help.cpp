// help.pdf as the build makes it: beside the program, where the Help
// button looks, with every chapter, every picture, a table of contents
// whose page numbers and links lead to the chapters, bookmarks, every line
// drawn once and inside the text area, and the same bytes from the same input. Read back with
// poppler-utils and from the file's own objects.

#include "mainwindow/mainwindow.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <map>

namespace {
const QString ProgramDir = QStringLiteral(DISHPOINT_BINARY_DIR "/src");
const QString HelpPdf = ProgramDir + QStringLiteral("/help.pdf");
const QString ImagesDir = QStringLiteral(DISHPOINT_BINARY_DIR "/tools/manual/images");
const QString ManualDir = QStringLiteral(DISHPOINT_SOURCE_DIR "/docs/manual");
const QString MkHelp = QStringLiteral(DISHPOINT_BINARY_DIR "/tools/dishpoint-mkhelp");

struct Heading {
    int level;
    QString text;
};

// The chapters in book order, as the build passes them.
QStringList chapterFiles() {
    QStringList files;
    const QStringList names =
        QDir(ManualDir).entryList({QStringLiteral("[0-9]*.md")}, QDir::Files, QDir::Name);
    for (const QString& n : names)
        files << QDir(ManualDir).filePath(n);
    files << QStringLiteral(DISHPOINT_SOURCE_DIR "/docs/cli.md");
    return files;
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Headings as the reader sees them: Markdown marks removed.
QString plain(QString s) {
    s.remove(QLatin1Char('`'));
    s.remove(QLatin1Char('*'));
    return s.simplified();
}

std::vector<Heading> headings(int maxLevel) {
    std::vector<Heading> out;
    static const QRegularExpression heading(QStringLiteral("^(#{1,6})\\s+(.*)$"));
    for (const QString& file : chapterFiles()) {
        bool fence = false;
        for (const QString& line : readText(file).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("```")))
                fence = !fence;
            const auto m = heading.match(line);
            if (!fence && m.hasMatch() && m.captured(1).size() <= maxLevel)
                out.push_back({int(m.captured(1).size()), plain(m.captured(2))});
        }
    }
    return out;
}

QStringList referencedImages() {
    QStringList names;
    static const QRegularExpression image(QStringLiteral(R"(!\[[^\]]*\]\(images/([^)\s]+)\))"));
    for (const QString& file : chapterFiles()) {
        auto it = image.globalMatch(readText(file));
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

QString tool(const char* name) {
    return QStandardPaths::findExecutable(QLatin1String(name));
}

QString run(const QString& program, const QStringList& args,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page; ligatures spelled out so headings compare.
QStringList pageTexts() {
    const QString text =
        run(tool("pdftotext"), {QStringLiteral("-layout"), HelpPdf, QStringLiteral("-")});
    QStringList pages = text.normalized(QString::NormalizationForm_KC).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct Word {
    QRectF box; // points, from the top left of the page
    QString text;
};

// Every word of every page with its box.
std::vector<std::vector<Word>> pageWords() {
    const QString html =
        run(tool("pdftotext"), {QStringLiteral("-bbox"), HelpPdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"x(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)x"));
    std::vector<std::vector<Word>> pages;
    for (const QString& page : html.split(QStringLiteral("<page ")).mid(1)) {
        std::vector<Word> words;
        auto it = word.globalMatch(page);
        while (it.hasNext()) {
            const auto m = it.next();
            QString text = m.captured(5).normalized(QString::NormalizationForm_KC);
            text.replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&apos;"), QLatin1String("'"))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
            const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
            words.push_back({QRectF(from, to), text});
        }
        pages.push_back(words);
    }
    return pages;
}

// The words whose middle lies in the rectangle, in reading order.
QString textIn(const std::vector<Word>& words, const QRectF& rect) {
    QStringList out;
    for (const Word& w : words) {
        if (rect.contains(w.box.center()))
            out << w.text;
    }
    return out.join(QLatin1Char(' '));
}

// Objects of the file as QPdfWriter and the builder write them: plain
// dictionaries, "N 0 obj ... endobj".
QByteArray pdfObject(const QByteArray& pdf, int number) {
    const qsizetype at = pdf.indexOf('\n' + QByteArray::number(number) + " 0 obj");
    if (at < 0 || number <= 0)
        return {};
    return pdf.mid(at + 1, pdf.indexOf("endobj", at) - at - 1);
}

int reference(const QByteArray& object, const QString& key) {
    const auto m =
        QRegularExpression(QRegularExpression::escape(key) + QStringLiteral("\\s+(\\d+)\\s+0\\s+R"))
            .match(QString::fromLatin1(object));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QList<int> references(const QString& list) {
    QList<int> out;
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    auto it = ref.globalMatch(list);
    while (it.hasNext())
        out << it.next().captured(1).toInt();
    return out;
}

struct Destination {
    int page = -1;  // 0-based
    double top = 0; // points from the top of the page
};

struct PdfBook {
    QByteArray bytes;
    QByteArray catalogue;
    QList<int> pages; // page objects in order
    double pageHeight = 0;

    Destination destination(const QByteArray& object) const {
        static const QRegularExpression dest(
            QStringLiteral(R"(/Dest\s*\[\s*(\d+)\s+0\s+R\s*/XYZ\s+([-\d.]+)\s+([-\d.]+))"));
        const auto m = dest.match(QString::fromLatin1(object));
        if (!m.hasMatch())
            return {};
        return {int(pages.indexOf(m.captured(1).toInt())), pageHeight - m.captured(3).toDouble()};
    }
};

PdfBook readBook() {
    PdfBook book;
    QFile f(HelpPdf);
    if (!f.open(QIODevice::ReadOnly))
        return book;
    book.bytes = f.readAll();
    book.catalogue =
        pdfObject(book.bytes, reference(book.bytes.mid(book.bytes.lastIndexOf("trailer")),
                                        QStringLiteral("/Root")));
    const QString tree = QString::fromLatin1(
        pdfObject(book.bytes, reference(book.catalogue, QStringLiteral("/Pages"))));
    const auto kids = QRegularExpression(QStringLiteral(R"(/Kids\s*\[([^\]]*)\])")).match(tree);
    book.pages = references(kids.captured(1));
    const auto box =
        QRegularExpression(
            QStringLiteral(R"(/MediaBox\s*\[\s*[-\d.]+\s+[-\d.]+\s+[-\d.]+\s+([-\d.]+))"))
            .match(QString::fromLatin1(pdfObject(book.bytes, book.pages.value(0))));
    book.pageHeight = box.captured(1).toDouble();
    return book;
}

QString textString(const QByteArray& object, const char* key) {
    const auto m = QRegularExpression(QRegularExpression::escape(QLatin1String(key)) +
                                      QStringLiteral("\\s*<([0-9A-Fa-f]*)>"))
                       .match(QString::fromLatin1(object));
    const QByteArray utf16 = QByteArray::fromHex(m.captured(1).toLatin1());
    if (!utf16.startsWith("\xFE\xFF"))
        return {};
    QString out;
    for (qsizetype i = 2; i + 1 < utf16.size(); i += 2)
        out += QChar(char16_t((quint8(utf16.at(i)) << 8) | quint8(utf16.at(i + 1))));
    return out;
}

// The manual built by the tool into a file of its own.
QByteArray buildManual(const QString& out, const QString& epoch) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    if (epoch.isEmpty())
        env.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    else
        env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), epoch);
    QStringList args{QStringLiteral("--out"),
                     out,
                     QStringLiteral("--images"),
                     ImagesDir,
                     QStringLiteral("--icon"),
                     QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/icons/dishpoint.svg")};
    args << chapterFiles();
    run(MkHelp, args, env);
    QFile f(out);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void helpPdfLiesBesideTheProgram();
    void everyChapterAndSectionIsInThePdf();
    void contentsLeadToTheChapters();
    void pagesAreNumbered();
    void everyPictureIsInThePdf();
    void everyLineIsOnOnePage();
    void everyLineIsInsideTheTextArea();
    void everyLetterIsInTheBodyOnce();
    void bookmarksLeadToEveryChapterAndSection();
    void contentsLinesLinkToTheirHeadings();
    void buildsOfTheSameTreeAreTheSame_data();
    void listCommandsNameEveryPopupItem();
    void buildsOfTheSameTreeAreTheSame();
};

void TestHelp::initTestCase() {
    QVERIFY2(QFileInfo::exists(HelpPdf), qPrintable(HelpPdf + QStringLiteral(" was not built")));
}

void TestHelp::init() {
    // Comparing two builds needs nothing but the builder, the chapters'
    // text nothing but the program; the rest reads the file back with
    // poppler-utils.
    if (QTest::currentTestFunction() == QLatin1String("buildsOfTheSameTreeAreTheSame") ||
        QTest::currentTestFunction() == QLatin1String("listCommandsNameEveryPopupItem"))
        return;
    if (tool("pdftotext").isEmpty() || tool("pdfimages").isEmpty() || tool("pdfinfo").isEmpty())
        QSKIP("poppler-utils (pdftotext, pdfimages, pdfinfo) not installed");
}

void TestHelp::helpPdfLiesBesideTheProgram() {
    // The Help button opens program folder + "help.pdf".
    QVERIFY(QFileInfo(ProgramDir + QStringLiteral("/dishpoint")).isExecutable() ||
            QFileInfo(ProgramDir + QStringLiteral("/dishpoint.exe")).isExecutable());
    QFile f(HelpPdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    const QString info = run(tool("pdfinfo"), {HelpPdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))),
             qPrintable(info));
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY(pages.hasMatch());
    // Title page, contents, and every chapter starting a page of its own.
    int chapters = 0;
    for (const Heading& h : headings(1))
        chapters += h.level == 1;
    QVERIFY2(pages.captured(1).toInt() >= 2 + chapters, qPrintable(pages.captured(0)));
}

void TestHelp::everyChapterAndSectionIsInThePdf() {
    const QString text = pageTexts().join(QLatin1Char('\n')).simplified();
    const auto hs = headings(2);
    QVERIFY(hs.size() > 20);
    for (const Heading& h : hs) {
        // Once in the contents, once as the heading itself.
        QVERIFY2(text.count(h.text) >= 2, qPrintable(h.text));
    }
}

void TestHelp::contentsLeadToTheChapters() {
    const QStringList pages = pageTexts();
    QVERIFY(pages.size() > 3);
    QVERIFY(pages.at(1).contains(QLatin1String("Contents")));
    for (const Heading& h : headings(1)) {
        // "Title ........ 12" on a contents page.
        const QRegularExpression entry(QStringLiteral("^\\s*") +
                                           QRegularExpression::escape(h.text) +
                                           QStringLiteral("[ .]*\\s(\\d+)\\s*$"),
                                       QRegularExpression::MultilineOption);
        int page = -1;
        for (int i = 1; i < pages.size() && pages.at(i).contains(QLatin1String("Contents")); ++i) {
            const auto m = entry.match(pages.at(i));
            if (m.hasMatch()) {
                page = m.captured(1).toInt();
                break;
            }
        }
        QVERIFY2(page > 2 && page <= pages.size(), qPrintable(h.text));
        // A chapter starts its page: its title is the first line there.
        const QString first = pages.at(page - 1).trimmed().section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(first.simplified() == h.text,
                 qPrintable(QStringLiteral("%1: page %2 starts with %3")
                                .arg(h.text)
                                .arg(page)
                                .arg(first.simplified())));
    }
}

void TestHelp::pagesAreNumbered() {
    const QStringList pages = pageTexts();
    for (int i = 1; i < pages.size(); ++i) { // the title page has no number
        const QRegularExpression footer(QStringLiteral("\\s%1\\s*$").arg(i + 1));
        QVERIFY2(pages.at(i).contains(footer), qPrintable(QStringLiteral("page %1").arg(i + 1)));
    }
}

void TestHelp::everyPictureIsInThePdf() {
    const QStringList names = referencedImages();
    QVERIFY(names.size() >= 8);
    // Embedded pictures by size: every picture of the manual must be one.
    std::multimap<QPair<int, int>, int> embedded;
    const QString list = run(tool("pdfimages"), {QStringLiteral("-list"), HelpPdf});
    for (const QString& line : list.split(QLatin1Char('\n')).mid(2)) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() > 4 && f.at(2) == QLatin1String("image"))
            embedded.insert({{f.at(3).toInt(), f.at(4).toInt()}, f.at(0).toInt()});
    }
    for (const QString& name : names) {
        const QString file = QDir(ImagesDir).filePath(name);
        const QSize size = QImageReader(file).size();
        QVERIFY2(size.isValid(), qPrintable(file + QStringLiteral(" is not a picture")));
        // A real window, not an empty stand-in.
        QVERIFY2(size.width() > 150 && size.height() > 100, qPrintable(name));
        const auto it = embedded.find({size.width(), size.height()});
        QVERIFY2(it != embedded.end(), qPrintable(name + QStringLiteral(" is not in help.pdf")));
        embedded.erase(it);
    }
    // Each drawn once: a picture cut at a page end shows on two pages.
    for (const auto& [size, page] : embedded)
        QFAIL(qPrintable(QStringLiteral("a %1 x %2 picture is drawn again on page %3")
                             .arg(size.first)
                             .arg(size.second)
                             .arg(page)));
}

void TestHelp::everyLineIsOnOnePage() {
    const auto words = pageWords();
    const QStringList texts = pageTexts();
    QVERIFY(words.size() > 3 && size_t(texts.size()) == words.size());
    const double topMargin = 16 / 25.4 * 72; // the page layout's
    for (size_t i = 1; i < words.size(); ++i) {
        // The footer is the lowest line; a line drawn past the foot of the
        // text, hidden by the clip, still lands on it or below it.
        double footer = 0;
        for (const Word& w : words[i])
            footer = std::max(footer, w.box.top());
        for (const Word& w : words[i]) {
            const bool inFooter = w.box.top() >= footer - 1;
            QVERIFY2(
                inFooter || w.box.bottom() < footer - 4,
                qPrintable(QStringLiteral("page %1: \"%2\" at the footer").arg(i + 1).arg(w.text)));
            QVERIFY2(
                w.box.top() > topMargin - 2,
                qPrintable(
                    QStringLiteral("page %1: \"%2\" above the top margin").arg(i + 1).arg(w.text)));
        }
    }
    // A line cut at a page end must not be on both pages.
    auto bodyLines = [&](int page) {
        QStringList lines;
        for (const QString& l : texts.at(page).split(QLatin1Char('\n'))) {
            if (!l.trimmed().isEmpty())
                lines << l.simplified();
        }
        if (!lines.isEmpty())
            lines.removeLast(); // the footer
        return lines;
    };
    for (int i = 2; i + 1 < texts.size(); ++i) {
        const QStringList here = bodyLines(i);
        const QStringList next = bodyLines(i + 1);
        if (!here.isEmpty() && !next.isEmpty())
            QVERIFY2(here.last() != next.first(),
                     qPrintable(QStringLiteral("pages %1 and %2 both show \"%3\"")
                                    .arg(i + 1)
                                    .arg(i + 2)
                                    .arg(next.first())));
    }
}

// A line longer than the page is cut at the edge of the paper, though its
// words are still in the file: the examples must fit or wrap.
void TestHelp::everyLineIsInsideTheTextArea() {
    const auto words = pageWords();
    QVERIFY(words.size() > 3);
    // The page layout's: A4, 20 mm left and right.
    const double margin = 20 / 25.4 * 72;
    const double right = 210 / 25.4 * 72 - margin;
    QStringList outside;
    for (size_t i = 0; i < words.size(); ++i) {
        for (const Word& w : words[i]) {
            if (w.box.left() < margin - 1 || w.box.right() > right + 1)
                outside << QStringLiteral("page %1: \"%2\" from %3 to %4 pt")
                               .arg(i + 1)
                               .arg(w.text)
                               .arg(w.box.left(), 0, 'f', 1)
                               .arg(w.box.right(), 0, 'f', 1);
        }
    }
    QVERIFY2(
        outside.isEmpty(),
        qPrintable(
            QStringLiteral("outside %1 to %2 pt: ").arg(margin, 0, 'f', 1).arg(right, 0, 'f', 1) +
            outside.join(QStringLiteral("; "))));
}

void TestHelp::everyLetterIsInTheBodyOnce() {
    // Letters, not words: the PDF's words break where the font changes.
    // A line drawn twice or lost changes the count of its letters.
    std::map<QChar, int> expected;
    auto count = [](std::map<QChar, int>& into, const QString& text) {
        for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
            if (!c.isSpace() && c != QChar::ObjectReplacementCharacter)
                ++into[c];
        }
    };
    for (const QString& file : chapterFiles()) {
        QTextDocument doc;
        doc.setMarkdown(readText(file), QTextDocument::MarkdownDialectGitHub);
        count(expected, doc.toPlainText());
        // The numbers of numbered lists are drawn, not part of the text.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const QTextList* list = b.textList();
            const auto style = list ? list->format().style() : QTextListFormat::ListDisc;
            if (style != QTextListFormat::ListDisc && style != QTextListFormat::ListCircle &&
                style != QTextListFormat::ListSquare)
                count(expected, list->itemText(b));
        }
    }
    // The pages after the contents, without the footers.
    const auto words = pageWords();
    size_t body = 1;
    while (body < words.size() && !words[body].empty() &&
           words[body].front().text == QLatin1String("Contents"))
        ++body;
    QVERIFY(body > 1 && body < words.size());
    std::map<QChar, int> found;
    for (size_t i = body; i < words.size(); ++i) {
        double footer = 0;
        for (const Word& w : words[i])
            footer = std::max(footer, w.box.top());
        for (const Word& w : words[i]) {
            if (w.box.top() < footer - 1)
                count(found, w.text);
        }
    }
    QStringList differ;
    for (const auto& [c, n] : expected) {
        const int on = found.count(c) ? found.at(c) : 0;
        if (on != n)
            differ << QStringLiteral("'%1' %2 times, not %3").arg(c).arg(on).arg(n);
    }
    for (const auto& [c, n] : found) {
        if (!expected.count(c))
            differ << QStringLiteral("'%1' %2 times, not 0").arg(c).arg(n);
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QStringLiteral(", "))));
}

void TestHelp::bookmarksLeadToEveryChapterAndSection() {
    const PdfBook book = readBook();
    QVERIFY(book.pages.size() > 3 && book.pageHeight > 0);
    const auto words = pageWords();
    QCOMPARE(words.size(), size_t(book.pages.size()));
    const int outlines = reference(book.catalogue, QStringLiteral("/Outlines"));
    QVERIFY2(outlines, "no bookmarks");

    // The bookmark tree in order, chapters with their sections below them.
    std::vector<std::pair<Heading, Destination>> found;
    for (int chapter = reference(pdfObject(book.bytes, outlines), QStringLiteral("/First"));
         chapter; chapter = reference(pdfObject(book.bytes, chapter), QStringLiteral("/Next"))) {
        const QByteArray c = pdfObject(book.bytes, chapter);
        QCOMPARE(reference(c, QStringLiteral("/Parent")), outlines);
        found.push_back({{1, textString(c, "/Title")}, book.destination(c)});
        for (int section = reference(c, QStringLiteral("/First")); section;
             section = reference(pdfObject(book.bytes, section), QStringLiteral("/Next"))) {
            const QByteArray s = pdfObject(book.bytes, section);
            QCOMPARE(reference(s, QStringLiteral("/Parent")), chapter);
            found.push_back({{2, textString(s, "/Title")}, book.destination(s)});
        }
        QVERIFY(found.size() < 1000);
    }
    const auto hs = headings(2);
    QCOMPARE(found.size(), hs.size());
    for (size_t i = 0; i < hs.size(); ++i) {
        const auto& [heading, dest] = found[i];
        QCOMPARE(heading.text, hs[i].text);
        QCOMPARE(heading.level, hs[i].level);
        // The heading is on the page, just below the top of the view.
        QVERIFY2(dest.page > 1, qPrintable(heading.text));
        const QString near = textIn(words[size_t(dest.page)], QRectF(0, dest.top, 1000, 40));
        QVERIFY2(near.simplified().contains(heading.text),
                 qPrintable(QStringLiteral("%1: page %2 shows \"%3\" there")
                                .arg(heading.text)
                                .arg(dest.page + 1)
                                .arg(near)));
    }
}

void TestHelp::contentsLinesLinkToTheirHeadings() {
    const PdfBook book = readBook();
    QVERIFY(book.pages.size() > 3 && book.pageHeight > 0);
    const auto words = pageWords();
    QCOMPARE(words.size(), size_t(book.pages.size()));
    const auto hs = headings(2);
    size_t next = 0;
    static const QRegularExpression rect(
        QStringLiteral(R"(/Rect\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    for (int page = 1; page < book.pages.size() && next < hs.size(); ++page) {
        const QByteArray pageObject = pdfObject(book.bytes, book.pages.at(page));
        int annots = reference(pageObject, QStringLiteral("/Annots"));
        const QString list =
            annots ? QString::fromLatin1(pdfObject(book.bytes, annots))
                   : QString::fromLatin1(pageObject).section(QStringLiteral("/Annots"), 1);
        for (int annot : references(list)) {
            const QByteArray link = pdfObject(book.bytes, annot);
            if (!link.contains("/Subtype /Link"))
                continue;
            QVERIFY(next < hs.size());
            const auto r = rect.match(QString::fromLatin1(link));
            QVERIFY(r.hasMatch());
            const double left = r.captured(1).toDouble(), bottom = r.captured(2).toDouble();
            const double right = r.captured(3).toDouble(), top = r.captured(4).toDouble();
            // "Title ........ 12" under the link, 12 the page it leads to.
            QString line =
                textIn(words[size_t(page)], QRectF(QPointF(left, book.pageHeight - top),
                                                   QPointF(right, book.pageHeight - bottom)));
            line.remove(QRegularExpression(QStringLiteral(R"((\s\.)+)")));
            const QString title = line.section(QLatin1Char(' '), 0, -2);
            const int number = line.section(QLatin1Char(' '), -1).toInt();
            QCOMPARE(title, hs[next].text);
            const Destination dest = book.destination(link);
            QCOMPARE(dest.page + 1, number);
            ++next;
        }
    }
    QCOMPARE(next, hs.size());
}

void TestHelp::buildsOfTheSameTreeAreTheSame_data() {
    QTest::addColumn<QString>("epoch");
    QTest::addColumn<QByteArray>("date");
    QTest::newRow("SOURCE_DATE_EPOCH")
        << QStringLiteral("1700000000") << QByteArray("/CreationDate (D:20231114221320Z)");
    // Without it, the newest chapter's time.
    qint64 newest = 0;
    for (const QString& file : chapterFiles())
        newest = std::max(newest, QFileInfo(file).lastModified().toSecsSinceEpoch());
    QTest::newRow("no SOURCE_DATE_EPOCH") << QString()
                                          << "/CreationDate (D:" +
                                                 QDateTime::fromSecsSinceEpoch(newest, Qt::UTC)
                                                     .toString(QStringLiteral("yyyyMMddHHmmss"))
                                                     .toLatin1() +
                                                 "Z)";
}

void TestHelp::buildsOfTheSameTreeAreTheSame() {
    QFETCH(QString, epoch);
    QFETCH(QByteArray, date);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray first = buildManual(dir.filePath(QStringLiteral("first.pdf")), epoch);
    const QByteArray second = buildManual(dir.filePath(QStringLiteral("second.pdf")), epoch);
    QVERIFY2(first.startsWith("%PDF-"), "the manual was not built");
    if (first != second) {
        qsizetype at = 0;
        while (at < first.size() && at < second.size() && first.at(at) == second.at(at))
            ++at;
        QFAIL(qPrintable(
            QStringLiteral("the builds differ from byte %1: \"%2\"")
                .arg(at)
                .arg(QString::fromLatin1(first.mid(std::max<qsizetype>(0, at - 30), 50)))));
    }
    QVERIFY(first.contains(date));
}

// "Commands of a list" names every item of the lists' popup menus, as the
// running program shows them.
void TestHelp::listCommandsNameEveryPopupItem() {
    const QString chapter = readText(ManualDir + QStringLiteral("/03-main-window.md"));
    const qsizetype from = chapter.indexOf(QLatin1String("\n## Commands of a list\n"));
    QVERIFY(from >= 0);
    const qsizetype to = chapter.indexOf(QLatin1String("\n## "), from + 1);
    const QString section = chapter.mid(from, to < 0 ? -1 : to - from).simplified();

    ProgramFixture p;
    p.start();
    const MainWindow& w = p.main();
    QStringList missing;
    for (const char* name : {"pmChannels", "pmTPs", "pmSatellites"}) {
        const QList<QAction*> items = popupMenu(w, name)->actions();
        QVERIFY(items.size() > 3);
        for (const QAction* a : items) {
            if (a->isSeparator())
                continue;
            const QString text = a->text().remove(QLatin1Char('&'));
            QVERIFY(!text.isEmpty());
            if (!section.contains(QLatin1Char('"') + text + QLatin1Char('"')))
                missing << QStringLiteral("%1 \"%2\"").arg(QLatin1String(name), text);
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
