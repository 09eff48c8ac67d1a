#include "base/displayformat.h"

#include <QtTest>

// One reading of a display format for the grid columns, their filters and
// the spin boxes of the dialogs.
class TestDisplayFormat : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void readInteger_data();
    void readInteger();
};

void TestDisplayFormat::parse_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("hasNumber");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shows9750"); // a grid cell holding 9750

    QTest::newRow("unit") << "0 MHz" << true << ""
                          << " MHz" << 0 << "9750 MHz";
    QTest::newRow("translated unit") << "0 МГц" << true << ""
                                     << " МГц" << 0 << "9750 МГц";
    QTest::newRow("text before") << "f=0" << true << "f="
                                 << "" << 0 << "f=9750";
    QTest::newRow("both sides") << "LO 0 MHz" << true << "LO "
                                << " MHz" << 0 << "LO 9750 MHz";
    QTest::newRow("hash placeholder") << "# kS/s" << true << ""
                                      << " kS/s" << 0 << "9750 kS/s";
    QTest::newRow("one decimal") << "0.0 °" << true << ""
                                 << " °" << 1 << "9750.0 °";
    QTest::newRow("two decimals") << "0.00" << true << ""
                                  << "" << 2 << "9750.00";
    QTest::newRow("optional decimals") << "0.## dB" << true << ""
                                       << " dB" << 0 << "9750 dB";
    QTest::newRow("grouping comma") << "#,##0 MHz" << true << ""
                                    << " MHz" << 0 << "9750 MHz";
    QTest::newRow("only the first run") << "0 MHz (0)" << true << ""
                                        << " MHz (0)" << 0 << "9750 MHz (0)";
    QTest::newRow("point after the run") << "0. MHz" << true << ""
                                         << " MHz" << 0 << "9750 MHz";
    QTest::newRow("point before the run") << "v.0" << true << "v."
                                          << "" << 0 << "v.9750";
    QTest::newRow("no placeholder") << "MHz" << false << ""
                                    << "" << 0 << "9750";
    QTest::newRow("empty") << "" << false << ""
                           << "" << 0 << "9750";
}

void TestDisplayFormat::parse() {
    QFETCH(QString, format);
    QFETCH(bool, hasNumber);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(int, decimals);
    QFETCH(QString, shows9750);
    const DisplayFormat f = DisplayFormat::parse(format);
    QCOMPARE(f.hasNumber, hasNumber);
    QCOMPARE(f.prefix, prefix);
    QCOMPARE(f.suffix, suffix);
    QCOMPARE(f.decimals, decimals);
    QCOMPARE(f.showInteger(9750), shows9750);
    // What the grid shows reads back as the number.
    qlonglong n = 0;
    QVERIFY(f.readInteger(shows9750, n));
    QCOMPARE(n, 9750);
}

void TestDisplayFormat::readInteger_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qlonglong>("number");

    QTest::newRow("plain number") << "0 MHz"
                                  << "9750" << true << 9750LL;
    QTest::newRow("spaces and case") << "0 MHz"
                                     << "  9750mhz " << true << 9750LL;
    QTest::newRow("negative") << "0 MHz"
                              << "-5 MHz" << true << -5LL;
    QTest::newRow("unit only") << "0 MHz"
                               << "MHz" << false << 0LL;
    QTest::newRow("other unit") << "0 MHz"
                                << "9750 kHz" << false << 0LL;
    QTest::newRow("decimals shown") << "0.0 MHz"
                                    << "9750.0 MHz" << true << 9750LL;
    QTest::newRow("decimals left out") << "0.0 MHz"
                                       << "9750 MHz" << true << 9750LL;
    QTest::newRow("a fraction") << "0.0 MHz"
                                << "9750.5 MHz" << false << 0LL;
    QTest::newRow("prefix") << "f=0"
                            << "f=12" << true << 12LL;
    QTest::newRow("no placeholder") << "MHz"
                                    << "12 MHz" << false << 0LL;
    QTest::newRow("no format, a word") << ""
                                       << "abc" << false << 0LL;
}

void TestDisplayFormat::readInteger() {
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qlonglong, number);
    qlonglong n = 0;
    QCOMPARE(DisplayFormat::parse(format).readInteger(text, n), ok);
    if (ok)
        QCOMPARE(n, number);
}

QTEST_GUILESS_MAIN(TestDisplayFormat)
#include "tst_displayformat.moc"
