#!/usr/bin/env python3
"""Reference figures for tests/pointing, computed apart from the program.

The site goes to Earth-centred coordinates through the reduced (parametric)
latitude of the WGS-84 ellipsoid, the line of sight is turned into the
local frame by two rotation matrices, the skew is the angle between the
normals of two planes, the motor angle the hour angle found from azimuth and
elevation. The spherical closed formulas are printed beside as a check of
the senses (they differ from the ellipsoid by a few hundredths of a degree
to some tenths).

Usage: tools/pointing_reference.py   (prints the rows of the test table)
"""

import math

A = 6378.137
F = 1 / 298.257223563
B = A * (1 - F)
R_GEO = 42164.17


def matmul(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def ecef(lat, lon, h):
    phi, lam = math.radians(lat), math.radians(lon)
    beta = math.atan((B / A) * math.tan(phi)) if abs(lat) < 90 else phi
    x_ell = A * math.cos(beta)
    z_ell = B * math.sin(beta)
    r = x_ell + h * math.cos(phi)
    z = z_ell + h * math.sin(phi)
    return [r * math.cos(lam), r * math.sin(lam), z]


def to_enu(lat, lon, v):
    phi, lam = math.radians(lat), math.radians(lon)
    # Turn about z by -lon, then about the new y by lat: x up, y east, z north.
    rz = [[math.cos(lam), math.sin(lam), 0], [-math.sin(lam), math.cos(lam), 0], [0, 0, 1]]
    ry = [[math.cos(phi), 0, math.sin(phi)], [0, 1, 0], [-math.sin(phi), 0, math.cos(phi)]]
    u, e, n = matmul(ry, matmul(rz, v))
    return e, n, u


def figures(lat, lon, h_m, sat):
    p = ecef(lat, lon, h_m / 1000)
    s = [R_GEO * math.cos(math.radians(sat)), R_GEO * math.sin(math.radians(sat)), 0]
    d = [s[i] - p[i] for i in range(3)]
    dist = math.sqrt(sum(c * c for c in d))
    e, n, u = to_enu(lat, lon, [c / dist for c in d])
    az = math.degrees(math.atan2(e, n)) % 360
    el = math.degrees(math.asin(u))
    # Plane of the vertical and the line; plane of the Earth's axis and the line.
    los = (e, n, u)
    axis = (0.0, math.cos(math.radians(lat)), math.sin(math.radians(lat)))  # in e, n, u
    def crs(a, b):
        return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    n1 = crs(los, (0.0, 0.0, 1.0))
    n2 = crs(los, axis)
    c = sum(n1[i] * n2[i] for i in range(3))
    sn = sum(los[i] * crs(n1, n2)[i] for i in range(3))
    skew = math.degrees(math.atan2(sn, c)) if abs(c) + abs(sn) > 1e-12 else 0.0
    while skew >= 90:
        skew -= 180
    while skew < -90:
        skew += 180
    # Hour angle from the horizon coordinates (geodetic latitude).
    phi = math.radians(lat)
    xq = -math.sin(phi) * n + math.cos(phi) * u
    yq = e
    motor = math.degrees(math.atan2(yq, xq))
    return az, el, skew, motor, dist


def spherical(lat, lon, sat):
    phi = math.radians(lat)
    dl = math.radians(lon - sat)
    # Classic: from South on the north, from North on the south.
    if lat > 0:
        az = (180 + math.degrees(math.atan(math.tan(dl) / math.sin(phi)))) % 360
    elif lat < 0:
        az = (360 - math.degrees(math.atan(math.tan(dl) / math.sin(-phi)))) % 360
    else:
        az = float('nan')
    c = math.cos(dl) * math.cos(phi)
    el = math.degrees(math.atan((c - 6378.137 / R_GEO) / math.sqrt(1 - c * c))) if c < 1 else 90.0
    # Classic skew, counter-clockwise from behind positive: the opposite sense.
    skew = -math.degrees(math.atan(math.sin(-dl) / math.tan(phi))) if lat != 0 else float('nan')
    return az, el, skew


def horizon(lat, lon, h, east):
    lo, hi = 0.0, 90.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if figures(lat, lon, h, lon + (mid if east else -mid))[1] > 0:
            lo = mid
        else:
            hi = mid
    return lon + (lo if east else -lo)


CASES = [
    (52.5, 13.4, 0, [28.2, 19.2, 13.4, -5.0, -30.0, 89.0, 89.1]),
    (40.4, -3.7, 650, [19.2, -3.7, -30.0, -61.0]),
    (-33.9, 151.2, 0, [156.0, 151.2, 122.2, 169.0, -170.0, -129.3, -129.2]),
    (64.1, -21.9, 50, [5.0, -21.9, -30.0, -45.0, -91.6, -91.7]),
    (0.0, 30.0, 0, [-0.8, 30.0, 57.0]),
    (1.3, 103.8, 15, [91.5, 105.5, 113.0, 134.0]),
]

if __name__ == '__main__':
    for lat, lon, h, sats in CASES:
        print('# horizon from %.1f %.1f: %.4f E side, %.4f W side' % (
            lat, lon, horizon(lat, lon, h, True), horizon(lat, lon, h, False)))
        for sat in sats:
            az, el, skew, motor, dist = figures(lat, lon, h, sat)
            saz, sel, sskew = spherical(lat, lon, sat)
            print('row %6.1f %7.1f %4d  sat %7.1f: az %8.3f el %7.3f skew %7.3f motor %8.3f '
                  'dist %9.1f   | sph az %8.3f el %7.3f skew %7.3f' % (
                      lat, lon, h, sat, az, el, skew, motor, dist, saz, sel, sskew))
