#include "database/codetables.h"
#include "database/names.h"
#include "localisation/messages.h"
#include "platform/ansicodepage.h"
#include "support/randomdb.h"

#include <QTest>

Q_DECLARE_METATYPE(NameField)

namespace {
NameField bytesField(const QByteArray& bytes) {
    NameField field{};
    for (int i = 0; i < bytes.size() && i < 16; ++i)
        field[size_t(i)] = uint8_t(bytes.at(i));
    return field;
}

// Sets the active code page for one test and puts the previous one back.
class ActivePage {
public:
    explicit ActivePage(int codePage) : previous_(AnsiCodePage::active()) {
        AnsiCodePage::setActive(codePage);
    }
    ~ActivePage() { AnsiCodePage::setActive(previous_); }

private:
    int previous_;
};

class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};
} // namespace

class TstCodeTables : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    // Names.
    void packName_data();
    void packName();
    void packNameClearsOldBytes();
    void unpackName_data();
    void unpackName();
    void nameRoundTripOnEveryPage();

    // Codes to texts.
    void diseqcTypeText_data();
    void diseqcTypeText();
    void diseqcPortText_data();
    void diseqcPortText();
    void diseqcPortTextIsTheEditorItem();
    void lnbPowerText_data();
    void lnbPowerText();
    void orbitText_data();
    void orbitText();
    void orbitTextUsesDefaultLocale();
    void polarityText_data();
    void polarityText();
    void codecTexts_data();
    void codecTexts();
    void tpLabel_data();
    void tpLabel();
    void fixedListWords();
    void translatableListWords();

    // The editors' lists.
    void editorItems_data();
    void editorItems();
    void listTextsMatchEditorWhereTheySayTheSame();
};

void TstCodeTables::cleanup() {
    MessageConstants::resetToDefaults();
}

void TstCodeTables::packName_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes"); // the 16 stored bytes

    QTest::newRow("empty") << 1252 << QString() << QByteArray(16, 0);
    QTest::newRow("short") << 1252 << QStringLiteral("Astra")
                           << QByteArray("Astra").leftJustified(16, '\0');
    QTest::newRow("15 characters") << 1252 << QStringLiteral("ABCDEFGHIJKLMNO")
                                   << QByteArray("ABCDEFGHIJKLMNO").leftJustified(16, '\0');
    QTest::newRow("16 characters cut to 15")
        << 1252 << QStringLiteral("ABCDEFGHIJKLMNOP")
        << QByteArray("ABCDEFGHIJKLMNO").leftJustified(16, '\0');
    QTest::newRow("20 characters cut to 15")
        << 1252 << QStringLiteral("ABCDEFGHIJKLMNOPQRST")
        << QByteArray("ABCDEFGHIJKLMNO").leftJustified(16, '\0');
    QTest::newRow("no trimming or case change")
        << 1252 << QStringLiteral(" a b ") << QByteArray(" a b ").leftJustified(16, '\0');
    QTest::newRow("Turkish on 1254") << 1254 << QStringLiteral(u"Türksat ş")
                                     << QByteArray("T\xFCrksat \xFE").leftJustified(16, '\0');
    QTest::newRow("Cyrillic on 1251")
        << 1251 << QStringLiteral(u"ЖК") << QByteArray("\xC6\xCA").leftJustified(16, '\0');
    QTest::newRow("Cyrillic on 1252")
        << 1252 << QStringLiteral(u"ЖК") << QByteArray("??").leftJustified(16, '\0');
    // An emoji is one character: one '?' and one of the 15 places.
    QTest::newRow("emoji counts once")
        << 1252 << (QStringLiteral("ABCDEFGHIJKLMN") + QStringLiteral(u"😀") + "XYZ")
        << QByteArray("ABCDEFGHIJKLMN?").leftJustified(16, '\0');
    QTest::newRow("15 emoji") << 1252 << QString(QStringLiteral(u"😀")).repeated(20)
                              << QByteArray(15, '?').leftJustified(16, '\0');
}

void TstCodeTables::packName() {
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    ActivePage page(codePage);
    NameField field{};
    PackName(text, field);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(field.data()), 16), bytes);
}

void TstCodeTables::packNameClearsOldBytes() {
    NameField field;
    field.fill(0xFF);
    PackName(QStringLiteral("AB"), field);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(field.data()), 16),
             QByteArray("AB").leftJustified(16, '\0'));
}

void TstCodeTables::unpackName_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<NameField>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("all zero") << 1252 << NameField{} << QString();
    QTest::newRow("16 characters, no terminator")
        << 1252 << bytesField("ABCDEFGHIJKLMNOP") << QStringLiteral("ABCDEFGHIJKLMNOP");
    QTest::newRow("stops at first zero")
        << 1252 << bytesField(QByteArray("AB\0CD", 5)) << QStringLiteral("AB");
    QTest::newRow("leading zero") << 1252 << bytesField(QByteArray("\0AB", 3)) << QString();
    QTest::newRow("1254 bytes") << 1254 << bytesField("\xDE\xFE\xF0\xFD")
                                << QStringLiteral(u"Şşğı");
    QTest::newRow("1251 bytes") << 1251 << bytesField("\xC6\xE6") << QStringLiteral(u"Жж");
    QTest::newRow("same bytes on 1252") << 1252 << bytesField("\xC6\xE6") << QStringLiteral(u"Ææ");
    QTest::newRow("undefined byte kept")
        << 1252 << bytesField("\x81") << QString(QChar(char16_t(0x81)));
}

void TstCodeTables::unpackName() {
    QFETCH(int, codePage);
    QFETCH(NameField, field);
    QFETCH(QString, text);
    ActivePage page(codePage);
    QCOMPARE(UnpackName(field), text);
}

// Any field this program writes reads back and packs to the same bytes,
// on every page.
void TstCodeTables::nameRoundTripOnEveryPage() {
    for (int cp : {1250, 1251, 1252, 1253, 1254, 1257}) {
        ActivePage page(cp);
        for (int first = 1; first < 256; first += 15) {
            NameField field{};
            for (int i = 0; i < 15; ++i)
                field[size_t(i)] = uint8_t(std::min(255, first + i));
            NameField again;
            again.fill(0xAA);
            PackName(UnpackName(field), again);
            QVERIFY2(again == field,
                     qPrintable(QStringLiteral("page %1 from byte %2").arg(cp).arg(first)));
        }
    }
}

void TstCodeTables::diseqcTypeText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "NONE";
    QTest::newRow("1") << 1 << "TONE BURST";
    QTest::newRow("2") << 2 << "DISEQC 1.0";
    QTest::newRow("3") << 3 << "DISEQC 1.1";
    QTest::newRow("4") << 4 << "DISEQC 1.2 MOTOR";
    QTest::newRow("5") << 5 << "USALS MOTOR";
    QTest::newRow("6") << 6 << "UNICABLE";
    QTest::newRow("7") << 7 << "UNICABLE II";
    QTest::newRow("8") << 8 << "NONE";
    QTest::newRow("255") << 255 << "NONE";
    QTest::newRow("-1") << -1 << "NONE";
}

void TstCodeTables::diseqcTypeText() {
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(DiseqcTypeText(type), text);
}

void TstCodeTables::diseqcPortText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("text");

    QTest::newRow("tone 0") << 1 << 0 << "TONE A";
    QTest::newRow("tone 1") << 1 << 1 << "TONE B";
    QTest::newRow("tone 2 bit 0 clear") << 1 << 2 << "TONE A";
    QTest::newRow("tone 255") << 1 << 255 << "TONE B";
    QTest::newRow("1.0 port 0") << 2 << 0 << "PORT A";
    QTest::newRow("1.0 port 3") << 2 << 3 << "PORT D";
    QTest::newRow("1.0 port 5") << 2 << 5 << "PORT B";
    QTest::newRow("1.1 port 0") << 3 << 0 << "PORT 1";
    QTest::newRow("1.1 port 9") << 3 << 9 << "PORT 10";
    QTest::newRow("1.1 port 15") << 3 << 15 << "PORT 16";
    QTest::newRow("1.1 port 16 wraps") << 3 << 16 << "PORT 1";
    QTest::newRow("motor port 9") << 4 << 9 << "PORT 10";
    QTest::newRow("usals port 255") << 5 << 255 << "PORT 16";
    QTest::newRow("unicable port 0") << 6 << 0 << "SAT A MODE 1";
    QTest::newRow("unicable port 4") << 6 << 4 << "SAT A MODE 5";
    QTest::newRow("unicable port 7") << 6 << 7 << "SAT A MODE 8";
    QTest::newRow("unicable port 8") << 6 << 8 << "SAT B MODE 1";
    QTest::newRow("unicable port 15") << 6 << 15 << "SAT B MODE 8";
    QTest::newRow("unicable port 20") << 6 << 20 << "SAT A MODE 5";
    QTest::newRow("unicable II port 0") << 7 << 0 << "SAT A MODE 1";
    QTest::newRow("unicable II port 31") << 7 << 31 << "SAT A MODE 32";
    QTest::newRow("unicable II port 32") << 7 << 32 << "SAT B MODE 1";
    QTest::newRow("unicable II port 63") << 7 << 63 << "SAT B MODE 32";
    QTest::newRow("unicable II port 64") << 7 << 64 << "";
    QTest::newRow("unicable II port 255") << 7 << 255 << "";
    QTest::newRow("type 0") << 0 << 0 << "";
    QTest::newRow("type 0 port 3") << 0 << 3 << "";
    QTest::newRow("type 8") << 8 << 0 << "";
    QTest::newRow("type -1") << -1 << 0 << "";
}

void TstCodeTables::diseqcPortText() {
    QFETCH(int, type);
    QFETCH(int, port);
    QFETCH(QString, text);
    QCOMPARE(DiseqcPortText(type, uint8_t(port)), text);
}

// The list view names a port by the item the satellite editor shows for it.
void TstCodeTables::diseqcPortTextIsTheEditorItem() {
    const int masks[] = {0, 1, 3, 15, 15, 15, 15, 255};
    for (int type = 0; type <= 9; ++type) {
        const QStringList items = EditorItems::diseqcPort(type);
        for (int port = 0; port < 256; ++port) {
            const QString text = DiseqcPortText(type, uint8_t(port));
            if (type < 1 || type > 7) {
                QVERIFY(items.isEmpty());
                QCOMPARE(text, QString());
                continue;
            }
            const int position = port & masks[type];
            const QString expected = position < items.size() ? items.at(position) : QString();
            QVERIFY2(
                text == expected,
                qPrintable(QStringLiteral("type %1 port %2: %3").arg(type).arg(port).arg(text)));
        }
    }
    // Every item is reachable from its own position.
    for (int type = 1; type <= 7; ++type) {
        const QStringList items = EditorItems::diseqcPort(type);
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(DiseqcPortText(type, uint8_t(i)), items.at(i));
    }
}

void TstCodeTables::lnbPowerText_data() {
    QTest::addColumn<int>("power");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "OFF";
    QTest::newRow("1") << 1 << "13V";
    QTest::newRow("2") << 2 << "18V";
    QTest::newRow("3") << 3 << "21V";
    QTest::newRow("4") << 4 << "13V 22KHZ";
    QTest::newRow("5") << 5 << "18V 22KHZ";
    QTest::newRow("6") << 6 << "AUTO";
    QTest::newRow("7") << 7 << "OFF";
    QTest::newRow("255") << 255 << "OFF";
    QTest::newRow("-1") << -1 << "OFF";
}

void TstCodeTables::lnbPowerText() {
    QFETCH(int, power);
    QFETCH(QString, text);
    QCOMPARE(LnbPowerText(power), text);
}

void TstCodeTables::orbitText_data() {
    QTest::addColumn<int>("orbit");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("19.2 E") << 0x80C0 << english << QStringLiteral(u"19.2° E");
    QTest::newRow("13.0 W") << 130 << english << QStringLiteral(u"13.0° W");
    QTest::newRow("0.0 W") << 0 << english << QStringLiteral(u"0.0° W");
    QTest::newRow("0.5 W keeps integer digit") << 5 << english << QStringLiteral(u"0.5° W");
    QTest::newRow("0.0 E") << 0x8000 << english << QStringLiteral(u"0.0° E");
    QTest::newRow("180.0 E") << (0x8000 | 1800) << english << QStringLiteral(u"180.0° E");
    QTest::newRow("largest, no grouping") << 0xFFFF << english << QStringLiteral(u"3276.7° E");
    QTest::newRow("largest west") << 0x7FFF << english << QStringLiteral(u"3276.7° W");
    QTest::newRow("comma 19,2 E") << 0x80C0 << german << QStringLiteral(u"19,2° E");
    QTest::newRow("comma, no grouping") << 0xFFFF << german << QStringLiteral(u"3276,7° E");
    QTest::newRow("C locale") << 130 << QLocale::c() << QStringLiteral(u"13.0° W");
}

void TstCodeTables::orbitText() {
    QFETCH(int, orbit);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    const QString result = OrbitText(uint16_t(orbit), locale);
    QCOMPARE(result, text);
    QVERIFY(result.contains(QChar(0x00B0)));
}

void TstCodeTables::orbitTextUsesDefaultLocale() {
    {
        DefaultLocale locale(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(OrbitText(0x80C0), QStringLiteral(u"19,2° E"));
    }
    {
        DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(OrbitText(0x80C0), QStringLiteral(u"19.2° E"));
    }
}

void TstCodeTables::polarityText_data() {
    QTest::addColumn<int>("polarity");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "VER";
    QTest::newRow("1") << 1 << "HOR";
    QTest::newRow("2") << 2 << "LEFT";
    QTest::newRow("3") << 3 << "RIGHT";
    QTest::newRow("4") << 4 << "VER";
    QTest::newRow("255") << 255 << "VER";
    QTest::newRow("-1") << -1 << "VER";
}

void TstCodeTables::polarityText() {
    QFETCH(int, polarity);
    QFETCH(QString, text);
    QCOMPARE(PolarityText(polarity), text);
}

void TstCodeTables::codecTexts_data() {
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("codec");
    QTest::addColumn<QString>("text");
    QTest::newRow("video 0") << true << 0 << "MPEG2";
    QTest::newRow("video 1") << true << 1 << "H.264";
    QTest::newRow("video 2") << true << 2 << "?";
    QTest::newRow("video 255") << true << 255 << "?";
    QTest::newRow("video -1") << true << -1 << "?";
    QTest::newRow("audio 0") << false << 0 << "?";
    QTest::newRow("audio 1") << false << 1 << "MPEG";
    QTest::newRow("audio 2") << false << 2 << "AC3";
    QTest::newRow("audio 3") << false << 3 << "MPEG";
    QTest::newRow("audio 4") << false << 4 << "MPEG4";
    QTest::newRow("audio 5") << false << 5 << "AAC";
    QTest::newRow("audio 6") << false << 6 << "AC3P";
    QTest::newRow("audio 7") << false << 7 << "AC3";
    QTest::newRow("audio 8") << false << 8 << "?";
    QTest::newRow("audio 255") << false << 255 << "?";
    QTest::newRow("audio -1") << false << -1 << "?";
}

void TstCodeTables::codecTexts() {
    QFETCH(bool, video);
    QFETCH(int, codec);
    QFETCH(QString, text);
    QCOMPARE(video ? VideoCodecText(codec) : AudioCodecText(codec), text);
}

void TstCodeTables::tpLabel_data() {
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("polarity");
    QTest::addColumn<int>("symbolRate");
    QTest::addColumn<QString>("label");
    QTest::newRow("vertical") << 11778 << 0 << 27500 << "11778-V-27500";
    QTest::newRow("horizontal") << 12515 << 1 << 22000 << "12515-H-22000";
    QTest::newRow("left") << 3840 << 2 << 1000 << "3840-L-1000";
    QTest::newRow("right") << 4000 << 3 << 999 << "4000-R-999";
    QTest::newRow("polarity 7 is V") << 10714 << 7 << 22000 << "10714-V-22000";
    QTest::newRow("polarity 255 is V") << 10714 << 255 << 22000 << "10714-V-22000";
    QTest::newRow("zeros") << 0 << 0 << 0 << "0-V-0";
    QTest::newRow("largest, no grouping") << 65535 << 1 << 65535 << "65535-H-65535";
}

void TstCodeTables::tpLabel() {
    QFETCH(int, frequency);
    QFETCH(int, polarity);
    QFETCH(int, symbolRate);
    QFETCH(QString, label);

    // A grouping locale must not put separators into the numbers.
    DefaultLocale locale(QLocale(QLocale::German, QLocale::Germany));
    auto db = NewDatabase();
    db->TpCount = 3;
    TTpRecord& tp = db->TpList[2];
    tp.Frequency = uint16_t(frequency);
    tp.Polarity = uint8_t(polarity);
    tp.SymbolRate = uint16_t(symbolRate);
    QCOMPARE(TpLabel(*db, 2), label);
    QCOMPARE(TpLabel(*db, 0), QStringLiteral("0-V-0"));
}

void TstCodeTables::fixedListWords() {
    QCOMPARE(LnbTypeText(0), QStringLiteral("UNIVERSAL"));
    QCOMPARE(LnbTypeText(1), QStringLiteral("MDU"));
    QCOMPARE(LnbTypeText(2), QStringLiteral("SINGLE"));
    QCOMPARE(LnbTypeText(3), QStringLiteral("SINGLE"));
    QCOMPARE(LnbTypeText(255), QStringLiteral("SINGLE"));
    QCOMPARE(ScrambledText(0), QStringLiteral("FTA"));
    QCOMPARE(ScrambledText(1), QStringLiteral("$"));
    QCOMPARE(ScrambledText(0xFFFF), QStringLiteral("$"));
}

// YES/NO/TV/RADIO follow the language; the other list words do not.
void TstCodeTables::translatableListWords() {
    QCOMPARE(FlagText(1), QStringLiteral("YES"));
    QCOMPARE(FlagText(0), QStringLiteral("NO"));
    QCOMPARE(FlagText(2), QStringLiteral("NO"));
    QCOMPARE(FlagText(255), QStringLiteral("NO"));
    QCOMPARE(RadioText(0), QStringLiteral("TV"));
    QCOMPARE(RadioText(1), QStringLiteral("RADIO"));
    QCOMPARE(RadioText(255), QStringLiteral("RADIO"));

    MessageConstants::apply({{QStringLiteral("YES"), QStringLiteral(u"EVET")},
                             {QStringLiteral("NO"), QStringLiteral(u"HAYIR")},
                             {QStringLiteral("TV"), QStringLiteral(u"TELEVİZYON")},
                             {QStringLiteral("RADIO"), QStringLiteral(u"RADYO")}});
    QCOMPARE(FlagText(1), QStringLiteral(u"EVET"));
    QCOMPARE(FlagText(0), QStringLiteral(u"HAYIR"));
    QCOMPARE(RadioText(0), QStringLiteral(u"TELEVİZYON"));
    QCOMPARE(RadioText(1), QStringLiteral(u"RADYO"));
    QCOMPARE(ScrambledText(0), QStringLiteral("FTA"));
    QCOMPARE(LnbTypeText(0), QStringLiteral("UNIVERSAL"));
}

void TstCodeTables::editorItems_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("cxCB_LNB_Type")
        << EditorItems::lnbType() << QStringList{"UNIVERSAL", "MDU", "SINGLE"};
    QTest::newRow("cxCB_Circular") << EditorItems::circular() << QStringList{"NO", "YES"};
    QTest::newRow("cxCB_LNB_Power")
        << EditorItems::lnbPower()
        << QStringList{"0V (OFF)", "13V", "18V", "21V", "13V 22KHz", "18V 22KHz", "AUTO"};
    QTest::newRow("cxCB_DiseqcType")
        << EditorItems::diseqcType()
        << QStringList{"NONE",        "TONE BURST", "DISEQC 1.0", "DISEQC 1.1", "DISEQC 1.2 MOTOR",
                       "USALS MOTOR", "UNICABLE",   "UNICABLE II"};
    QTest::newRow("cxCB_OrbitDir") << EditorItems::orbitDir() << QStringList{"W", "E"};
    QTest::newRow("cxCB_Polarity")
        << EditorItems::polarity() << QStringList{"VERTICAL", "HORIZONTAL", "LEFT", "RIGHT"};
    QTest::newRow("cxCB_Radio") << EditorItems::radio() << QStringList{"TV", "RADIO"};
    QTest::newRow("cxCB_VideoCodec") << EditorItems::videoCodec() << QStringList{"MPEG2", "H.264"};
    QTest::newRow("cxCB_AudioCodec")
        << EditorItems::audioCodec()
        << QStringList{"?", "MPEG", "AC3", "MPEG", "MPEG4", "AAC", "AC3P", "AC3"};
    QTest::newRow("ports of tone burst")
        << EditorItems::diseqcPort(1) << QStringList{"TONE A", "TONE B"};
    QTest::newRow("ports of DiSEqC 1.0")
        << EditorItems::diseqcPort(2) << QStringList{"PORT A", "PORT B", "PORT C", "PORT D"};
    QTest::newRow("no ports for NONE") << EditorItems::diseqcPort(0) << QStringList{};
    QTest::newRow("no ports for type 8") << EditorItems::diseqcPort(8) << QStringList{};
}

void TstCodeTables::editorItems() {
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);
    QCOMPARE(items, expected);
}

// The long port lists and the codes that share their words with the
// editor are checked against the editor lists rather than retyped.
void TstCodeTables::listTextsMatchEditorWhereTheySayTheSame() {
    const QStringList types = EditorItems::diseqcType();
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(DiseqcTypeText(i), types.at(i));
    const QStringList audio = EditorItems::audioCodec();
    for (int i = 0; i < audio.size(); ++i)
        QCOMPARE(AudioCodecText(i), audio.at(i));
    const QStringList video = EditorItems::videoCodec();
    for (int i = 0; i < video.size(); ++i)
        QCOMPARE(VideoCodecText(i), video.at(i));
    const QStringList lnbTypes = EditorItems::lnbType();
    for (int i = 0; i < lnbTypes.size(); ++i)
        QCOMPARE(LnbTypeText(i), lnbTypes.at(i));

    QCOMPARE(EditorItems::diseqcPort(3).size(), 16);
    QCOMPARE(EditorItems::diseqcPort(3).first(), QStringLiteral("PORT 1"));
    QCOMPARE(EditorItems::diseqcPort(3).last(), QStringLiteral("PORT 16"));
    QCOMPARE(EditorItems::diseqcPort(4), EditorItems::diseqcPort(3));
    QCOMPARE(EditorItems::diseqcPort(5), EditorItems::diseqcPort(3));
    QCOMPARE(EditorItems::diseqcPort(6).size(), 16);
    QCOMPARE(EditorItems::diseqcPort(6).at(7), QStringLiteral("SAT A MODE 8"));
    QCOMPARE(EditorItems::diseqcPort(6).at(8), QStringLiteral("SAT B MODE 1"));
    QCOMPARE(EditorItems::diseqcPort(7).size(), 64);
    QCOMPARE(EditorItems::diseqcPort(7).at(31), QStringLiteral("SAT A MODE 32"));
    QCOMPARE(EditorItems::diseqcPort(7).at(32), QStringLiteral("SAT B MODE 1"));

    // The editor's power and polarity lists are worded differently, but
    // line up code by code.
    QCOMPARE(EditorItems::lnbPower().size(), 7);
    QCOMPARE(EditorItems::polarity().size(), 4);
    for (int i = 0; i < 4; ++i)
        QVERIFY(EditorItems::polarity().at(i).startsWith(PolarityText(i)));
}

QTEST_GUILESS_MAIN(TstCodeTables)
#include "tst_codetables.moc"
