#include "cli/pointingreport.h"

#include "cli/dbreport.h"
#include "database/codetables.h"
#include "pointing/pointing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <vector>

namespace {

const QChar Degree(0x00B0);

QString degreesText(double v) {
    // No "-0.0" for a hair below zero.
    const double rounded = std::round(v * 10) / 10;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1) + Degree;
}

// Turned East or West, as the motor's own display says it.
QString motorText(double v) {
    const double rounded = std::round(v * 10) / 10;
    if (rounded == 0)
        return QStringLiteral("0.0") + Degree;
    return QString::number(std::abs(rounded), 'f', 1) + Degree +
           (rounded > 0 ? QStringLiteral(" E") : QStringLiteral(" W"));
}

double tenth(double v) {
    const double rounded = std::round(v * 10) / 10;
    return rounded == 0 ? 0.0 : rounded;
}

// 359.96 is shown as 0.0, not 360.0.
double bearing(double v) {
    const double rounded = tenth(v);
    return rounded >= 360 ? 0.0 : rounded;
}

QString siteLine(const Site& site) {
    QString line = QStringLiteral("Site");
    if (!site.name.isEmpty())
        line += u' ' + ShownName(site.name);
    line +=
        QStringLiteral(": %1, %2 (%3, %4)")
            .arg(DecimalDegreesText(site.latitude, Axis::Latitude),
                 DecimalDegreesText(site.longitude, Axis::Longitude),
                 DmsText(site.latitude, Axis::Latitude), DmsText(site.longitude, Axis::Longitude));
    if (site.height)
        line += QStringLiteral(", height %1 m").arg(*site.height);
    if (site.declination)
        line += QStringLiteral(", magnetic declination %1%2 %3")
                    .arg(std::abs(*site.declination))
                    .arg(Degree)
                    .arg(QChar(*site.declination < 0 ? u'W' : u'E'));
    return line + u'\n';
}

} // namespace

QString PointingText(const Database& db, const Site& site) {
    const bool magnetic = site.declination.has_value();
    QStringList header{QStringLiteral("No."), QStringLiteral("Satellite"), QStringLiteral("Orbit"),
                       QStringLiteral("Azimuth")};
    if (magnetic)
        header << QStringLiteral("Magnetic");
    header << QStringLiteral("Elevation") << QStringLiteral("Skew") << QStringLiteral("Motor")
           << QStringLiteral("Distance") << QString();
    // The name column is the only one read from the left.
    const int nameColumn = 1;
    std::vector<QStringList> rows{header};
    for (int i = 0; i < db.SatCount; ++i) {
        const TSatRecord& s = db.SatList[size_t(i)];
        const PointingFigures f = ComputePointing(site, s.Orbit);
        QStringList row{QString::number(i + 1), ShownName(s.Name), OrbitText(s.Orbit, QLocale::c()),
                        degreesText(bearing(f.azimuth))};
        if (magnetic)
            row << degreesText(bearing(*f.magneticAzimuth));
        row << degreesText(f.elevation) << degreesText(f.skew) << motorText(f.motorAngle)
            << QStringLiteral("%1 km").arg(std::lround(f.distanceKm))
            << (f.aboveHorizon ? QString() : QStringLiteral("below the horizon"));
        rows.push_back(row);
    }
    std::vector<qsizetype> widths(size_t(header.size()), 0);
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], row[c].size());
    }

    QString text = siteLine(site);
    text += QStringLiteral("Elevation is geometric (no refraction). Skew: positive is clockwise "
                           "seen from behind the dish. Motor: from due %1, USALS.\n\n")
                .arg(site.latitude < 0 ? QStringLiteral("North") : QStringLiteral("South"));
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                line += QStringLiteral("  ");
            const int width = int(widths[size_t(c)]);
            line += c == nameColumn || c + 1 == row.size() ? row[c].leftJustified(width)
                                                           : row[c].rightJustified(width);
        }
        // Trailing blanks of the last columns are of no use.
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + u'\n';
    }
    return text;
}

QByteArray PointingJson(const Database& db, const Site& site) {
    QJsonObject s;
    s.insert(QStringLiteral("name"), site.name);
    s.insert(QStringLiteral("latitude"), site.latitude);
    s.insert(QStringLiteral("longitude"), site.longitude);
    s.insert(QStringLiteral("height"), site.height ? QJsonValue(*site.height) : QJsonValue());
    s.insert(QStringLiteral("declination"),
             site.declination ? QJsonValue(*site.declination) : QJsonValue());
    QJsonArray satellites;
    for (int i = 0; i < db.SatCount; ++i) {
        const TSatRecord& sat = db.SatList[size_t(i)];
        const PointingFigures f = ComputePointing(site, sat.Orbit);
        QJsonObject o;
        o.insert(QStringLiteral("number"), i + 1);
        o.insert(QStringLiteral("name"), ShownName(sat.Name));
        o.insert(QStringLiteral("orbit"), tenth(OrbitDegrees(sat.Orbit)));
        o.insert(QStringLiteral("azimuth"), bearing(f.azimuth));
        if (f.magneticAzimuth)
            o.insert(QStringLiteral("magneticAzimuth"), bearing(*f.magneticAzimuth));
        o.insert(QStringLiteral("elevation"), tenth(f.elevation));
        o.insert(QStringLiteral("skew"), tenth(f.skew));
        o.insert(QStringLiteral("motorAngle"), tenth(f.motorAngle));
        o.insert(QStringLiteral("distanceKm"), double(std::lround(f.distanceKm)));
        o.insert(QStringLiteral("aboveHorizon"), f.aboveHorizon);
        satellites.append(o);
    }
    QJsonObject root;
    root.insert(QStringLiteral("site"), s);
    root.insert(QStringLiteral("elevation"), QStringLiteral("geometric, no refraction"));
    root.insert(QStringLiteral("satellites"), satellites);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
