#include "platform/profilefile.h"

#include "platform/filedevice.h"
#include "platform/fileio.h"
#include "platform/filenames.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace {

const char FormSection[] = "FORM";

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The Windows profile functions drop one pair of matching quotes around a
// value; do the same so hand-edited files read alike.
QString unquoted(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

ProfileText ProfileText::parse(const QByteArray& contents) {
    ProfileText result;
    QByteArrayView body(contents);
    if (body.startsWith("\xFF\xFE"))
        result.m_encoding = Encoding::Utf16LE;
    else if (body.startsWith("\xFE\xFF"))
        result.m_encoding = Encoding::Utf16BE;
    const qsizetype unit = result.m_encoding == Encoding::Bytes ? 1 : 2;
    if (body.size() % unit != 0) {
        result.m_oddByte = contents.right(1);
        body.chop(1);
    }
    // The position of the code unit c at or after `from`, or -1.
    const bool bigEndian = result.m_encoding == Encoding::Utf16BE;
    auto find = [&](char c, qsizetype from) -> qsizetype {
        if (unit == 1)
            return body.indexOf(c, from);
        for (qsizetype i = from; i + 1 < body.size(); i += 2) {
            const char lo = bigEndian ? body[i + 1] : body[i];
            const char hi = bigEndian ? body[i] : body[i + 1];
            if (lo == c && hi == 0)
                return i;
        }
        return -1;
    };
    const QByteArray cr = result.encode(QStringLiteral("\r"));

    qsizetype start = 0;
    while (start < body.size()) {
        qsizetype end = find('\n', start);
        QByteArray eol;
        qsizetype textEnd;
        if (end < 0) {
            textEnd = body.size();
            end = body.size();
        } else {
            textEnd = end;
            if (textEnd - start >= unit && body.sliced(textEnd - unit, unit) == cr)
                textEnd -= unit;
            end += unit;
            eol = body.sliced(textEnd, end - textEnd).toByteArray();
        }
        if (result.m_eol.isEmpty())
            result.m_eol = eol;
        result.m_lines.append(result.parseLine(body.sliced(start, textEnd - start).toByteArray(),
                                               eol, result.m_lines.isEmpty()));
        start = end;
    }
    if (result.m_eol.isEmpty()) {
#ifdef Q_OS_WIN
        result.m_eol = result.encode(QStringLiteral("\r\n"));
#else
        result.m_eol = result.encode(QStringLiteral("\n"));
#endif
    }
    return result;
}

QString ProfileText::decode(const QByteArray& text) const {
    // Bytes that are not UTF-8 (a recent file's name) come back unchanged.
    if (m_encoding == Encoding::Bytes)
        return FileNames::decodeUtf8(text);
    // Unit by unit, so that even a broken pair reads the same every time.
    QString out(text.size() / 2, Qt::Uninitialized);
    const auto* b = reinterpret_cast<const uchar*>(text.constData());
    const bool bigEndian = m_encoding == Encoding::Utf16BE;
    for (qsizetype i = 0; i < out.size(); ++i, b += 2)
        out[i] = QChar(bigEndian ? char16_t(b[0] << 8 | b[1]) : char16_t(b[1] << 8 | b[0]));
    return out;
}

QByteArray ProfileText::encode(const QString& text) const {
    if (m_encoding == Encoding::Bytes)
        return FileNames::encodeUtf8(text);
    QByteArray out;
    out.reserve(text.size() * 2);
    const bool bigEndian = m_encoding == Encoding::Utf16BE;
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return out;
}

ProfileText::Line ProfileText::parseLine(QByteArray text, QByteArray eol, bool first) const {
    Line line;
    QString decoded = decode(text);
    if (first && decoded.startsWith(QChar(0xFEFF)))
        decoded.remove(0, 1);
    line.text = std::move(text);
    line.eol = std::move(eol);

    const QString trimmed = decoded.trimmed();
    if (trimmed.startsWith(u'[')) {
        // An unclosed header still names a section, as on Windows.
        const qsizetype close = trimmed.indexOf(u']');
        line.kind = Line::Section;
        line.name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
    } else if (!trimmed.startsWith(u';')) {
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals >= 0) {
            line.kind = Line::Key;
            line.name = trimmed.left(equals).trimmed();
            line.value = unquoted(trimmed.mid(equals + 1).trimmed());
        }
    }
    return line;
}

std::pair<int, int> ProfileText::sectionRange(const QString& section) const {
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != Line::Section || !sameName(m_lines[i].name, section))
            continue;
        int end = i + 1;
        while (end < m_lines.size() && m_lines[end].kind != Line::Section)
            ++end;
        return {i, end};
    }
    return {-1, -1};
}

std::optional<QString> ProfileText::value(const QString& section, const QString& key) const {
    const auto [first, end] = sectionRange(section);
    for (int i = first + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Key && sameName(m_lines[i].name, key))
            return m_lines[i].value;
    }
    return std::nullopt;
}

int ProfileText::integer(const QString& section, const QString& key, int defaultValue) const {
    const std::optional<QString> text = value(section, key);
    return text ? ParseProfileInteger(*text, defaultValue) : defaultValue;
}

void ProfileText::setValue(const QString& section, const QString& key, const QString& value) {
    QString flat = value;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    Line keyLine = parseLine(encode(key + u'=' + flat), m_eol, false);

    // The line before an insertion point may be an unended last line.
    auto insertAt = [this](int index, Line line) {
        if (index > 0 && m_lines[index - 1].eol.isEmpty())
            m_lines[index - 1].eol = m_eol;
        m_lines.insert(index, std::move(line));
    };

    const auto [first, end] = sectionRange(section);
    if (first < 0) {
        insertAt(m_lines.size(), parseLine(encode(u'[' + section + u']'), m_eol, false));
        insertAt(m_lines.size(), std::move(keyLine));
        return;
    }
    int lastKey = first;
    for (int i = first + 1; i < end; ++i) {
        if (m_lines[i].kind != Line::Key)
            continue;
        if (sameName(m_lines[i].name, key)) {
            keyLine.eol = m_lines[i].eol;
            m_lines[i] = std::move(keyLine);
            return;
        }
        lastKey = i;
    }
    // New keys go after the section's last key, ahead of blank lines or
    // comments that lead into the next section.
    insertAt(lastKey + 1, std::move(keyLine));
}

QByteArray ProfileText::toBytes() const {
    QByteArray bytes;
    for (const Line& line : m_lines)
        bytes += line.text + line.eol;
    return bytes + m_oddByte;
}

int ParseProfileInteger(const QString& text, int defaultValue) {
    const QString t = text.trimmed();
    qsizetype digits = 0;
    if (t.startsWith(u"0x", Qt::CaseInsensitive))
        digits = 2;
    else if (t.startsWith(u'$'))
        digits = 1;

    if (digits > 0) {
        // Up to 32 bits, taken as a two's complement int: "0xFFFFFFFF" is -1,
        // as GetPrivateProfileInt gives it.
        if (digits == t.size())
            return defaultValue;
        quint64 value = 0;
        for (qsizetype i = digits; i < t.size(); ++i) {
            const int d = hexDigit(t[i]);
            if (d < 0)
                return defaultValue;
            value = value * 16 + d;
            if (value > std::numeric_limits<quint32>::max())
                return defaultValue;
        }
        return static_cast<int>(static_cast<quint32>(value));
    }

    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+'))
        i = 1;
    if (i == t.size())
        return defaultValue;
    // Accumulate as a negative number so INT_MIN fits.
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < u'0' || c > u'9')
            return defaultValue;
        value = value * 10 - (c.unicode() - '0');
        if (value < std::numeric_limits<int>::min())
            return defaultValue;
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max())
            return defaultValue;
    }
    return static_cast<int>(value);
}

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

std::optional<ProfileText> ProfileFile::load() const {
    const QFileInfo info(m_path);
    if (!info.exists())
        return ProfileText::parse({});
    // A pipe or device could block or never end; a huge file is nothing
    // this program wrote. Neither is read, and neither is replaced.
    if (!FileIo::isRegularFile(m_path) || info.size() > FileIo::MaxTextFileSize)
        return std::nullopt;
    InputFile file(m_path);
    if (!file.open())
        return std::nullopt;
    const QByteArray bytes = file.read(FileIo::MaxTextFileSize + 1);
    if (file.failed() || bytes.size() > FileIo::MaxTextFileSize)
        return std::nullopt;
    return ProfileText::parse(bytes);
}

ProfileText ProfileFile::contents() const {
    return load().value_or(ProfileText::parse({}));
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    return contents().value(section, key).value_or(defaultValue);
}

int ProfileFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    return contents().integer(section, key, defaultValue);
}

Result ProfileFile::unableToWrite() const {
    return Result::failure(
        QString::fromLatin1(UnableToWriteText).replace("%s", QDir::toNativeSeparators(m_path)));
}

Result ProfileFile::store(const ProfileText& text) {
    OutputFile file(m_path, OutputFile::Mode::Replace);
    const QByteArray bytes = text.toBytes();
    if (file.open() && file.write(bytes) && file.commit())
        return Result::success();
    return unableToWrite();
}

Result ProfileFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeIntegers(section, {{key, value}});
}

Result ProfileFile::writeIntegers(const QString& section,
                                  const QList<std::pair<QString, int>>& values) {
    return update([&](ProfileText& text) {
        for (const auto& [key, value] : values)
            text.setValue(section, key, QString::number(value));
    });
}

Result ProfileFile::update(const std::function<void(ProfileText&)>& change) {
    // A file that exists but cannot be read must not be replaced by one
    // holding only the changed keys.
    std::optional<ProfileText> text = load();
    if (!text)
        return unableToWrite();
    change(*text);
    return store(*text);
}

FormSettings ReadFormSettings(const QString& iniPath) {
    return ReadFormSettings(ProfileFile(iniPath).contents());
}

FormSettings ReadFormSettings(const ProfileText& text) {
    const FormSettings defaults;
    FormSettings settings;
    settings.left = text.integer(FormSection, "LEFT", defaults.left);
    settings.top = text.integer(FormSection, "TOP", defaults.top);
    settings.width = text.integer(FormSection, "WIDTH", defaults.width);
    settings.height = text.integer(FormSection, "HEIGHT", defaults.height);
    settings.lang = text.integer(FormSection, "LANG", defaults.lang);
    return settings;
}

Result WriteFormSettings(const QString& iniPath, const FormSettings& settings) {
    return ProfileFile(iniPath).update(
        [&](ProfileText& text) { WriteFormSettings(text, settings); });
}

void WriteFormSettings(ProfileText& text, const FormSettings& settings) {
    const std::pair<const char*, int> keys[] = {{"LEFT", settings.left},
                                                {"TOP", settings.top},
                                                {"WIDTH", settings.width},
                                                {"HEIGHT", settings.height},
                                                {"LANG", settings.lang}};
    for (const auto& [key, value] : keys)
        text.setValue(QLatin1String(FormSection), QLatin1String(key), QString::number(value));
}
