#include "platform/ansicodepage.h"

#include <QSet>
#include <QTest>

namespace {
const int kPages[] = {1250, 1251, 1252, 1253, 1254, 1257};

QByteArray allBytes() {
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    return bytes;
}
} // namespace

class TstAnsiCodePage : public QObject {
    Q_OBJECT

private slots:
    void activeStartsAtSystemLocale();
    void setActiveIgnoresUnsupportedPages();
    void supportedPages();

    void letters_data();
    void letters();
    void unrepresentable_data();
    void unrepresentable();

    void roundTripOfEveryByte_data();
    void roundTripOfEveryByte();
    void undefinedBytesAreC1Controls_data();
    void undefinedBytesAreC1Controls();

    void forLocale_data();
    void forLocale();
};

void TstAnsiCodePage::activeStartsAtSystemLocale() {
    // Runs first: nothing has set the page yet.
    QCOMPARE(AnsiCodePage::active(), AnsiCodePage::forLocale(QLocale()));
}

void TstAnsiCodePage::setActiveIgnoresUnsupportedPages() {
    const int before = AnsiCodePage::active();
    AnsiCodePage::setActive(1254);
    QCOMPARE(AnsiCodePage::active(), 1254);
    AnsiCodePage::setActive(932);
    QCOMPARE(AnsiCodePage::active(), 1254);
    AnsiCodePage::setActive(0);
    QCOMPARE(AnsiCodePage::active(), 1254);
    AnsiCodePage::setActive(before);
}

void TstAnsiCodePage::supportedPages() {
    for (int cp : kPages)
        QVERIFY2(AnsiCodePage::isSupported(cp), qPrintable(QString::number(cp)));
    for (int cp : {0, 437, 850, 874, 932, 1255, 1256, 1258, 65001})
        QVERIFY2(!AnsiCodePage::isSupported(cp), qPrintable(QString::number(cp)));
}

// A letter and the byte it is stored as, both ways.
void TstAnsiCodePage::letters_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");

    QTest::newRow("1252 A") << 1252 << 0x41 << 0x41;
    QTest::newRow("1252 u umlaut") << 1252 << 0xFC << 0xFC;
    QTest::newRow("1252 euro") << 1252 << 0x80 << 0x20AC;
    QTest::newRow("1252 S caron") << 1252 << 0x8A << 0x0160;
    QTest::newRow("1252 Y diaeresis") << 1252 << 0x9F << 0x0178;
    QTest::newRow("1252 degree") << 1252 << 0xB0 << 0xB0;

    QTest::newRow("1250 a ogonek") << 1250 << 0xB9 << 0x0105;
    QTest::newRow("1250 A ogonek") << 1250 << 0xA5 << 0x0104;
    QTest::newRow("1250 c caron") << 1250 << 0xE8 << 0x010D;
    QTest::newRow("1250 o double acute") << 1250 << 0xF5 << 0x0151;
    QTest::newRow("1250 l stroke") << 1250 << 0xB3 << 0x0142;
    QTest::newRow("1250 euro") << 1250 << 0x80 << 0x20AC;

    QTest::newRow("1251 Zhe") << 1251 << 0xC6 << 0x0416;
    QTest::newRow("1251 A") << 1251 << 0xC0 << 0x0410;
    QTest::newRow("1251 ya") << 1251 << 0xFF << 0x044F;
    QTest::newRow("1251 Yo") << 1251 << 0xA8 << 0x0401;
    QTest::newRow("1251 Ukrainian ghe") << 1251 << 0xB4 << 0x0491;
    QTest::newRow("1251 Dje") << 1251 << 0x80 << 0x0402;
    QTest::newRow("1251 euro") << 1251 << 0x88 << 0x20AC;

    QTest::newRow("1253 Omega") << 1253 << 0xD9 << 0x03A9;
    QTest::newRow("1253 alpha") << 1253 << 0xE1 << 0x03B1;
    QTest::newRow("1253 Alpha tonos") << 1253 << 0xA2 << 0x0386;
    QTest::newRow("1253 final sigma") << 1253 << 0xF2 << 0x03C2;
    QTest::newRow("1253 euro") << 1253 << 0x80 << 0x20AC;

    QTest::newRow("1254 s cedilla") << 1254 << 0xFE << 0x015F;
    QTest::newRow("1254 S cedilla") << 1254 << 0xDE << 0x015E;
    QTest::newRow("1254 g breve") << 1254 << 0xF0 << 0x011F;
    QTest::newRow("1254 dotted I") << 1254 << 0xDD << 0x0130;
    QTest::newRow("1254 dotless i") << 1254 << 0xFD << 0x0131;
    QTest::newRow("1254 u umlaut") << 1254 << 0xFC << 0xFC;
    QTest::newRow("1254 euro") << 1254 << 0x80 << 0x20AC;

    QTest::newRow("1257 u ogonek") << 1257 << 0xF8 << 0x0173;
    QTest::newRow("1257 U ogonek") << 1257 << 0xD8 << 0x0172;
    QTest::newRow("1257 a ogonek") << 1257 << 0xE0 << 0x0105;
    QTest::newRow("1257 O stroke") << 1257 << 0xA8 << 0x00D8;
    QTest::newRow("1257 z caron") << 1257 << 0xFE << 0x017E;
    QTest::newRow("1257 euro") << 1257 << 0x80 << 0x20AC;
}

void TstAnsiCodePage::letters() {
    QFETCH(int, codePage);
    QFETCH(int, byte);
    QFETCH(int, codePoint);

    const QString text{QChar(char16_t(codePoint))};
    QCOMPARE(AnsiCodePage::encode(text, codePage), QByteArray(1, char(byte)));
    QCOMPARE(AnsiCodePage::decodeByte(uint8_t(byte), codePage), QChar(char16_t(codePoint)));
    QCOMPARE(AnsiCodePage::decode(QByteArray(1, char(byte)), codePage), text);
}

void TstAnsiCodePage::unrepresentable_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("CJK") << 1252 << QStringLiteral(u"a中b") << QByteArray("a?b");
    QTest::newRow("emoji is one character") << 1252 << QStringLiteral(u"a😀b") << QByteArray("a?b");
    QTest::newRow("two emoji") << 1254 << QStringLiteral(u"😀😀") << QByteArray("??");
    QTest::newRow("lone high surrogate")
        << 1252 << (QStringLiteral("a") + QChar(0xD83D) + "b") << QByteArray("a?b");
    QTest::newRow("lone low surrogate")
        << 1252 << (QChar(0xDE00) + QStringLiteral("b")) << QByteArray("?b");
    QTest::newRow("high surrogate at end")
        << 1252 << (QStringLiteral("ab") + QChar(0xD83D)) << QByteArray("ab?");
    QTest::newRow("Cyrillic on 1252") << 1252 << QStringLiteral(u"Ж") << QByteArray("?");
    QTest::newRow("Turkish s on 1252") << 1252 << QStringLiteral(u"ş") << QByteArray("?");
    QTest::newRow("Latin-1 on 1251") << 1251 << QStringLiteral(u"ü") << QByteArray("?");
    QTest::newRow("Greek on 1250") << 1250 << QStringLiteral(u"Ω") << QByteArray("?");
    QTest::newRow("Icelandic eth on 1254") << 1254 << QStringLiteral(u"ð") << QByteArray("?");
    QTest::newRow("mixed Turkish")
        << 1254 << QStringLiteral(u"Türksat ş😀ğ") << QByteArray("T\xFCrksat \xFE?\xF0");
}

void TstAnsiCodePage::unrepresentable() {
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(AnsiCodePage::encode(text, codePage), bytes);
}

void TstAnsiCodePage::roundTripOfEveryByte_data() {
    QTest::addColumn<int>("codePage");
    for (int cp : kPages)
        QTest::addRow("%d", cp) << cp;
}

void TstAnsiCodePage::roundTripOfEveryByte() {
    QFETCH(int, codePage);
    const QByteArray bytes = allBytes();
    const QString text = AnsiCodePage::decode(bytes, codePage);
    QCOMPARE(text.size(), 256);
    // Every byte its own character: decoding loses nothing.
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    for (int b = 0; b < 256; ++b)
        QCOMPARE(AnsiCodePage::decodeByte(uint8_t(b), codePage), text.at(b));
    QCOMPARE(AnsiCodePage::encode(text, codePage), bytes);
}

// The bytes between 0x80 and 0x9F that the page leaves undefined, and no
// others, decode to the C1 control of the same value.
void TstAnsiCodePage::undefinedBytesAreC1Controls_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QList<int>>("undefined");

    QTest::newRow("1250") << 1250 << QList<int>{0x81, 0x83, 0x88, 0x90, 0x98};
    QTest::newRow("1251") << 1251 << QList<int>{0x98};
    QTest::newRow("1252") << 1252 << QList<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D};
    QTest::newRow("1253") << 1253 << QList<int>{0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F,
                                                0x90, 0x98, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F};
    QTest::newRow("1254") << 1254 << QList<int>{0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E};
    QTest::newRow("1257") << 1257
                          << QList<int>{0x81, 0x83, 0x88, 0x8A, 0x8C, 0x90, 0x98, 0x9A, 0x9C, 0x9F};
}

void TstAnsiCodePage::undefinedBytesAreC1Controls() {
    QFETCH(int, codePage);
    QFETCH(QList<int>, undefined);
    QList<int> c1;
    for (int b = 0x80; b < 0xA0; ++b) {
        if (AnsiCodePage::decodeByte(uint8_t(b), codePage) == QChar(char16_t(b)))
            c1.append(b);
    }
    QCOMPARE(c1, undefined);
    for (int b : undefined)
        QCOMPARE(AnsiCodePage::encode(QString(QChar(char16_t(b))), codePage),
                 QByteArray(1, char(b)));
}

void TstAnsiCodePage::forLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("codePage");

    QTest::newRow("C") << QLocale::c() << 1252;
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << 1252;
    QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << 1252;
    QTest::newRow("fr_FR") << QLocale(QStringLiteral("fr_FR")) << 1252;
    QTest::newRow("pt_BR") << QLocale(QStringLiteral("pt_BR")) << 1252;

    QTest::newRow("pl_PL") << QLocale(QStringLiteral("pl_PL")) << 1250;
    QTest::newRow("cs_CZ") << QLocale(QStringLiteral("cs_CZ")) << 1250;
    QTest::newRow("hu_HU") << QLocale(QStringLiteral("hu_HU")) << 1250;
    QTest::newRow("ro_RO") << QLocale(QStringLiteral("ro_RO")) << 1250;
    QTest::newRow("hr_HR") << QLocale(QStringLiteral("hr_HR")) << 1250;
    QTest::newRow("sq_AL") << QLocale(QStringLiteral("sq_AL")) << 1250;
    QTest::newRow("sr_Latn_RS") << QLocale(QStringLiteral("sr_Latn_RS")) << 1250;

    QTest::newRow("ru_RU") << QLocale(QStringLiteral("ru_RU")) << 1251;
    QTest::newRow("uk_UA") << QLocale(QStringLiteral("uk_UA")) << 1251;
    QTest::newRow("bg_BG") << QLocale(QStringLiteral("bg_BG")) << 1251;
    QTest::newRow("kk_KZ") << QLocale(QStringLiteral("kk_KZ")) << 1251;
    QTest::newRow("sr_Cyrl_RS") << QLocale(QStringLiteral("sr_Cyrl_RS")) << 1251;

    QTest::newRow("el_GR") << QLocale(QStringLiteral("el_GR")) << 1253;

    QTest::newRow("tr_TR") << QLocale(QStringLiteral("tr_TR")) << 1254;
    QTest::newRow("az_Latn_AZ") << QLocale(QStringLiteral("az_Latn_AZ")) << 1254;
    QTest::newRow("az_Cyrl_AZ") << QLocale(QStringLiteral("az_Cyrl_AZ")) << 1251;

    QTest::newRow("lt_LT") << QLocale(QStringLiteral("lt_LT")) << 1257;
    QTest::newRow("lv_LV") << QLocale(QStringLiteral("lv_LV")) << 1257;
    QTest::newRow("et_EE") << QLocale(QStringLiteral("et_EE")) << 1257;

    // Windows would pick 932, 936, 1255 or 1256; only the single-byte
    // Latin, Cyrillic and Greek pages exist here, so 1252 stands in.
    QTest::newRow("ja_JP") << QLocale(QStringLiteral("ja_JP")) << 1252;
    QTest::newRow("zh_CN") << QLocale(QStringLiteral("zh_CN")) << 1252;
    QTest::newRow("he_IL") << QLocale(QStringLiteral("he_IL")) << 1252;
    QTest::newRow("ar_EG") << QLocale(QStringLiteral("ar_EG")) << 1252;
}

void TstAnsiCodePage::forLocale() {
    QFETCH(QLocale, locale);
    QFETCH(int, codePage);
    QCOMPARE(AnsiCodePage::forLocale(locale), codePage);
}

QTEST_GUILESS_MAIN(TstAnsiCodePage)
#include "tst_ansicodepage.moc"
