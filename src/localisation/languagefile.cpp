#include "localisation/languagefile.h"

#include "localisation/messages.h"
#include "platform/fileio.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace {

constexpr char kLangIdKey[] = "LANGID";

enum class Encoding { Utf8, Utf16LE, Utf16BE };

// UTF-16 only with its byte-order mark; anything else is read as UTF-8.
Encoding encodingOf(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    return Encoding::Utf8;
}

// The code units after the byte-order mark; an odd last byte is left out.
QString utf16Units(QByteArrayView bytes, Encoding encoding) {
    const qsizetype n = bytes.size() / 2 - 1;
    QString text(n, Qt::Uninitialized);
    QChar* out = text.data();
    const auto* b = reinterpret_cast<const uchar*>(bytes.data()) + 2;
    const bool bigEndian = encoding == Encoding::Utf16BE;
    for (qsizetype i = 0; i < n; ++i, b += 2)
        out[i] = QChar(bigEndian ? char16_t(b[0] << 8 | b[1]) : char16_t(b[1] << 8 | b[0]));
    return text;
}

bool isWellFormedUtf16(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

// The text as UTF-8 bytes without the byte-order mark, enough to read the
// header: a UTF-16 text is converted, a broken pair becoming U+FFFD.
QByteArray headerBytes(const QByteArray& bytes) {
    const Encoding encoding = encodingOf(bytes);
    if (encoding != Encoding::Utf8)
        return utf16Units(bytes, encoding).toUtf8();
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// Calls f(lineNumber, line) for every line, without its ending; stops when
// f returns false.
template <typename F> void forEachLine(QByteArrayView text, F f) {
    int number = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf('\n', pos);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(pos, end - pos);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!f(++number, line))
            return;
        pos = end + 1;
    }
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

QStringView trimmed(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b].unicode()))
        ++b;
    while (e > b && isBlank(s[e - 1].unicode()))
        --e;
    return s.mid(b, e - b);
}

QByteArrayView trimmed(QByteArrayView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.sliced(b, e - b);
}

// 1..65535 written in decimal digits only, else 0.
uint16_t languageIdValue(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 5)
        return 0;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + unsigned(c - '0');
    }
    return value <= 0xFFFF ? uint16_t(value) : 0;
}

// "key.3" -> "key[3]"; other keys stay as they are.
QString normalisedKey(QStringView key) {
    qsizetype i = key.size();
    while (i > 0 && key[i - 1].isDigit() && key[i - 1].unicode() < 128)
        --i;
    if (i == key.size() || i < 2 || key[i - 1] != u'.')
        return key.toString();
    return key.left(i - 1).toString() + QLatin1Char('[') + key.mid(i).toString() + QLatin1Char(']');
}

bool unescape(QStringView text, QString& out, QString& error) {
    out.clear();
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (i + 1 >= text.size()) {
            error = QStringLiteral("a backslash ends the text (write \\\\ for a backslash)");
            return false;
        }
        switch (text[++i].unicode()) {
        case u'n':
            out += QLatin1Char('\n');
            break;
        case u't':
            out += QLatin1Char('\t');
            break;
        case u'r':
            out += QLatin1Char('\r');
            break;
        case u's':
            out += QLatin1Char(' ');
            break;
        case u'\\':
            out += QLatin1Char('\\');
            break;
        default:
            error = QStringLiteral("unknown escape \\%1 (write \\\\ for a backslash)").arg(text[i]);
            return false;
        }
    }
    return true;
}

TranslationSection* findSection(QHash<QString, TranslationSection>& sections, const QString& name) {
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return &it.value();
    }
    return nullptr;
}

} // namespace

const TranslationSection* LanguageFile::section(const QString& name) const {
    const auto exact = sections.constFind(name);
    if (exact != sections.cend())
        return &exact.value();
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return &it.value();
    }
    return nullptr;
}

namespace {

struct HeaderScan {
    uint16_t id = 0;
    bool decided = false; // false: the header goes on past the text given
};

// The LANGID of a header in UTF-8 `text`. With `whole` false the text is
// only the start of the file, and its last unended line is not judged.
HeaderScan scanHeader(QByteArrayView text, bool whole) {
    HeaderScan scan;
    if (!whole) {
        const qsizetype lastEnd = text.lastIndexOf('\n');
        text = text.first(lastEnd + 1);
    }
    forEachLine(text, [&](int, QByteArrayView raw) {
        const QByteArrayView line = trimmed(raw);
        if (line.startsWith('[')) {
            scan.decided = true; // end of the header
            return false;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && !line.startsWith(';') &&
            trimmed(line.first(eq)).compare(kLangIdKey, Qt::CaseInsensitive) == 0) {
            // The first LANGID counts, as a profile reader takes the first key.
            scan.id = languageIdValue(trimmed(line.sliced(eq + 1)));
            scan.decided = true;
            return false;
        }
        return true;
    });
    if (whole)
        scan.decided = true;
    return scan;
}

struct HeaderRead {
    uint16_t id = 0;
    bool zeroBytes = false; // in a file not marked as UTF-16
};

// Reads a translation file's start, in growing steps, only as far as its
// header goes, and never past the size limit (a header that long is none).
HeaderRead readHeader(const QString& path) {
    HeaderRead read;
    if (!FileIo::isRegularFile(path))
        return read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    QByteArray bytes;
    qint64 step = 4096;
    for (;;) {
        const QByteArray more = file.read(std::min(step, FileIo::MaxTextFileSize - bytes.size()));
        bytes += more;
        const bool whole = more.isEmpty() || file.atEnd();
        const HeaderScan scan = scanHeader(headerBytes(bytes), whole);
        if (scan.decided || bytes.size() >= FileIo::MaxTextFileSize) {
            read.id = scan.decided ? scan.id : 0;
            read.zeroBytes = encodingOf(bytes) == Encoding::Utf8 && bytes.contains('\0');
            return read;
        }
        step *= 2;
    }
}

} // namespace

uint16_t ParseLanguageId(const QByteArray& bytes) {
    return scanHeader(headerBytes(bytes), true).id;
}

Result ParseLanguageFile(const QByteArray& bytes, LanguageFile& out) {
    QString text;
    const Encoding encoding = encodingOf(bytes);
    if (encoding == Encoding::Utf8) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder.decode(headerBytes(bytes));
        if (decoder.hasError())
            return Result::failure(QStringLiteral("the file is not UTF-8 text"));
    } else {
        text = utf16Units(bytes, encoding);
        if (bytes.size() % 2 != 0 || !isWellFormedUtf16(text))
            return Result::failure(QStringLiteral("the file is not UTF-16 text"));
    }

    LanguageFile file;
    file.langId = ParseLanguageId(bytes);
    if (file.langId == 0)
        return Result::failure(
            QStringLiteral("no LANGID=<language identifier> before the first section"));

    TranslationSection* current = nullptr; // null in the header
    bool inConstants = false;
    QString error;
    int errorLine = 0;
    int number = 0;
    for (QStringView raw : QStringView(text).split(u'\n')) {
        ++number;
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        const QStringView line = trimmed(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const QStringView name =
                line.endsWith(u']') ? trimmed(line.mid(1, line.size() - 2)) : QStringView();
            if (name.isEmpty()) {
                error = QStringLiteral("a section line must be [name]");
                errorLine = number;
                break;
            }
            const QString n = name.toString();
            current = findSection(file.sections, n);
            if (!current)
                current = &file.sections[n];
            inConstants = n.compare(QLatin1String(ConstantsSection), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        const QStringView key = eq < 0 ? QStringView() : trimmed(line.left(eq));
        if (key.isEmpty()) {
            error = QStringLiteral("expected key=text, [section] or a ; comment");
            errorLine = number;
            break;
        }
        QString value;
        if (!unescape(trimmed(line.mid(eq + 1)), value, error)) {
            errorLine = number;
            break;
        }
        if (current)
            current->insert(inConstants ? key.toString() : normalisedKey(key), value);
    }
    if (errorLine > 0)
        return Result::failure(QStringLiteral("line %1: %2").arg(errorLine).arg(error));
    out = std::move(file);
    return Result::success();
}

Result ReadLanguageFile(const QString& path, LanguageFile& out) {
    const QFileInfo info(path);
    const Result tooLarge = Result::failure(QStringLiteral("the file is larger than %1 MB")
                                                .arg(FileIo::MaxTextFileSize / (1024 * 1024)));
    QByteArray bytes;
    Result r =
        info.size() > FileIo::MaxTextFileSize
            ? tooLarge
            : FileIo::readAtMost(path, FileIo::MaxTextFileSize + 1, bytes, ConstText("NotAFile"));
    if (r && bytes.size() > FileIo::MaxTextFileSize)
        r = tooLarge; // grew since
    if (r)
        r = ParseLanguageFile(bytes, out);
    if (!r) {
        r.error = QStringLiteral("Cannot load the language file %1: %2")
                      .arg(QDir::toNativeSeparators(path), r.error);
    }
    return r;
}

QString EscapeLanguageText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u' ' && (i == 0 || i == text.size() - 1))
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

namespace {

// Numbers within keys by their value: "Label2" before "Label10", the items
// of a list in their order. Equal so far, the plain text decides.
bool keyOrder(const QString& a, const QString& b) {
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei]))
                ++ei;
            while (ej < b.size() && isDigit(b[ej]))
                ++ej;
            // Digits of any length: without leading zeros, the longer is larger.
            qsizetype si = i, sj = j;
            while (si + 1 < ei && a[si] == u'0')
                ++si;
            while (sj + 1 < ej && b[sj] == u'0')
                ++sj;
            if (ei - si != ej - sj)
                return ei - si < ej - sj;
            const int c =
                QStringView(a).sliced(si, ei - si).compare(QStringView(b).sliced(sj, ej - sj));
            if (c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    if ((i < a.size()) != (j < b.size()))
        return j < b.size();
    return a < b;
}

} // namespace

QByteArray SerializeLanguageFile(const LanguageFile& file) {
    QString text = QStringLiteral("LANGID=%1\n").arg(file.langId);
    QStringList names = file.sections.keys();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const bool ca = a.compare(QLatin1String(ConstantsSection), Qt::CaseInsensitive) == 0;
        const bool cb = b.compare(QLatin1String(ConstantsSection), Qt::CaseInsensitive) == 0;
        return ca != cb ? ca : a < b;
    });
    for (const QString& name : names) {
        const TranslationSection& s = file.sections.value(name);
        text += QStringLiteral("\n[%1]\n").arg(name);
        QStringList keys = s.keys();
        std::sort(keys.begin(), keys.end(), keyOrder);
        for (const QString& key : keys)
            text += key + QLatin1Char('=') + EscapeLanguageText(s.value(key)) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

bool LanguageFileOrder(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].toUpper().unicode();
        const char16_t y = b[i].toUpper().unicode();
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b; // names equal but for case (not on Windows): still one order
}

std::vector<LanguageEntry> ScanLanguageFiles(const QString& folder) {
    return ScanLanguageFiles(QStringList{folder});
}

std::vector<LanguageEntry> ScanLanguageFiles(const QStringList& folders) {
    std::vector<LanguageEntry> list{{DefaultLanguageId, QString()}};
    // (name, path) of every file, in folder order before sorting.
    std::vector<std::pair<QString, QString>> files;
    for (const QString& folder : folders) {
        // Name filters match without regard to case, as on Windows.
        const QDir dir(folder, QStringLiteral("*.lng"), QDir::NoSort,
                       QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : dir.entryList())
            files.emplace_back(name, dir.filePath(name));
    }
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return LanguageFileOrder(a.first, b.first);
    });
    for (const auto& [name, path] : files) {
        // Pipes and devices are skipped: reading them could block the start
        // or never end.
        const HeaderRead header = readHeader(path);
        const uint16_t id = header.id;
        if (id == 0 && header.zeroBytes) {
            // Most likely saved as UTF-16 without the mark; say so, or the
            // translator has no clue why the language is missing.
            qWarning().noquote() << QStringLiteral("%1: not offered: zero bytes in a file without "
                                                   "a UTF-16 byte-order mark (save it as UTF-8)")
                                        .arg(QDir::toNativeSeparators(path));
        }
        if (id == 0 || id == DefaultLanguageId)
            continue;
        auto same = std::find_if(list.begin(), list.end(),
                                 [id](const LanguageEntry& e) { return e.langId == id; });
        if (same != list.end())
            same->path = path;
        else
            list.push_back({id, path});
    }
    return list;
}

namespace {

struct LocaleOf {
    uint16_t lcid;
    QLocale::Language language;
    QLocale::Script script;
};

// Windows language identifiers of the common languages and their regional
// variants. Regional variants show the plain language name, as Windows does.
constexpr LocaleOf kLocales[] = {
    {1025, QLocale::Arabic, QLocale::AnyScript},
    {1026, QLocale::Bulgarian, QLocale::AnyScript},
    {1027, QLocale::Catalan, QLocale::AnyScript},
    {1028, QLocale::Chinese, QLocale::TraditionalChineseScript},
    {1029, QLocale::Czech, QLocale::AnyScript},
    {1030, QLocale::Danish, QLocale::AnyScript},
    {1031, QLocale::German, QLocale::AnyScript},
    {1032, QLocale::Greek, QLocale::AnyScript},
    {1033, QLocale::English, QLocale::AnyScript},
    {1034, QLocale::Spanish, QLocale::AnyScript},
    {1035, QLocale::Finnish, QLocale::AnyScript},
    {1036, QLocale::French, QLocale::AnyScript},
    {1037, QLocale::Hebrew, QLocale::AnyScript},
    {1038, QLocale::Hungarian, QLocale::AnyScript},
    {1039, QLocale::Icelandic, QLocale::AnyScript},
    {1040, QLocale::Italian, QLocale::AnyScript},
    {1041, QLocale::Japanese, QLocale::AnyScript},
    {1042, QLocale::Korean, QLocale::AnyScript},
    {1043, QLocale::Dutch, QLocale::AnyScript},
    {1044, QLocale::NorwegianBokmal, QLocale::AnyScript},
    {1045, QLocale::Polish, QLocale::AnyScript},
    {1046, QLocale::Portuguese, QLocale::AnyScript},
    {1048, QLocale::Romanian, QLocale::AnyScript},
    {1049, QLocale::Russian, QLocale::AnyScript},
    {1050, QLocale::Croatian, QLocale::AnyScript},
    {1051, QLocale::Slovak, QLocale::AnyScript},
    {1052, QLocale::Albanian, QLocale::AnyScript},
    {1053, QLocale::Swedish, QLocale::AnyScript},
    {1054, QLocale::Thai, QLocale::AnyScript},
    {1055, QLocale::Turkish, QLocale::AnyScript},
    {1056, QLocale::Urdu, QLocale::AnyScript},
    {1057, QLocale::Indonesian, QLocale::AnyScript},
    {1058, QLocale::Ukrainian, QLocale::AnyScript},
    {1059, QLocale::Belarusian, QLocale::AnyScript},
    {1060, QLocale::Slovenian, QLocale::AnyScript},
    {1061, QLocale::Estonian, QLocale::AnyScript},
    {1062, QLocale::Latvian, QLocale::AnyScript},
    {1063, QLocale::Lithuanian, QLocale::AnyScript},
    {1065, QLocale::Persian, QLocale::AnyScript},
    {1066, QLocale::Vietnamese, QLocale::AnyScript},
    {1067, QLocale::Armenian, QLocale::AnyScript},
    {1068, QLocale::Azerbaijani, QLocale::LatinScript},
    {1069, QLocale::Basque, QLocale::AnyScript},
    {1071, QLocale::Macedonian, QLocale::AnyScript},
    {1079, QLocale::Georgian, QLocale::AnyScript},
    {1081, QLocale::Hindi, QLocale::AnyScript},
    {1086, QLocale::Malay, QLocale::AnyScript},
    {1087, QLocale::Kazakh, QLocale::AnyScript},
    {1089, QLocale::Swahili, QLocale::AnyScript},
    {1110, QLocale::Galician, QLocale::AnyScript},
    {2052, QLocale::Chinese, QLocale::SimplifiedChineseScript},
    {2055, QLocale::German, QLocale::AnyScript},
    {2057, QLocale::English, QLocale::AnyScript},
    {2058, QLocale::Spanish, QLocale::AnyScript},
    {2060, QLocale::French, QLocale::AnyScript},
    {2064, QLocale::Italian, QLocale::AnyScript},
    {2067, QLocale::Dutch, QLocale::AnyScript},
    {2068, QLocale::NorwegianNynorsk, QLocale::AnyScript},
    {2070, QLocale::Portuguese, QLocale::AnyScript},
    {2074, QLocale::Serbian, QLocale::LatinScript},
    {3079, QLocale::German, QLocale::AnyScript},
    {3081, QLocale::English, QLocale::AnyScript},
    {3082, QLocale::Spanish, QLocale::AnyScript},
    {3084, QLocale::French, QLocale::AnyScript},
    {3098, QLocale::Serbian, QLocale::CyrillicScript},
    {4105, QLocale::English, QLocale::AnyScript},
    {4108, QLocale::French, QLocale::AnyScript},
    {5146, QLocale::Bosnian, QLocale::LatinScript},
    {9242, QLocale::Serbian, QLocale::LatinScript},
    {10266, QLocale::Serbian, QLocale::CyrillicScript},
};

} // namespace

QString LanguageDisplayName(uint16_t langId) {
    const auto it = std::find_if(std::begin(kLocales), std::end(kLocales),
                                 [langId](const LocaleOf& l) { return l.lcid == langId; });
    if (it == std::end(kLocales))
        return QString::number(langId);
    // The locale data names a few languages after their main region
    // ("American English", "español de España"); Windows gives the language.
    if (it->language == QLocale::English)
        return QStringLiteral("English");
    if (it->language == QLocale::Spanish)
        return QStringLiteral(u"español");
    const QString name =
        QLocale(it->language, it->script, QLocale::AnyTerritory).nativeLanguageName();
    return name.isEmpty() ? QString::number(langId) : name;
}

QLocale LanguageLocale(uint16_t langId) {
    const auto it = std::find_if(std::begin(kLocales), std::end(kLocales),
                                 [langId](const LocaleOf& l) { return l.lcid == langId; });
    if (it == std::end(kLocales))
        return QLocale::c();
    return QLocale(it->language, it->script, QLocale::AnyTerritory);
}
