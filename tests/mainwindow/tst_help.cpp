// help.pdf as the build makes it: beside the program, where the Help
// button looks, with every chapter, every picture and a table of contents
// whose page numbers lead to the chapters. Read back with poppler-utils.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <map>

namespace {
const QString ProgramDir = QStringLiteral(DISHPOINT_BINARY_DIR "/src");
const QString HelpPdf = ProgramDir + QStringLiteral("/help.pdf");
const QString ImagesDir = QStringLiteral(DISHPOINT_BINARY_DIR "/tools/manual/images");
const QString ManualDir = QStringLiteral(DISHPOINT_SOURCE_DIR "/docs/manual");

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

QString run(const QString& program, const QStringList& args) {
    QProcess p;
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
} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void helpPdfLiesBesideTheProgram();
    void everyChapterAndSectionIsInThePdf();
    void contentsLeadToTheChapters();
    void pagesAreNumbered();
    void everyPictureIsInThePdf();
};

void TestHelp::initTestCase() {
    QVERIFY2(QFileInfo::exists(HelpPdf), qPrintable(HelpPdf + QStringLiteral(" was not built")));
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
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
