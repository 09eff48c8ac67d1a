#pragma once

// The installer's site: where the dish stands, read from what the user
// typed and kept in dishpoint.ini.

#include "base/result.h"

#include <QString>

#include <optional>

class ProfileText;

struct Site {
    QString name;
    double latitude = 0;               // degrees, North positive
    double longitude = 0;              // degrees, East positive
    std::optional<double> height;      // metres above sea level
    std::optional<double> declination; // magnetic, degrees, East positive

    bool operator==(const Site& other) const;
};

inline constexpr double MaxLatitude = 90;
inline constexpr double MaxLongitude = 180;
inline constexpr double MinHeight = -500;
inline constexpr double MaxHeight = 9000;
inline constexpr double MaxDeclination = 90;
inline constexpr int MaxSiteNameLength = 64;

// Degrees as typed: decimal ("52.5 N", "-33.9", "+151.2") or degrees,
// minutes and seconds ("52°30'0\"N", "52 30 0 N", "151°12'E"), with a
// hemisphere letter before or after, or a sign, not both. The error says
// what is wrong in a sentence that names the value.
Result ParseLatitude(const QString& text, double& degrees);
Result ParseLongitude(const QString& text, double& degrees);
// East positive, as for longitudes ("3.5 E", "-2", "2°30'W").
Result ParseDeclination(const QString& text, double& degrees);
// Metres; empty text gives no height.
Result ParseHeight(const QString& text, std::optional<double>& metres);

// The whole site; empty height or declination leave them out.
Result ParseSite(const QString& name, const QString& latitude, const QString& longitude,
                 const QString& height, const QString& declination, Site& site);

enum class Axis { Latitude, Longitude };

// "52.5000° N": four decimals, about ten metres.
QString DecimalDegreesText(double degrees, Axis axis);
// "52°30'00.0\" N": seconds to a tenth.
QString DmsText(double degrees, Axis axis);

// Section [SITE] of dishpoint.ini: NAME, LATITUDE, LONGITUDE, HEIGHT and
// DECLINATION, decimal degrees and metres. A section with a key missing or
// out of range reads as no site; nothing else of the file is looked at.
std::optional<Site> ReadSite(const ProfileText& text);
// Writes the keys of [SITE] only; no site empties them.
void WriteSite(ProfileText& text, const std::optional<Site>& site);
// The same through the file: a missing or unreadable one reads as no site;
// the rest of the file is kept as it is.
std::optional<Site> ReadSite(const QString& iniPath);
Result WriteSite(const QString& iniPath, const std::optional<Site>& site);
