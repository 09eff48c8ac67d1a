#include "pdffinish.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

// The objects of the file by number, each as written: "N 0 obj ... endobj".
struct PdfFile {
    QByteArray header;
    std::map<int, QByteArray> objects;
    int root = 0;
    int info = 0;
};

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The dictionary of an object, without the stream data that may follow it.
QString dictionaryOf(const QByteArray& object) {
    const qsizetype stream = object.indexOf(">>\nstream");
    return QString::fromLatin1(stream < 0 ? object : object.left(stream + 2));
}

int referenceIn(const QByteArray& object, const QString& key) {
    const QRegularExpression ref(QRegularExpression::escape(key) +
                                 QStringLiteral("\\s+(\\d+)\\s+0\\s+R"));
    const auto m = ref.match(dictionaryOf(object));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Reads the single cross-reference table QPdfWriter writes.
QString parse(const QByteArray& pdf, PdfFile& file) {
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return QStringLiteral("no startxref");
    qsizetype pos = startxref + 9;
    while (pos < pdf.size() && isSpace(pdf.at(pos)))
        ++pos;
    qsizetype end = pos;
    while (end < pdf.size() && !isSpace(pdf.at(end)))
        ++end;
    bool ok = false;
    const qsizetype xref = pdf.mid(pos, end - pos).toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startxref || !pdf.mid(xref).startsWith("xref"))
        return QStringLiteral("no cross-reference table");

    std::vector<std::pair<qsizetype, int>> offsets;
    pos = xref + 4;
    for (;;) {
        while (pos < startxref && isSpace(pdf.at(pos)))
            ++pos;
        if (pdf.mid(pos, 7) == "trailer")
            break;
        const qsizetype eol = pdf.indexOf('\n', pos);
        if (eol < 0 || eol > startxref)
            return QStringLiteral("broken cross-reference table");
        const QList<QByteArray> range = pdf.mid(pos, eol - pos).simplified().split(' ');
        if (range.size() != 2)
            return QStringLiteral("broken cross-reference table");
        const int first = range.at(0).toInt();
        const int count = range.at(1).toInt();
        pos = eol + 1;
        for (int i = 0; i < count; ++i, pos += 20) {
            if (pos + 20 > startxref)
                return QStringLiteral("broken cross-reference table");
            if (pdf.at(pos + 17) == 'n')
                offsets.push_back({pdf.mid(pos, 10).toLongLong(), first + i});
        }
    }
    const QByteArray trailer = pdf.mid(pos, startxref - pos);
    file.root = referenceIn(trailer, QStringLiteral("/Root"));
    file.info = referenceIn(trailer, QStringLiteral("/Info"));
    if (offsets.empty() || !file.root)
        return QStringLiteral("no document catalogue");

    std::sort(offsets.begin(), offsets.end());
    file.header = pdf.left(offsets.front().first);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const qsizetype from = offsets[i].first;
        const qsizetype to = i + 1 < offsets.size() ? offsets[i + 1].first : xref;
        const QByteArray object = pdf.mid(from, to - from);
        if (!object.startsWith(QByteArray::number(offsets[i].second) + " 0 obj"))
            return QStringLiteral("object %1 is not where the table says").arg(offsets[i].second);
        file.objects[offsets[i].second] = object;
    }
    return {};
}

// Puts text at the end of an object's dictionary.
void addToDictionary(QByteArray& object, const QByteArray& entries) {
    const qsizetype stream = object.indexOf(">>\nstream");
    const qsizetype close = stream >= 0 ? stream : object.lastIndexOf(">>");
    if (close >= 0)
        object.insert(close, entries);
}

QByteArray pdfDate(const QDateTime& when) {
    return "D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
}

void setCreationDate(PdfFile& file, const QDateTime& when) {
    const auto it = file.objects.find(file.info);
    if (it == file.objects.end())
        return;
    QByteArray& info = it->second;
    const QByteArray entry = "/CreationDate (" + pdfDate(when) + ')';
    const qsizetype at = info.indexOf("/CreationDate (");
    if (at >= 0)
        info.replace(at, info.indexOf(')', at) + 1 - at, entry);
    else
        addToDictionary(info, entry + '\n');
}

// Subset fonts are named "ABCDEF+Name". QPdfWriter makes the six letters
// from memory addresses; these come from the font's name and its embedded
// glyphs, so the same text gives the same tag.
void setSubsetTags(PdfFile& file) {
    static const QRegularExpression tagged(QStringLiteral("/([A-Z]{6})\\+([^\\s/\\[\\]<>()]+)"));
    std::map<QString, QString> renamed; // "/OLDTAG+Name" -> "/NEWTAG+Name"
    for (const auto& [number, object] : file.objects) {
        const QString dict = dictionaryOf(object);
        if (!dict.contains(QLatin1String("/FontDescriptor")))
            continue;
        static const QRegularExpression fontName(
            QStringLiteral("/FontName\\s*(/[A-Z]{6}\\+[^\\s/\\[\\]<>()]+)"));
        const auto m = fontName.match(dict);
        if (!m.hasMatch())
            continue;
        const QString old = m.captured(1);
        const QString name = old.mid(8);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(name.toUtf8());
        for (const char* key : {"/FontFile2", "/FontFile3", "/FontFile"}) {
            const auto glyphs = file.objects.find(referenceIn(object, QLatin1String(key)));
            if (glyphs != file.objects.end()) {
                hash.addData(glyphs->second);
                break;
            }
        }
        const QByteArray digest = hash.result();
        QString tag;
        for (int i = 0; i < 6; ++i)
            tag += QLatin1Char(char('A' + quint8(digest.at(i)) % 26));
        renamed[old] = QLatin1Char('/') + tag + QLatin1Char('+') + name;
    }
    for (auto& [number, object] : file.objects) {
        const QString dict = dictionaryOf(object);
        QString edited = dict;
        qsizetype shift = 0;
        auto it = tagged.globalMatch(dict);
        while (it.hasNext()) {
            const auto m = it.next();
            const auto to = renamed.find(m.captured(0));
            if (to == renamed.end())
                continue;
            edited.replace(m.capturedStart() + shift, m.capturedLength(), to->second);
            shift += to->second.size() - m.capturedLength();
        }
        if (edited != dict)
            object.replace(0, dict.size(), edited.toLatin1());
    }
}

// Page objects in reading order.
void collectPages(const PdfFile& file, int node, std::vector<int>& pages, int depth = 0) {
    const auto it = file.objects.find(node);
    if (it == file.objects.end() || depth > 32)
        return;
    const QString dict = dictionaryOf(it->second);
    static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    const auto m = kids.match(dict);
    if (!m.hasMatch()) {
        pages.push_back(node);
        return;
    }
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    auto refs = ref.globalMatch(m.captured(1));
    while (refs.hasNext())
        collectPages(file, refs.next().captured(1).toInt(), pages, depth + 1);
}

QByteArray number(double v) {
    return QByteArray::number(v, 'f', 2);
}

// Text strings in UTF-16 with a byte order mark, written in hex so that no
// character needs escaping.
QByteArray textString(const QString& s) {
    QByteArray utf16("\xFE\xFF");
    for (const QChar c : s) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

QByteArray object(int number, const QByteArray& body) {
    return QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
}

QByteArray ref(int number) {
    return QByteArray::number(number) + " 0 R";
}

QByteArray destination(const std::vector<int>& pages, const PdfTarget& t) {
    const int page = pages.at(std::clamp(t.page, 0, int(pages.size()) - 1));
    return "[" + ref(page) + " /XYZ " + number(t.at.x()) + ' ' + number(t.at.y()) + " null]";
}

void addBookmarks(PdfFile& file, const std::vector<int>& pages,
                  const std::vector<PdfBookmark>& bookmarks) {
    if (bookmarks.empty())
        return;
    int next = file.objects.rbegin()->first + 1;
    const int root = next++;
    struct Item {
        int number;
        int parent; // index, -1 for the outline root
        std::vector<int> children;
    };
    std::vector<Item> items;
    std::vector<int> top;
    for (const PdfBookmark& b : bookmarks) {
        const int index = int(items.size());
        int parent = -1;
        if (b.level > 1) {
            for (int i = index - 1; i >= 0; --i) {
                if (bookmarks[size_t(i)].level < b.level) {
                    parent = i;
                    break;
                }
            }
        }
        items.push_back({next++, parent, {}});
        (parent < 0 ? top : items[size_t(parent)].children).push_back(index);
    }
    auto siblingsOf = [&](int parent) -> const std::vector<int>& {
        return parent < 0 ? top : items[size_t(parent)].children;
    };
    // Every entry open: the count is all entries below.
    std::vector<int> below(items.size(), 0);
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        for (int c : items[size_t(i)].children)
            below[size_t(i)] += 1 + below[size_t(c)];
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const std::vector<int>& siblings = siblingsOf(item.parent);
        const auto at = std::find(siblings.begin(), siblings.end(), int(i)) - siblings.begin();
        QByteArray d = "<<\n/Title " + textString(bookmarks[i].title) + "\n/Parent " +
                       ref(item.parent < 0 ? root : items[size_t(item.parent)].number) + '\n';
        if (at > 0)
            d += "/Prev " + ref(items[size_t(siblings[size_t(at - 1)])].number) + '\n';
        if (size_t(at) + 1 < siblings.size())
            d += "/Next " + ref(items[size_t(siblings[size_t(at + 1)])].number) + '\n';
        if (!item.children.empty()) {
            d += "/First " + ref(items[size_t(item.children.front())].number) + "\n/Last " +
                 ref(items[size_t(item.children.back())].number) + "\n/Count " +
                 QByteArray::number(below[i]) + '\n';
        }
        d += "/Dest " + destination(pages, bookmarks[i].target) + "\n>>";
        file.objects[item.number] = object(item.number, d);
    }
    file.objects[root] =
        object(root, "<<\n/Type /Outlines\n/First " + ref(items[size_t(top.front())].number) +
                         "\n/Last " + ref(items[size_t(top.back())].number) + "\n/Count " +
                         QByteArray::number(int(items.size())) + "\n>>");
    addToDictionary(file.objects[file.root],
                    "/Outlines " + ref(root) + "\n/PageMode /UseOutlines\n");
}

void addLinks(PdfFile& file, const std::vector<int>& pages, const std::vector<PdfLink>& links) {
    std::map<int, QByteArray> byPage; // page object -> references of its new links
    for (const PdfLink& link : links) {
        if (link.page < 0 || link.page >= int(pages.size()))
            continue;
        const int n = file.objects.rbegin()->first + 1;
        const QRectF r = link.rect.normalized();
        file.objects[n] =
            object(n, "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + number(r.left()) + ' ' +
                          number(r.top()) + ' ' + number(r.right()) + ' ' + number(r.bottom()) +
                          "]\n/Border [0 0 0]\n/Dest " + destination(pages, link.target) + "\n>>");
        byPage[pages[size_t(link.page)]] += ' ' + ref(n);
    }
    for (const auto& [page, refs] : byPage) {
        QByteArray& pageObject = file.objects[page];
        const int array = referenceIn(pageObject, QStringLiteral("/Annots"));
        const auto it = file.objects.find(array);
        if (array && it != file.objects.end()) {
            QByteArray& a = it->second;
            a.insert(a.lastIndexOf(']'), refs + ' ');
        } else if (const qsizetype inline_ = pageObject.indexOf("/Annots ["); inline_ >= 0) {
            pageObject.insert(pageObject.indexOf(']', inline_), refs + ' ');
        } else {
            addToDictionary(pageObject, "/Annots [" + refs + " ]\n");
        }
    }
}

QByteArray write(const PdfFile& file) {
    QByteArray out = file.header;
    const int size = file.objects.rbegin()->first + 1;
    std::vector<qsizetype> offsets(size_t(size), -1);
    for (const auto& [n, object] : file.objects) {
        offsets[size_t(n)] = out.size();
        out += object;
    }
    // The file's ID is a digest of what it holds, the same for the same
    // content.
    const QByteArray id = QCryptographicHash::hash(out, QCryptographicHash::Md5).toHex().toUpper();
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(size) + "\n0000000000 65535 f \n";
    for (int n = 1; n < size; ++n) {
        if (offsets[size_t(n)] < 0)
            out += "0000000000 65535 f \n";
        else
            out += QByteArray::number(offsets[size_t(n)]).rightJustified(10, '0') + " 00000 n \n";
    }
    out += "trailer\n<<\n/Size " + QByteArray::number(size);
    if (file.info)
        out += "\n/Info " + ref(file.info);
    out += "\n/Root " + ref(file.root) + "\n/ID [<" + id + "> <" + id + ">]\n>>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace

QString finishPdf(QByteArray& pdf, const PdfExtras& extras) {
    PdfFile file;
    if (const QString error = parse(pdf, file); !error.isEmpty())
        return error;
    setCreationDate(file, extras.created);
    setSubsetTags(file);
    std::vector<int> pages;
    collectPages(file, referenceIn(file.objects[file.root], QStringLiteral("/Pages")), pages);
    if (pages.empty())
        return QStringLiteral("no pages");
    addBookmarks(file, pages, extras.bookmarks);
    addLinks(file, pages, extras.links);
    pdf = write(file);
    return {};
}
