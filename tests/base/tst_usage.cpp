#include "base/usage.h"

#include <QtTest>

// The usage text of the ribbon's bars and of the command line's info: one
// rule for both, truncating, with a 32-bit product.
class TestUsage : public QObject {
    Q_OBJECT

private slots:
    void usageText_data();
    void usageText();
};

void TestUsage::usageText_data() {
    QTest::addColumn<unsigned>("count");
    QTest::addColumn<unsigned>("maximum");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << 0u << 248u << "0 (0%)";
    QTest::newRow("half the satellites") << 124u << 248u << "124 (50%)";
    QTest::newRow("truncates to 0") << 59u << 6000u << "59 (0%)";
    QTest::newRow("truncates to 99") << 5999u << 6000u << "5999 (99%)";
    QTest::newRow("full") << 10000u << 10000u << "10000 (100%)";
    QTest::newRow("over the maximum") << 249u << 248u << "249 (100%)";
    QTest::newRow("transponders over") << 6001u << 6000u << "6001 (100%)";
    QTest::newRow("one channel") << 1u << 10000u << "1 (0%)";
    QTest::newRow("247 satellites") << 247u << 248u << "247 (99%)";
    // Rounding edges: never rounded up, exact percents stay exact.
    QTest::newRow("one third") << 1u << 3u << "1 (33%)";
    QTest::newRow("two thirds, not 67") << 2u << 3u << "2 (66%)";
    QTest::newRow("just below 1%") << 99u << 10000u << "99 (0%)";
    QTest::newRow("exactly 1%") << 100u << 10000u << "100 (1%)";
    QTest::newRow("99.5% shows 99") << 199u << 200u << "199 (99%)";
    QTest::newRow("not capped at 100") << 496u << 248u << "496 (200%)";
    // A maximum of 0 shows 0%, whatever the count; no division by zero.
    QTest::newRow("no maximum, empty") << 0u << 0u << "0 (0%)";
    QTest::newRow("no maximum, some") << 5u << 0u << "5 (0%)";
    QTest::newRow("no maximum, largest count") << 4294967295u << 0u << "4294967295 (0%)";
    // n * 100 wraps in 32 bits: 42949673 * 100 = 4294967300 = 4 (mod 2^32).
    QTest::newRow("product wraps") << 42949673u << 1u << "42949673 (4%)";
    QTest::newRow("largest product that fits") << 42949672u << 42949672u << "42949672 (100%)";
    QTest::newRow("first product that wraps") << 42949673u << 42949673u << "42949673 (0%)";
}

void TestUsage::usageText() {
    QFETCH(unsigned, count);
    QFETCH(unsigned, maximum);
    QFETCH(QString, expected);
    QCOMPARE(UsageText(count, maximum), expected);
}

QTEST_GUILESS_MAIN(TestUsage)
#include "tst_usage.moc"
