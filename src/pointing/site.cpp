#include "pointing/site.h"

#include "platform/profilefile.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

const char SiteSection[] = "SITE";

struct AxisWords {
    const char* what;    // "latitude"
    char positive;       // 'N'
    char negative;       // 'S'
    double limit;        // 90
    const char* example; // "52.5 N or 52°30'0\"N"
};

const AxisWords LatitudeWords{"latitude", 'N', 'S', MaxLatitude, "52.5 N, -33.9 or 52°30'0\"N"};
const AxisWords LongitudeWords{"longitude", 'E', 'W', MaxLongitude, "13.4 E, -3.7 or 151°12'E"};
const AxisWords DeclinationWords{"declination", 'E', 'W', MaxDeclination, "3.5 E, -2 or 2°30'W"};

bool isDegreeSign(QChar c) {
    return c == u'°' || c == u'º';
}

bool isMinuteSign(QChar c) {
    return c == u'\'' || c == u'′' || c == u'’';
}

bool isSecondSign(QChar c) {
    return c == u'"' || c == u'″' || c == u'”';
}

// "52.5" or "52": digits with at most one point, nothing else.
bool readNumber(const QString& text, double& value) {
    if (text.isEmpty() || text == QLatin1String("."))
        return false;
    int points = 0;
    for (QChar c : text) {
        if (c == u'.')
            ++points;
        else if (c < u'0' || c > u'9')
            return false;
    }
    if (points > 1)
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

QString limitText(const AxisWords& w) {
    return QStringLiteral("%1° %2 to %1° %3")
        .arg(w.limit)
        .arg(QChar::fromLatin1(w.negative), QChar::fromLatin1(w.positive));
}

Result parseAngle(const QString& typed, const AxisWords& w, double& degrees) {
    const QString what = QLatin1String(w.what);
    QString text = typed.trimmed();
    if (text.isEmpty())
        return Result::failure(QStringLiteral("The %1 is missing; give it as %2.")
                                   .arg(what, QString::fromUtf8(w.example)));
    const QString malformed = QStringLiteral("The %1 '%2' is not an angle such as %3.")
                                  .arg(what, text, QString::fromUtf8(w.example));

    // No angle is written in more; a pasted page is not split up.
    if (text.size() > 40)
        return Result::failure(malformed);

    // Sign, or hemisphere letter at either end.
    int sign = 0;
    char letter = 0;
    auto takeLetter = [&](QChar c) {
        const QChar upper = c.toUpper();
        for (char l : {'N', 'S', 'E', 'W'}) {
            if (upper == QChar::fromLatin1(l))
                return l;
        }
        return char(0);
    };
    if (const char l = takeLetter(text.back())) {
        letter = l;
        text.chop(1);
    } else if (const char first = takeLetter(text.front())) {
        letter = first;
        text.remove(0, 1);
    }
    text = text.trimmed();
    // U+2212 is the minus sign that word processors put in.
    if (!text.isEmpty() &&
        (text.front() == u'-' || text.front() == u'\u2212' || text.front() == u'+')) {
        sign = text.front() == u'+' ? 1 : -1;
        text = text.mid(1).trimmed();
    }
    if (letter && letter != w.positive && letter != w.negative)
        return Result::failure(
            QStringLiteral("The letter %1 does not belong to a %2; use %3 "
                           "or %4.")
                .arg(QChar::fromLatin1(letter))
                .arg(what, QChar::fromLatin1(w.positive), QChar::fromLatin1(w.negative)));
    if (letter && sign)
        return Result::failure(QStringLiteral("The %1 '%2' has both a sign and the letter %3; "
                                              "give one of them.")
                                   .arg(what, typed.trimmed(), QChar::fromLatin1(letter)));

    // Up to three numbers, parted by blanks or by °, ' and ".
    QStringList parts;
    QString current;
    int marks = 0; // the last unit sign seen: 1 degrees, 2 minutes, 3 seconds
    auto endPart = [&]() {
        if (!current.isEmpty())
            parts << current;
        current.clear();
    };
    for (QChar c : text) {
        int mark = 0;
        if (isDegreeSign(c))
            mark = 1;
        else if (isMinuteSign(c))
            mark = 2;
        else if (isSecondSign(c))
            mark = 3;
        if (mark) {
            // Each sign follows its own number, in order.
            if (current.isEmpty() || mark != int(parts.size()) + 1 || mark <= marks)
                return Result::failure(malformed);
            marks = mark;
            endPart();
        } else if (c.isSpace()) {
            endPart();
        } else {
            current += c;
        }
    }
    endPart();
    if (parts.isEmpty() || parts.size() > 3)
        return Result::failure(malformed);
    double values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        if (!readNumber(parts[i], values[i]))
            return Result::failure(malformed);
        // Only the last number may have a fraction.
        if (i + 1 < parts.size() && parts[i].contains(u'.'))
            return Result::failure(malformed);
    }
    if (values[1] >= 60)
        return Result::failure(QStringLiteral("The minutes of the %1 '%2' must be below 60.")
                                   .arg(what, typed.trimmed()));
    if (values[2] >= 60)
        return Result::failure(QStringLiteral("The seconds of the %1 '%2' must be below 60.")
                                   .arg(what, typed.trimmed()));
    double value = values[0] + values[1] / 60 + values[2] / 3600;
    if (sign < 0 || letter == w.negative)
        value = -value;
    if (!std::isfinite(value) || std::abs(value) > w.limit)
        return Result::failure(QStringLiteral("The %1 '%2' is out of range: it lies from %3.")
                                   .arg(what, typed.trimmed(), limitText(w)));
    degrees = value;
    return Result::success();
}

QString hemisphere(double degrees, Axis axis) {
    if (axis == Axis::Latitude)
        return degrees < 0 ? QStringLiteral("S") : QStringLiteral("N");
    return degrees < 0 ? QStringLiteral("W") : QStringLiteral("E");
}

QString numberText(double v) {
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

} // namespace

bool Site::operator==(const Site& other) const {
    return name == other.name && latitude == other.latitude && longitude == other.longitude &&
           height == other.height && declination == other.declination;
}

Result ParseLatitude(const QString& text, double& degrees) {
    return parseAngle(text, LatitudeWords, degrees);
}

Result ParseLongitude(const QString& text, double& degrees) {
    return parseAngle(text, LongitudeWords, degrees);
}

Result ParseDeclination(const QString& text, double& degrees) {
    return parseAngle(text, DeclinationWords, degrees);
}

Result ParseHeight(const QString& typed, std::optional<double>& metres) {
    QString text = typed.trimmed();
    if (text.isEmpty()) {
        metres.reset();
        return Result::success();
    }
    if (text.endsWith(u'm') || text.endsWith(u'M'))
        text = text.chopped(1).trimmed();
    double value = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    if (!readNumber(text, value))
        return Result::failure(
            QStringLiteral("The height '%1' is not a number of metres such as 35 or -20.")
                .arg(typed.trimmed()));
    if (negative)
        value = -value;
    if (value < MinHeight || value > MaxHeight)
        return Result::failure(QStringLiteral("The height '%1' is out of range: it lies from %2 "
                                              "to %3 metres.")
                                   .arg(typed.trimmed())
                                   .arg(MinHeight)
                                   .arg(MaxHeight));
    metres = value;
    return Result::success();
}

Result ParseSite(const QString& name, const QString& latitude, const QString& longitude,
                 const QString& height, const QString& declination, Site& site) {
    Site s;
    s.name = name.trimmed();
    if (s.name.size() > MaxSiteNameLength)
        return Result::failure(
            QStringLiteral("The site's name is longer than %1 characters.").arg(MaxSiteNameLength));
    for (QChar c : s.name) {
        if (c.category() == QChar::Other_Control)
            return Result::failure(QStringLiteral("The site's name holds a control character."));
    }
    if (Result r = ParseLatitude(latitude, s.latitude); !r)
        return r;
    if (Result r = ParseLongitude(longitude, s.longitude); !r)
        return r;
    if (Result r = ParseHeight(height, s.height); !r)
        return r;
    if (!declination.trimmed().isEmpty()) {
        double d = 0;
        if (Result r = ParseDeclination(declination, d); !r)
            return r;
        s.declination = d;
    }
    site = s;
    return Result::success();
}

QString DecimalDegreesText(double degrees, Axis axis) {
    // A hair South of the equator that shows as 0.0000 is not "S".
    const double shown = std::round(degrees * 10000) == 0 ? 0.0 : degrees;
    return QStringLiteral("%1° %2").arg(QString::number(std::abs(shown), 'f', 4),
                                        hemisphere(shown, axis));
}

QString DmsText(double degrees, Axis axis) {
    // Rounded once, in tenths of a second, so 59.96" carries into the minute.
    const long long tenths = std::llround(std::abs(degrees) * 36000);
    const long long d = tenths / 36000;
    const long long m = tenths / 600 % 60;
    const double s = double(tenths % 600) / 10;
    return QStringLiteral("%1°%2'%3\" %4")
        .arg(d)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 4, 'f', 1, QLatin1Char('0'))
        .arg(hemisphere(tenths == 0 ? 0.0 : degrees, axis));
}

std::optional<Site> ReadSite(const ProfileText& text) {
    auto key = [&](const char* name) {
        return text.value(QLatin1String(SiteSection), QLatin1String(name)).value_or(QString());
    };
    const QString latitude = key("LATITUDE");
    const QString longitude = key("LONGITUDE");
    if (latitude.isEmpty() && longitude.isEmpty())
        return std::nullopt;
    Site site;
    if (!ParseSite(key("NAME"), latitude, longitude, key("HEIGHT"), key("DECLINATION"), site))
        return std::nullopt;
    return site;
}

void WriteSite(ProfileText& text, const std::optional<Site>& site) {
    const QString section = QLatin1String(SiteSection);
    if (!site) {
        for (const char* k : {"NAME", "LATITUDE", "LONGITUDE", "HEIGHT", "DECLINATION"})
            text.setValue(section, QLatin1String(k), QString());
        return;
    }
    // Quoted, so blanks and quotes of the name itself come back.
    text.setValue(section, QStringLiteral("NAME"), u'"' + site->name + u'"');
    text.setValue(section, QStringLiteral("LATITUDE"), numberText(site->latitude));
    text.setValue(section, QStringLiteral("LONGITUDE"), numberText(site->longitude));
    text.setValue(section, QStringLiteral("HEIGHT"),
                  site->height ? numberText(*site->height) : QString());
    text.setValue(section, QStringLiteral("DECLINATION"),
                  site->declination ? numberText(*site->declination) : QString());
}

std::optional<Site> ReadSite(const QString& iniPath) {
    return ReadSite(ProfileFile(iniPath).contents());
}

Result WriteSite(const QString& iniPath, const std::optional<Site>& site) {
    return ProfileFile(iniPath).update([&](ProfileText& text) { WriteSite(text, site); });
}
