#pragma once

// Where to point a dish at a geostationary satellite from a site: the
// site on the WGS-84 ellipsoid (height included), the satellite in the
// equatorial plane at 42 164.17 km from the Earth's centre, both seen in
// the site's local east-north-up frame.

#include "pointing/site.h"

#include <cstdint>
#include <optional>

inline constexpr double GeostationaryRadiusKm = 42164.17;

struct PointingFigures {
    // True bearing, degrees clockwise from North, 0 to under 360.
    double azimuth = 0;
    // azimuth - declination (East positive), when the site has one.
    std::optional<double> magneticAzimuth;
    // Geometric: from the ellipsoid's tangent plane, no refraction.
    double elevation = 0;
    // The angle to turn the LNB from upright to the satellite's
    // polarisation plane (which holds the Earth's axis), -90 to under 90;
    // positive is clockwise seen from behind the dish, looking at the
    // satellite.
    double skew = 0;
    // USALS: the turn of a polar mount from due South (due North on the
    // southern hemisphere), positive towards East, negative towards West.
    double motorAngle = 0;
    double distanceKm = 0;
    bool aboveHorizon = false;
};

// An orbit word's position in degrees, East positive (bit 15 East).
double OrbitDegrees(uint16_t orbit);

// For a satellite at the longitude (degrees, East positive).
PointingFigures ComputePointing(const Site& site, double satelliteLongitude);
PointingFigures ComputePointing(const Site& site, uint16_t orbit);
