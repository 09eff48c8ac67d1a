#include "platform/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace {

constexpr char16_t FirstKept = 0xDC80;
constexpr char16_t LastKept = 0xDCFF;

// A unit of that range after a high surrogate is half of a character.
bool isKept(const QString& text, qsizetype i) {
    const char16_t unit = text.at(i).unicode();
    return unit >= FirstKept && unit <= LastKept && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

// The length of the UTF-8 character at p, 0 when none starts there.
int characterLength(const uchar* p, qsizetype left) {
    const uchar lead = p[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        if (lead == 0xED)
            high = 0x9F; // a surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong
        if (lead == 0xF4)
            high = 0x8F; // past U+10FFFF
    } else {
        return 0;
    }
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

} // namespace

QString FileNames::decodeUtf8(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        return text;
    text.clear();
    text.reserve(bytes.size());
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    qsizetype runStart = 0;
    qsizetype i = 0;
    const auto flush = [&] {
        text += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
    };
    while (i < bytes.size()) {
        const int length = characterLength(p + i, bytes.size() - i);
        if (length > 0) {
            i += length;
            continue;
        }
        flush();
        text += QChar(char16_t(0xDC00 + p[i]));
        runStart = ++i;
    }
    flush();
    return text;
}

QByteArray FileNames::encodeUtf8(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isKept(text, i))
            continue;
        bytes += QStringView(text).mid(runStart, i - runStart).toUtf8();
        bytes += char(text.at(i).unicode() - 0xDC00);
        runStart = i + 1;
    }
    bytes += QStringView(text).mid(runStart).toUtf8();
    return bytes;
}

QString FileNames::fromLocal(const QByteArray& localName) {
#ifdef Q_OS_UNIX
    // Qt takes the names of a Unix system as UTF-8.
    return decodeUtf8(localName);
#else
    return QFile::decodeName(localName);
#endif
}

QByteArray FileNames::toLocal(const QString& fileName) {
    if (!holdsRawBytes(fileName))
        return QFile::encodeName(fileName);
    return encodeUtf8(fileName);
}

bool FileNames::holdsRawBytes(const QString& fileName) {
#ifdef Q_OS_UNIX
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        if (isKept(fileName, i))
            return true;
    }
#else
    Q_UNUSED(fileName);
#endif
    return false;
}

QString FileNames::shown(const QString& fileName) {
    if (!holdsRawBytes(fileName))
        return fileName;
    QString text = fileName;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isKept(fileName, i))
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QString FileNames::absolutePath(const QString& fileName) {
    if (!holdsRawBytes(fileName))
        return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    return QDir::cleanPath(QDir::isAbsolutePath(fileName)
                               ? fileName
                               : QDir::currentPath() + QLatin1Char('/') + fileName);
}

QString FileNames::fromShown(const QString& fileName) {
#ifdef Q_OS_UNIX
    if (!fileName.contains(QChar::ReplacementCharacter) || QFileInfo::exists(fileName))
        return fileName;
    const QFileInfo info(fileName);
    // The folder may be such a name too.
    const QString folder = fromShown(info.absolutePath());
    const QByteArray localFolder = toLocal(folder);
    DIR* dir = ::opendir(localFolder.constData());
    if (!dir)
        return fileName;
    QString found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = fromLocal(QByteArray(entry->d_name));
        if (holdsRawBytes(name) && shown(name) == info.fileName()) {
            found = name;
            ++matches;
        }
    }
    ::closedir(dir);
    // Two names shown alike: neither is guessed.
    if (matches != 1)
        return fileName;
    return QDir(folder).filePath(found);
#else
    return fileName;
#endif
}
