#include "pointing/pointing.h"

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Radian = Pi / 180;

// WGS-84.
constexpr double EquatorialRadiusKm = 6378.137;
constexpr double Flattening = 1 / 298.257223563;
constexpr double EccentricitySquared = Flattening * (2 - Flattening);

struct Vec {
    double x, y, z;
};

double dot(const Vec& a, const Vec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec cross(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec minus(const Vec& a, const Vec& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec scaled(const Vec& a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}

// The part of v across the unit vector s.
Vec across(const Vec& v, const Vec& s) {
    return minus(v, scaled(s, dot(v, s)));
}

double degrees0To360(double d) {
    d = std::fmod(d, 360.0);
    if (d < 0)
        d += 360;
    // -1e-17 + 360 rounds to 360.
    return d >= 360 ? 0 : d;
}

} // namespace

double OrbitDegrees(uint16_t orbit) {
    const double tenths = orbit & 0x7FFF;
    return (orbit & 0x8000) ? tenths / 10 : -tenths / 10;
}

PointingFigures ComputePointing(const Site& site, uint16_t orbit) {
    return ComputePointing(site, OrbitDegrees(orbit));
}

PointingFigures ComputePointing(const Site& site, double satelliteLongitude) {
    const double lat = site.latitude * Radian;
    const double lon = site.longitude * Radian;
    const double h = site.height.value_or(0) / 1000;
    const double sinLat = std::sin(lat), cosLat = std::cos(lat);
    const double sinLon = std::sin(lon), cosLon = std::cos(lon);

    // Geodetic to Earth-centred, Earth-fixed.
    const double n = EquatorialRadiusKm / std::sqrt(1 - EccentricitySquared * sinLat * sinLat);
    const Vec here{(n + h) * cosLat * cosLon, (n + h) * cosLat * sinLon,
                   (n * (1 - EccentricitySquared) + h) * sinLat};
    const double satLon = satelliteLongitude * Radian;
    const Vec satellite{GeostationaryRadiusKm * std::cos(satLon),
                        GeostationaryRadiusKm * std::sin(satLon), 0};

    const Vec east{-sinLon, cosLon, 0};
    const Vec north{-sinLat * cosLon, -sinLat * sinLon, cosLat};
    const Vec up{cosLat * cosLon, cosLat * sinLon, sinLat};

    const Vec line = minus(satellite, here);
    const double distance = std::sqrt(dot(line, line));
    const Vec s = scaled(line, 1 / distance);

    PointingFigures f;
    f.distanceKm = distance;
    f.azimuth = degrees0To360(std::atan2(dot(s, east), dot(s, north)) / Radian);
    f.elevation = std::asin(dot(s, up)) / Radian;
    f.aboveHorizon = f.elevation > 0;
    if (site.declination)
        f.magneticAzimuth = degrees0To360(f.azimuth - *site.declination);

    // Seen along the line of sight: the upright of the LNB is the local
    // vertical, the satellite's polarisation the Earth's axis, both taken
    // across the line. Right-handed about the line is clockwise from behind.
    const Vec upright = across(up, s);
    const Vec polarisation = across(Vec{0, 0, 1}, s);
    const double sine = dot(s, cross(upright, polarisation));
    const double cosine = dot(upright, polarisation);
    // Straight overhead (on the equator) the vertical gives no direction.
    double skew = (std::abs(sine) < 1e-12 && std::abs(cosine) < 1e-12)
                      ? 0
                      : std::atan2(sine, cosine) / Radian;
    // A plane turned half round is the same plane.
    if (skew >= 90)
        skew -= 180;
    else if (skew < -90)
        skew += 180;
    f.skew = skew;

    // The polar axis is parallel to the Earth's: the motor turns in the
    // equatorial plane, from the site's meridian to the satellite.
    const double fromAxis = std::hypot(here.x, here.y);
    const double delta = satLon - lon;
    f.motorAngle = std::atan2(GeostationaryRadiusKm * std::sin(delta),
                              GeostationaryRadiusKm * std::cos(delta) - fromAxis) /
                   Radian;
    return f;
}
