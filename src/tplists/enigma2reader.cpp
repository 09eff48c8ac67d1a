#include "tplists/enigma2reader.h"

#include "tplists/listreading.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace TpLists::Reading {

namespace {

bool isXmlControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
}

// Counts lines as QXmlStreamReader does (LF, CRLF and CR alone end one).
int lineAt(const QByteArray& bytes, qsizetype pos) {
    int line = 1;
    for (qsizetype i = 0; i < pos && i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// One linear pass before QXmlStreamReader sees the bytes: it takes time
// quadratic in an element's attributes and memory growing with the depth,
// so both are bounded here. Control bytes in an attribute value, which XML
// forbids and which would refuse the whole file, become one U+FFFD each
// value, so that only that element is unreadable. fixed gets the bytes
// with those replaced, and stays empty when none were.
Result prescanXml(const QByteArray& bytes, const QString& fileName, QByteArray& fixed) {
    const char* const d = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype copied = 0;
    auto startsWith = [&](qsizetype i, const char* text) {
        const qsizetype len = qsizetype(std::strlen(text));
        return n - i >= len && std::memcmp(d + i, text, size_t(len)) == 0;
    };
    // Past the end of the first text at or after i, n when there is none.
    auto after = [&](qsizetype i, QByteArrayView text) {
        const qsizetype at = QByteArrayView(d + i, n - i).indexOf(text);
        return at < 0 ? n : i + at + text.size();
    };
    int depth = 0;
    qsizetype i = 0;
    while (i < n) {
        const void* const lt = std::memchr(d + i, '<', size_t(n - i));
        if (!lt)
            break;
        i = static_cast<const char*>(lt) - d;
        if (startsWith(i, "<!--")) {
            i = after(i + 4, "-->");
        } else if (startsWith(i, "<![CDATA[")) {
            i = after(i + 9, "]]>");
        } else if (startsWith(i, "<?")) {
            i = after(i + 2, "?>");
        } else if (startsWith(i, "<!")) {
            // DOCTYPE: quoted literals, and an internal subset in brackets
            // with its own declarations, comments and instructions.
            int brackets = 0;
            char quote = 0;
            qsizetype j = i + 2;
            for (; j < n; ++j) {
                const char c = d[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[') {
                    ++brackets;
                } else if (c == ']') {
                    --brackets;
                } else if (startsWith(j, "<!--")) {
                    j = after(j + 4, "-->") - 1;
                } else if (startsWith(j, "<?")) {
                    j = after(j + 2, "?>") - 1;
                } else if (c == '>' && brackets <= 0) {
                    break;
                }
            }
            i = j + 1;
        } else if (startsWith(i, "</")) {
            depth = std::max(0, depth - 1);
            i = after(i + 2, ">");
        } else {
            int attributes = 0;
            char quote = 0;
            bool marked = false; // this value already holds its U+FFFD
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                const char c = d[j];
                if (quote) {
                    if (c == quote) {
                        quote = 0;
                    } else if (isXmlControl(c)) {
                        fixed.append(d + copied, j - copied);
                        if (!marked)
                            fixed.append("&#xFFFD;");
                        marked = true;
                        copied = j + 1;
                    }
                } else if (c == '"' || c == '\'') {
                    quote = c;
                    marked = false;
                } else if (c == '=') {
                    if (++attributes > MaxXmlAttributes)
                        return lineError(fileName, lineAt(bytes, i),
                                         QStringLiteral("an element with more than %1 attributes")
                                             .arg(MaxXmlAttributes));
                } else if (c == '>') {
                    break;
                }
            }
            if (j < n && d[j - 1] != '/' && ++depth > MaxXmlDepth)
                return lineError(fileName, lineAt(bytes, i),
                                 QStringLiteral("elements nested deeper than %1").arg(MaxXmlDepth));
            i = j + 1;
        }
    }
    if (copied > 0)
        fixed.append(d + copied, n - copied);
    return Result::success();
}

} // namespace

Result parseEnigma2(const QByteArray& bytes, bool wasUtf16, const QString& fileName,
                    TpListFile& file, Progress& progress) {
    QByteArray fixed;
    if (const Result r = prescanXml(bytes, fileName, fixed); !r)
        return r;
    const QByteArray& text = fixed.isEmpty() ? bytes : fixed;
    // Text that was UTF-16 is handed over as a string, so that its
    // declaration's encoding="UTF-16" is not applied to the UTF-8 bytes.
    QXmlStreamReader xml;
    if (wasUtf16)
        xml.addData(QString::fromUtf8(text));
    else
        xml.addData(text);
    const qsizetype total = text.size();
    int depth = 0;
    int satDepth = -1;
    bool element = false;
    std::vector<TpSatellite>& sats = file.satellites;
    TpSatellite* sat = nullptr;
    std::unique_ptr<Collector> current;
    auto attribute = [&](const char* name, double& value, QString& bad) {
        const QStringView v = xml.attributes().value(QLatin1String(name));
        if (parseNumber(v.toLatin1(), value))
            return true;
        if (bad.isEmpty())
            bad = QStringLiteral("bad %1 '%2'").arg(QLatin1String(name), shown(v));
        return false;
    };
    while (!xml.atEnd()) {
        if (!progress.goOn(qsizetype(xml.characterOffset())))
            return fileError(fileName, Cancelled);
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            element = true;
            ++depth;
            const QStringView name = xml.name();
            const int line = int(xml.lineNumber());
            if (name == QLatin1String("sat") && satDepth < 0) {
                satDepth = depth;
                if (int(sats.size()) >= MaxListSatellites) {
                    skip(file.notes, file.skipped, line, [] {
                        return QStringLiteral("satellite skipped, a list holds at most %1")
                            .arg(MaxListSatellites);
                    });
                    continue;
                }
                sats.emplace_back();
                sat = &sats.back();
                current = std::make_unique<Collector>(*sat);
                const QStringView satName = xml.attributes().value(QLatin1String("name"));
                if (!readName(satName.toString(), sat->name))
                    skip(sat->notes, sat->skipped, line,
                         [&] { return QStringLiteral("bad name '%1'").arg(shown(satName)); });
                const QStringView position = xml.attributes().value(QLatin1String("position"));
                if (!position.isEmpty()) {
                    bool ok = false;
                    const int p = position.toInt(&ok);
                    if (!ok || p < -1800 || p > 3600) {
                        skip(sat->notes, sat->skipped, line, [&] {
                            return QStringLiteral("bad position '%1'").arg(shown(position));
                        });
                    } else {
                        sat->hasOrbit = true;
                        sat->orbit = OrbitWord(p > 1800 ? p - 3600 : p);
                    }
                }
            } else if (name == QLatin1String("transponder") && current && depth == satDepth + 1) {
                double khz = 0, sps = 0, pol = 0;
                QString bad;
                const bool read = attribute("frequency", khz, bad) &&
                                  attribute("symbol_rate", sps, bad) &&
                                  attribute("polarization", pol, bad);
                if (read && (pol != std::floor(pol) || pol > 3))
                    bad = QStringLiteral("bad polarization '%1'").arg(pol);
                if (!bad.isEmpty()) {
                    skip(sat->notes, sat->skipped, line, [&] { return bad; });
                    continue;
                }
                // 0 H, 1 V, 2 L, 3 R
                static const uint8_t codes[4] = {1, 0, 2, 3};
                const bool dvbS2 = xml.attributes().value(QLatin1String("system")) == u'1';
                current->addKHz(khz, sps, codes[int(pol)], dvbS2, line);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == satDepth) {
                satDepth = -1;
                if (current)
                    current->finish();
                current.reset();
                sat = nullptr;
            }
            --depth;
        }
    }
    progress.check(total);
    if (xml.hasError()) {
        // Only a declaration and comments: no list, rather than broken XML.
        if (!element && xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            return Result::success();
        return lineError(fileName, int(xml.lineNumber()), escaped(xml.errorString()));
    }
    return Result::success();
}

} // namespace TpLists::Reading
