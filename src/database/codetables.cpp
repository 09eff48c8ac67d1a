#include "database/codetables.h"

#include "localisation/messages.h"

namespace {

// The item at position code, or fallback outside the list.
QString itemAt(const QStringList& items, int code, const QString& fallback) {
    if (code < 0 || code >= items.size())
        return fallback;
    return items.at(code);
}

QStringList numbered(const QString& prefix, int first, int last) {
    QStringList items;
    for (int n = first; n <= last; ++n)
        items.append(prefix + QString::number(n));
    return items;
}

// Where the list views and the editors word the same code differently,
// both tables sit here side by side, position = code.
const QStringList& lnbPowerEditorItems() {
    static const QStringList items = {
        QStringLiteral("0V (OFF)"), QStringLiteral("13V"),       QStringLiteral("18V"),
        QStringLiteral("21V"),      QStringLiteral("13V 22KHz"), QStringLiteral("18V 22KHz"),
        QStringLiteral("AUTO"),
    };
    return items;
}
const QStringList& lnbPowerListTexts() {
    static const QStringList items = {
        QStringLiteral("OFF"),  QStringLiteral("13V"),       QStringLiteral("18V"),
        QStringLiteral("21V"),  QStringLiteral("13V 22KHZ"), QStringLiteral("18V 22KHZ"),
        QStringLiteral("AUTO"),
    };
    return items;
}

const QStringList& polarityEditorItems() {
    static const QStringList items = {
        QStringLiteral("VERTICAL"),
        QStringLiteral("HORIZONTAL"),
        QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),
    };
    return items;
}
const QStringList& polarityListTexts() {
    static const QStringList items = {
        QStringLiteral("VER"),
        QStringLiteral("HOR"),
        QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),
    };
    return items;
}

// Same words in the list views and the editors: one table each.
const QStringList& lnbTypeItems() {
    static const QStringList items = {
        QStringLiteral("UNIVERSAL"),
        QStringLiteral("MDU"),
        QStringLiteral("SINGLE"),
    };
    return items;
}

const QStringList& diseqcTypeItems() {
    static const QStringList items = {
        QStringLiteral("NONE"),
        QStringLiteral("TONE BURST"),
        QStringLiteral("DISEQC 1.0"),
        QStringLiteral("DISEQC 1.1"),
        QStringLiteral("DISEQC 1.2 MOTOR"),
        QStringLiteral("USALS MOTOR"),
        QStringLiteral("UNICABLE"),
        QStringLiteral("UNICABLE II"),
    };
    return items;
}

const QStringList& videoCodecItems() {
    static const QStringList items = {QStringLiteral("MPEG2"), QStringLiteral("H.264")};
    return items;
}

const QStringList& audioCodecItems() {
    static const QStringList items = {
        QStringLiteral("?"),    QStringLiteral("MPEG"),  QStringLiteral("AC3"),
        QStringLiteral("MPEG"), QStringLiteral("MPEG4"), QStringLiteral("AAC"),
        QStringLiteral("AC3P"), QStringLiteral("AC3"),
    };
    return items;
}

// Port lists by DiSEqC type, index = type (0 and unknown types: none).
const QStringList& diseqcPortItems(int type) {
    static const QStringList none;
    static const QStringList toneBurst = {QStringLiteral("TONE A"), QStringLiteral("TONE B")};
    static const QStringList diseqc10 = {
        QStringLiteral("PORT A"),
        QStringLiteral("PORT B"),
        QStringLiteral("PORT C"),
        QStringLiteral("PORT D"),
    };
    static const QStringList ports16 = numbered(QStringLiteral("PORT "), 1, 16);
    static const QStringList unicable = numbered(QStringLiteral("SAT A MODE "), 1, 8) +
                                        numbered(QStringLiteral("SAT B MODE "), 1, 8);
    static const QStringList unicable2 = numbered(QStringLiteral("SAT A MODE "), 1, 32) +
                                         numbered(QStringLiteral("SAT B MODE "), 1, 32);
    switch (type) {
    case 1:
        return toneBurst;
    case 2:
        return diseqc10;
    case 3:
    case 4:
    case 5:
        return ports16;
    case 6:
        return unicable;
    case 7:
        return unicable2;
    default:
        return none;
    }
}

} // namespace

QString DiseqcTypeText(int type) {
    const QStringList& items = diseqcTypeItems();
    return itemAt(items, type, items.first());
}

int DiseqcPortPosition(int type, uint8_t port) {
    // The stored port is read through the bits each type uses, so a port
    // left over from another type still names an item of the list.
    switch (type) {
    case 1:
        return port & 1;
    case 2:
        return port & 3;
    case 3:
    case 4:
    case 5:
    case 6:
        return port & 15;
    case 7:
        return port; // 0..63 only; anything else is past the list and gives ""
    default:
        return -1;
    }
}

QString DiseqcPortText(int type, uint8_t port) {
    const int position = DiseqcPortPosition(type, port);
    return position < 0 ? QString() : itemAt(diseqcPortItems(type), position, QString());
}

QString LnbPowerText(int power) {
    const QStringList& texts = lnbPowerListTexts();
    return itemAt(texts, power, texts.first());
}

QString OrbitText(uint16_t orbit) {
    return OrbitText(orbit, QLocale());
}

QString OrbitText(uint16_t orbit, const QLocale& locale) {
    // Integer arithmetic: tenths are exact, and no digit grouping can creep in.
    const int tenths = orbit & 0x7FFF;
    QString text = QString::number(tenths / 10);
    text += locale.decimalPoint();
    text += QString::number(tenths % 10);
    text += QChar(0x00B0);
    text += (orbit & 0x8000) ? QStringLiteral(" E") : QStringLiteral(" W");
    return text;
}

QString PolarityText(int polarity) {
    const QStringList& texts = polarityListTexts();
    return itemAt(texts, polarity, texts.first());
}

QString VideoCodecText(int codec) {
    return itemAt(videoCodecItems(), codec, QStringLiteral("?"));
}

QString AudioCodecText(int codec) {
    const QStringList& items = audioCodecItems();
    return itemAt(items, codec, items.first());
}

QString TpLabel(const Database& db, int i) {
    // Callers pass i < TpCount; never read outside the table whatever they pass.
    if (i < 0 || i >= TpCapacity)
        return QString();
    return TpLabel(db.TpList[size_t(i)]);
}

QString TpLabel(const TTpRecord& tp) {
    QChar letter = QLatin1Char('V');
    switch (tp.Polarity) {
    case 1:
        letter = QLatin1Char('H');
        break;
    case 2:
        letter = QLatin1Char('L');
        break;
    case 3:
        letter = QLatin1Char('R');
        break;
    default:
        break;
    }
    return QString::number(tp.Frequency) + QLatin1Char('-') + letter + QLatin1Char('-') +
           QString::number(tp.SymbolRate);
}

QString LnbTypeText(int type) {
    const QStringList& items = lnbTypeItems();
    return itemAt(items, type, items.last());
}

QString ScrambledText(uint16_t scrambled) {
    return scrambled == 0 ? QStringLiteral("FTA") : QStringLiteral("$");
}

QString FlagText(uint8_t flag) {
    return flag == 1 ? ConstText("YES") : ConstText("NO");
}

QString RadioText(uint8_t radio) {
    return radio == 0 ? ConstText("TV") : ConstText("RADIO");
}

namespace EditorItems {

QStringList lnbType() {
    return lnbTypeItems();
}

QStringList circular() {
    return {QStringLiteral("NO"), QStringLiteral("YES")};
}

QStringList lnbPower() {
    return lnbPowerEditorItems();
}

QStringList diseqcType() {
    return diseqcTypeItems();
}

QStringList diseqcPort(int type) {
    return diseqcPortItems(type);
}

QStringList orbitDir() {
    return {QStringLiteral("W"), QStringLiteral("E")};
}

QStringList polarity() {
    return polarityEditorItems();
}

QStringList radio() {
    return {QStringLiteral("TV"), QStringLiteral("RADIO")};
}

QStringList videoCodec() {
    return videoCodecItems();
}

QStringList audioCodec() {
    return audioCodecItems();
}

} // namespace EditorItems
