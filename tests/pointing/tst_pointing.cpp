#include "pointing/pointing.h"
#include "pointing/site.h"

#include "platform/profilefile.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Angles that are the same modulo `period` compare by their difference.
double angleDifference(double a, double b, double period) {
    double d = std::fmod(std::abs(a - b), period);
    return std::min(d, period - d);
}

Site siteAt(double latitude, double longitude, double height) {
    Site s;
    s.latitude = latitude;
    s.longitude = longitude;
    if (height != 0)
        s.height = height;
    return s;
}

const double NotChecked = std::numeric_limits<double>::quiet_NaN();

} // namespace

class PointingTest : public QObject {
    Q_OBJECT

private slots:
    // ---- the figures -----------------------------------------------------

    // The reference figures come from tools/pointing_reference.py, written
    // apart from this code: the site through the ellipsoid's reduced
    // latitude, the line of sight turned by rotation matrices, the skew as
    // the angle between the normals of the vertical plane and the plane of
    // the line and the Earth's axis, the motor angle as the hour angle
    // found from azimuth and elevation. The spherical closed formulas,
    // printed beside, agree within 0.05° (azimuth, elevation) and 0.35°
    // (skew), the ellipsoid's share.
    void figures_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("orbit");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("elevation");
        QTest::addColumn<double>("skew");
        QTest::addColumn<double>("motor");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("above");
        struct Row {
            const char* name;
            double lat, lon, h, orbit, az, el, skew, motor, dist;
        };
        const Row rows[] = {
            {"Berlin, east", 52.5, 13.4, 0, 28.2, 161.570, 28.441, -11.193, 16.283, 38744.0},
            {"Berlin, east near", 52.5, 13.4, 0, 19.2, 172.699, 29.759, -4.475, 6.388, 38625.0},
            {"Berlin, south", 52.5, 13.4, 0, 13.4, 180.000, 30.003, 0.000, 0.000, 38603.2},
            {"Berlin, west", 52.5, 13.4, 0, -5.0, 202.762, 27.610, 13.741, -20.228, 38819.9},
            {"Berlin, far west", 52.5, 13.4, 0, -30.0, 230.029, 18.003, 28.056, -47.288, 39748.3},
            {"Berlin, last above", 52.5, 13.4, 0, 89.0, 101.486, 0.026, -36.940, 80.827, 41674.1},
            {"Berlin, first below", 52.5, 13.4, 0, 89.1, 101.405, -0.034, -36.952, 80.928, 41680.7},
            {"Madrid 650 m, east", 40.4, -3.7, 650, 19.2, 146.883, 37.699, -24.742, 25.776,
             37954.0},
            {"Madrid 650 m, south", 40.4, -3.7, 650, -3.7, 180.000, 43.308, 0.000, 0.000, 37525.6},
            {"Madrid 650 m, west", 40.4, -3.7, 650, -30.0, 217.352, 36.054, 27.694, -29.563,
             38087.2},
            {"Madrid 650 m, far west", 40.4, -3.7, 650, -61.0, 247.438, 15.944, 44.992, -63.211,
             39959.7},
            {"Sydney, east", -33.9, 151.2, 0, 156.0, 8.569, 50.281, 7.137, 5.489, 37055.2},
            {"Sydney, north", -33.9, 151.2, 0, 151.2, 0.000, 50.619, 0.000, 0.000, 37034.0},
            {"Sydney, west", -33.9, 151.2, 0, 122.2, 315.149, 39.903, -36.012, -32.916, 37782.9},
            {"Sydney, far east", -33.9, 151.2, 0, 169.0, 29.949, 46.228, 24.597, 20.299, 37321.7},
            {"Sydney, past 180", -33.9, 151.2, 0, -170.0, 55.280, 33.036, 43.247, 43.790, 38342.3},
            {"Sydney, last above", -33.9, 151.2, 0, -129.3, 84.125, 0.008, 55.960, 86.708, 41677.0},
            {"Sydney, first below", -33.9, 151.2, 0, -129.2, 84.182, -0.074, 55.968, 86.809,
             41686.2},
            {"Reykjavik 50 m, east", 64.1, -21.9, 50, 5.0, 150.566, 14.534, -12.525, 28.725,
             40102.3},
            {"Reykjavik 50 m, south", 64.1, -21.9, 50, -21.9, 180.000, 17.641, 0.000, 0.000,
             39783.2},
            {"Reykjavik 50 m, west", 64.1, -21.9, 50, -30.0, 188.994, 17.350, 3.957, -8.672,
             39812.7},
            {"Reykjavik 50 m, far west", 64.1, -21.9, 50, -45.0, 205.379, 15.329, 10.903, -24.686,
             40019.9},
            {"Reykjavik 50 m, last above", 64.1, -21.9, 50, -91.6, 251.617, 0.040, 24.738, -73.339,
             41671.9},
            {"Reykjavik 50 m, first below", 64.1, -21.9, 50, -91.7, 251.709, -0.002, 24.752,
             -73.441, 41676.5},
            {"equator, west", 0.0, 30.0, 0, -0.8, 270.000, 54.113, -90.000, -35.887, 36830.7},
            // Straight overhead the azimuth has no meaning.
            {"equator, overhead", 0.0, 30.0, 0, 30.0, NotChecked, 90.000, 0.000, 0.000, 35786.0},
            {"equator, east", 0.0, 30.0, 0, 57.0, 90.000, 58.462, -90.000, 31.538, 36595.9},
            {"Singapore 15 m, west", 1.3, 103.8, 15, 91.5, 264.066, 75.456, 83.930, -14.465,
             35960.0},
            {"Singapore 15 m, near east", 1.3, 103.8, 15, 105.5, 127.367, 87.480, -52.614, 2.003,
             35791.2},
            {"Singapore 15 m, east", 1.3, 103.8, 15, 113.0, 97.966, 79.065, -81.933, 10.828,
             35884.4},
            {"Singapore 15 m, far east", 1.3, 103.8, 15, 134.0, 92.230, 54.768, -87.429, 35.201,
             36793.5},
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << r.lat << r.lon << r.h << r.orbit << r.az << r.el << r.skew
                                  << r.motor << r.dist << (r.el > 0);
    }
    void figures() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, height);
        QFETCH(double, orbit);
        QFETCH(double, azimuth);
        QFETCH(double, elevation);
        QFETCH(double, skew);
        QFETCH(double, motor);
        QFETCH(double, distance);
        QFETCH(bool, above);
        const PointingFigures f = ComputePointing(siteAt(latitude, longitude, height), orbit);
        if (!std::isnan(azimuth)) {
            QVERIFY2(angleDifference(f.azimuth, azimuth, 360) < 0.1,
                     qPrintable(QString::number(f.azimuth)));
            QVERIFY(f.azimuth >= 0 && f.azimuth < 360);
        }
        QVERIFY2(std::abs(f.elevation - elevation) < 0.1, qPrintable(QString::number(f.elevation)));
        // A plane turned by 180° is the same plane (on the equator, ±90°).
        QVERIFY2(angleDifference(f.skew, skew, 180) < 0.2, qPrintable(QString::number(f.skew)));
        QVERIFY(f.skew >= -90 && f.skew < 90);
        QVERIFY2(std::abs(f.motorAngle - motor) < 0.2, qPrintable(QString::number(f.motorAngle)));
        QVERIFY2(std::abs(f.distanceKm - distance) < 1, qPrintable(QString::number(f.distanceKm)));
        QCOMPARE(f.aboveHorizon, above);
        QVERIFY(!f.magneticAzimuth);
    }

    // The word of the satellite list gives the same figures as its degrees.
    void orbitWord_data() {
        QTest::addColumn<int>("word");
        QTest::addColumn<double>("degrees");
        QTest::newRow("19.2E") << 0x8000 + 192 << 19.2;
        QTest::newRow("30.0W") << 300 << -30.0;
        QTest::newRow("0.0E") << 0x8000 << 0.0;
        QTest::newRow("180.0E") << 0x8000 + 1800 << 180.0;
    }
    void orbitWord() {
        QFETCH(int, word);
        QFETCH(double, degrees);
        QCOMPARE(OrbitDegrees(uint16_t(word)), degrees);
        const Site berlin = siteAt(52.5, 13.4, 0);
        QCOMPARE(ComputePointing(berlin, uint16_t(word)).azimuth,
                 ComputePointing(berlin, degrees).azimuth);
    }

    // Magnetic = true - declination (East positive), kept within 0..360.
    void magneticAzimuth_data() {
        QTest::addColumn<double>("declination");
        QTest::addColumn<double>("orbit");
        QTest::addColumn<double>("magnetic");
        QTest::newRow("4.5 E") << 4.5 << 28.2 << 157.070;
        QTest::newRow("3 W") << -3.0 << 28.2 << 164.570;
        // Sydney's due North less an East declination wraps below 0.
        QTest::newRow("wraps") << 12.5 << 0.0 << NotChecked;
    }
    void magneticAzimuth() {
        QFETCH(double, declination);
        QFETCH(double, orbit);
        QFETCH(double, magnetic);
        if (std::isnan(magnetic)) {
            Site sydney = siteAt(-33.9, 151.2, 0);
            sydney.declination = declination;
            const PointingFigures f = ComputePointing(sydney, 151.2);
            QVERIFY(f.magneticAzimuth);
            QVERIFY(std::abs(*f.magneticAzimuth - 347.5) < 0.01);
            return;
        }
        Site berlin = siteAt(52.5, 13.4, 0);
        berlin.declination = declination;
        const PointingFigures f = ComputePointing(berlin, orbit);
        QVERIFY(f.magneticAzimuth);
        QVERIFY2(std::abs(*f.magneticAzimuth - magnetic) < 0.01,
                 qPrintable(QString::number(*f.magneticAzimuth)));
    }

    // ---- the site as typed -----------------------------------------------

    void angleInput_data() {
        QTest::addColumn<int>("axis"); // 0 latitude, 1 longitude, 2 declination
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("degrees");
        const struct {
            const char* name;
            int axis;
            const char* text;
            double degrees;
        } rows[] = {
            {"decimal N", 0, "52.5 N", 52.5},
            {"decimal n, no blank", 0, "52.5n", 52.5},
            {"letter first", 0, "S 33.9", -33.9},
            {"negative", 0, "-33.9", -33.9},
            {"plus", 0, "+52.5", 52.5},
            {"minus sign", 0, "\u221233.9", -33.9},
            {"whole", 0, "52", 52},
            {"dms signs", 0, "52°30'0\"N", 52.5},
            {"dms blanks", 0, "52 30 0 N", 52.5},
            {"dms spaced signs", 0, "33° 52' 12\" S", -(33 + 52 / 60.0 + 12 / 3600.0)},
            {"dm fraction", 0, "52 30.5 N", 52 + 30.5 / 60},
            {"dms primes", 0, "52°30′36″N", 52.51},
            {"ordinal sign", 0, "52º30'N", 52.5},
            {"pole", 0, "90 S", -90},
            {"equator", 0, "0", 0},
            {"dm E", 1, "151°12'E", 151.2},
            {"decimal W", 1, "3.7 W", -3.7},
            {"negative lon", 1, "-21.9", -21.9},
            {"date line", 1, "180 W", -180},
            {"dms lon", 1, "13 24 0 e", 13.4},
            {"declination E", 2, "3.5 E", 3.5},
            {"declination dm W", 2, "2°30'W", -2.5},
            {"declination signed", 2, "-12.25", -12.25},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.axis << QString::fromUtf8(r.text) << r.degrees;
    }
    void angleInput() {
        QFETCH(int, axis);
        QFETCH(QString, text);
        QFETCH(double, degrees);
        double value = 1000;
        const Result r = axis == 0   ? ParseLatitude(text, value)
                         : axis == 1 ? ParseLongitude(text, value)
                                     : ParseDeclination(text, value);
        QVERIFY2(r, qPrintable(r.error));
        QVERIFY2(std::abs(value - degrees) < 1e-9, qPrintable(QString::number(value, 'f', 12)));
    }

    // Every value out of range or malformed is refused with a sentence
    // naming what is wrong.
    void badInput_data() {
        QTest::addColumn<int>("field"); // 0 latitude, 1 longitude, 2 height, 3 declination
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        const struct {
            const char* name;
            int field;
            const char* text;
            const char* error;
        } rows[] = {
            {"lat empty", 0, "  ",
             "The latitude is missing; give it as 52.5 N, -33.9 or "
             "52°30'0\"N."},
            {"lat above 90", 0, "90.1 N",
             "The latitude '90.1 N' is out of range: it lies from "
             "90° S to 90° N."},
            {"lat below -90", 0, "-91",
             "The latitude '-91' is out of range: it lies from 90° S "
             "to 90° N."},
            {"lat dms above 90", 0, "90 0 1 S",
             "The latitude '90 0 1 S' is out of range: it "
             "lies from 90° S to 90° N."},
            {"lat east letter", 0, "52.5 E",
             "The letter E does not belong to a latitude; use N "
             "or S."},
            {"lat sign and letter", 0, "-52.5 N",
             "The latitude '-52.5 N' has both a sign and "
             "the letter N; give one of them."},
            {"lat minutes 60", 0, "52 60 0 N",
             "The minutes of the latitude '52 60 0 N' must be "
             "below 60."},
            {"lat seconds 60", 0, "52°30'60\"N",
             "The seconds of the latitude '52°30'60\"N' "
             "must be below 60."},
            {"lat text", 0, "north",
             "The latitude 'north' is not an angle such as 52.5 N, -33.9 "
             "or 52°30'0\"N."},
            {"lat comma", 0, "52,5",
             "The latitude '52,5' is not an angle such as 52.5 N, -33.9 "
             "or 52°30'0\"N."},
            {"lat four numbers", 0, "52 30 0 1",
             "The latitude '52 30 0 1' is not an angle such "
             "as 52.5 N, -33.9 or 52°30'0\"N."},
            {"lat fraction before minutes", 0, "52.5 30 N",
             "The latitude '52.5 30 N' is not an angle such as 52.5 N, -33.9 or 52°30'0\"N."},
            {"lat minutes sign first", 0, "30'52°N",
             "The latitude '30'52°N' is not an angle such as 52.5 N, -33.9 or 52°30'0\"N."},
            {"lat two points", 0, "52.5.1",
             "The latitude '52.5.1' is not an angle such as "
             "52.5 N, -33.9 or 52°30'0\"N."},
            {"lat letter only", 0, "N",
             "The latitude 'N' is not an angle such as 52.5 N, -33.9 "
             "or 52°30'0\"N."},
            {"lat too long", 0, "52.50000000000000000000000000000000000000",
             "The latitude '52.50000000000000000000000000000000000000' is not an angle such as "
             "52.5 N, -33.9 or 52°30'0\"N."},
            {"lon empty", 1, "",
             "The longitude is missing; give it as 13.4 E, -3.7 or "
             "151°12'E."},
            {"lon above 180", 1, "180.5 E",
             "The longitude '180.5 E' is out of range: it lies "
             "from 180° W to 180° E."},
            {"lon below -180", 1, "-181",
             "The longitude '-181' is out of range: it lies from "
             "180° W to 180° E."},
            {"lon north letter", 1, "13.4 N",
             "The letter N does not belong to a longitude; use "
             "E or W."},
            {"height above", 2, "9000.5",
             "The height '9000.5' is out of range: it lies from "
             "-500 to 9000 metres."},
            {"height below", 2, "-501",
             "The height '-501' is out of range: it lies from -500 "
             "to 9000 metres."},
            {"height text", 2, "high",
             "The height 'high' is not a number of metres such as 35 "
             "or -20."},
            {"height feet", 2, "35 ft",
             "The height '35 ft' is not a number of metres such as "
             "35 or -20."},
            {"declination above", 3, "90.5 E",
             "The declination '90.5 E' is out of range: it "
             "lies from 90° W to 90° E."},
            {"declination below", 3, "-91",
             "The declination '-91' is out of range: it lies "
             "from 90° W to 90° E."},
            {"declination north", 3, "3 N",
             "The letter N does not belong to a declination; use "
             "E or W."},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.field << QString::fromUtf8(r.text)
                                  << QString::fromUtf8(r.error);
    }
    void badInput() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QString fields[4] = {QStringLiteral("52.5 N"), QStringLiteral("13.4 E"), QString(),
                             QString()};
        fields[field] = text;
        Site site;
        site.name = QStringLiteral("unchanged");
        const Result r =
            ParseSite(QStringLiteral("Roof"), fields[0], fields[1], fields[2], fields[3], site);
        QVERIFY(!r);
        QCOMPARE(r.error, error);
        QCOMPARE(site.name, QStringLiteral("unchanged"));
    }

    void siteInput_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("declination");
        QTest::addColumn<QString>("error");
        QTest::newRow("all given") << "Roof"
                                   << "35 m"
                                   << "3.5 E" << QString();
        QTest::newRow("bare") << ""
                              << ""
                              << "" << QString();
        QTest::newRow("name too long") << QString(65, u'x') << ""
                                       << ""
                                       << "The site's name is longer than 64 characters.";
        QTest::newRow("name with tab") << "Roof\tnorth"
                                       << ""
                                       << ""
                                       << "The site's name holds a control character.";
    }
    void siteInput() {
        QFETCH(QString, name);
        QFETCH(QString, height);
        QFETCH(QString, declination);
        QFETCH(QString, error);
        Site site;
        const Result r = ParseSite(name, QStringLiteral("52.5 N"), QStringLiteral("13.4 E"), height,
                                   declination, site);
        QCOMPARE(r.error, error);
        if (!error.isEmpty())
            return;
        QCOMPARE(site.name, name);
        QCOMPARE(site.latitude, 52.5);
        QCOMPARE(site.height.has_value(), !height.isEmpty());
        QCOMPARE(site.declination.has_value(), !declination.isEmpty());
        if (site.height)
            QCOMPARE(*site.height, 35.0);
        if (site.declination)
            QCOMPARE(*site.declination, 3.5);
    }

    // Both notations, and each reads back as the value within its precision.
    void formats_data() {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("dms");
        QTest::newRow("north") << 52.5 << true << QString::fromUtf8("52.5000° N")
                               << QString::fromUtf8("52°30'00.0\" N");
        QTest::newRow("south") << -33.87 << true << QString::fromUtf8("33.8700° S")
                               << QString::fromUtf8("33°52'12.0\" S");
        QTest::newRow("west") << -3.7 << false << QString::fromUtf8("3.7000° W")
                              << QString::fromUtf8("3°42'00.0\" W");
        QTest::newRow("east carry")
            << 151.2 - 0.01 / 3600 << false << QString::fromUtf8("151.2000° E")
            << QString::fromUtf8("151°12'00.0\" E");
        QTest::newRow("seconds carry into degrees")
            << 12.99999 << false << QString::fromUtf8("13.0000° E")
            << QString::fromUtf8("13°00'00.0\" E");
        QTest::newRow("zero") << 0.0 << true << QString::fromUtf8("0.0000° N")
                              << QString::fromUtf8("0°00'00.0\" N");
        QTest::newRow("a hair south is not S")
            << -0.000001 << true << QString::fromUtf8("0.0000° N")
            << QString::fromUtf8("0°00'00.0\" N");
    }
    void formats() {
        QFETCH(double, degrees);
        QFETCH(bool, latitude);
        QFETCH(QString, decimal);
        QFETCH(QString, dms);
        const Axis axis = latitude ? Axis::Latitude : Axis::Longitude;
        QCOMPARE(DecimalDegreesText(degrees, axis), decimal);
        QCOMPARE(DmsText(degrees, axis), dms);
        for (const QString& text : {decimal, dms}) {
            double back = 1000;
            const Result r = latitude ? ParseLatitude(text, back) : ParseLongitude(text, back);
            QVERIFY2(r, qPrintable(r.error));
            QVERIFY(std::abs(back - degrees) < 0.0001);
        }
    }

    // ---- dishpoint.ini ---------------------------------------------------

    void iniRoundTrip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("height");      // NaN: none
        QTest::addColumn<double>("declination"); // NaN: none
        QTest::newRow("full") << "Roof, block \"B\"" << 52.50277777777778 << -3.7 << 650.5 << -2.25;
        QTest::newRow("bare") << "" << -33.9 << 151.2 << NotChecked << NotChecked;
        QTest::newRow("quoted name") << "\"Hut\"" << 0.0 << 180.0 << -20.0 << NotChecked;
    }
    void iniRoundTrip() {
        QFETCH(QString, name);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, height);
        QFETCH(double, declination);
        Site site;
        site.name = name;
        site.latitude = latitude;
        site.longitude = longitude;
        if (!std::isnan(height))
            site.height = height;
        if (!std::isnan(declination))
            site.declination = declination;
        const QByteArray form = "[FORM]\nLEFT=10\nTOP=20\nWIDTH=900\nHEIGHT=700\nLANG=2\n";
        ProfileText text = ProfileText::parse(form);
        WriteSite(text, site);
        const QByteArray bytes = text.toBytes();
        QVERIFY(bytes.startsWith(form));
        const ProfileText back = ProfileText::parse(bytes);
        const std::optional<Site> read = ReadSite(back);
        QVERIFY(read);
        QCOMPARE(read->name, site.name);
        QVERIFY(*read == site);
        QCOMPARE(ReadFormSettings(back).width, 900);
        QCOMPARE(ReadFormSettings(back).lang, 2);

        // No site empties the keys and reads as none.
        ProfileText cleared = back;
        WriteSite(cleared, std::nullopt);
        QVERIFY(!ReadSite(ProfileText::parse(cleared.toBytes())));
        QVERIFY(cleared.toBytes().startsWith(form));
    }

    // A damaged section reads as no site, and the rest of the file is kept
    // byte for byte when the site is written again.
    void damagedSection_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("latitude missing") << QByteArray("[SITE]\nNAME=Roof\nLONGITUDE=13.4\n");
        QTest::newRow("longitude missing") << QByteArray("[SITE]\nLATITUDE=52.5\n");
        QTest::newRow("latitude text") << QByteArray("[SITE]\nLATITUDE=abc\nLONGITUDE=13.4\n");
        QTest::newRow("latitude out of range")
            << QByteArray("[SITE]\nLATITUDE=95\nLONGITUDE=13.4\n");
        QTest::newRow("longitude out of range")
            << QByteArray("[SITE]\nLATITUDE=52.5\nLONGITUDE=-200\n");
        QTest::newRow("height out of range")
            << QByteArray("[SITE]\nLATITUDE=52.5\nLONGITUDE=13.4\nHEIGHT=12000\n");
        QTest::newRow("declination text")
            << QByteArray("[SITE]\nLATITUDE=52.5\nLONGITUDE=13.4\nDECLINATION=east\n");
        QTest::newRow("empty section") << QByteArray("[SITE]\n");
        QTest::newRow("binary") << QByteArray("[SITE]\nLATITUDE=\x01\xff\nLONGITUDE=13.4\n");
    }
    void damagedSection() {
        QFETCH(QByteArray, section);
        const QByteArray before = "; kept\n[FORM]\nLEFT=10\nTOP=20\nWIDTH=900\nHEIGHT=700\n"
                                  "LANG=1\n";
        const QByteArray after = "[OTHER]\nKEY=value\n";
        const QByteArray file = before + section + after;
        const ProfileText text = ProfileText::parse(file);
        QVERIFY(!ReadSite(text));
        QCOMPARE(ReadFormSettings(text).left, 10);
        QCOMPARE(ReadFormSettings(text).lang, 1);
        QCOMPARE(text.toBytes(), file);

        ProfileText written = text;
        Site site;
        site.latitude = 40.4;
        site.longitude = -3.7;
        WriteSite(written, site);
        const QByteArray bytes = written.toBytes();
        QVERIFY(bytes.startsWith(before + "[SITE]\n"));
        QVERIFY(bytes.endsWith(after));
        const std::optional<Site> read = ReadSite(ProfileText::parse(bytes));
        QVERIFY(read);
        QCOMPARE(read->latitude, 40.4);
        QCOMPARE(ReadFormSettings(ProfileText::parse(bytes)).width, 900);
    }

    // The section through the file itself, beside the window's keys.
    void iniFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QLatin1String(IniFileName));
        FormSettings form;
        form.left = 5;
        form.lang = 3;
        QVERIFY(WriteFormSettings(path, form));
        Site site;
        site.name = QStringLiteral("Garden");
        site.latitude = 64.1;
        site.longitude = -21.9;
        site.height = 50;
        QVERIFY(WriteSite(path, site));
        QVERIFY(WriteFormSettings(path, form));
        const std::optional<Site> read = ReadSite(path);
        QVERIFY(read);
        QVERIFY(*read == site);
        QCOMPARE(ReadFormSettings(path).left, 5);
        QCOMPARE(ReadFormSettings(path).lang, 3);

        // Taken away: the window's keys stay.
        QVERIFY(WriteSite(path, std::nullopt));
        QVERIFY(!ReadSite(path));
        QCOMPARE(ReadFormSettings(path).left, 5);
        QVERIFY(!ReadSite(dir.filePath(QStringLiteral("missing.ini"))));
    }
};

QTEST_GUILESS_MAIN(PointingTest)
#include "tst_pointing.moc"
