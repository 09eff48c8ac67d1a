#pragma once

// Code-to-text tables of the list views, and the item lists of the editors'
// drop-down boxes, in which an item's position is the stored code.

#include "database/model.h"

#include <QLocale>
#include <QString>
#include <QStringList>

QString DiseqcTypeText(int type);
QString DiseqcPortText(int type, uint8_t port);
// The item of the type's port list that the stored port names; -1 for a
// type without ports.
int DiseqcPortPosition(int type, uint8_t port);
QString LnbPowerText(int power);
// Decimal separator of QLocale() (the default locale).
QString OrbitText(uint16_t orbit);
QString OrbitText(uint16_t orbit, const QLocale& locale);
QString PolarityText(int polarity);
QString VideoCodecText(int codec);
QString AudioCodecText(int codec);
// Frequency-polarity letter-symbol rate of transponder i (i < TpCount).
QString TpLabel(const Database& db, int i);
QString TpLabel(const TTpRecord& tp);

// Fixed list-view words.
QString LnbTypeText(int type);
QString ScrambledText(uint16_t scrambled);
// Translatable list-view words (message constants YES, NO, TV, RADIO).
QString FlagText(uint8_t flag);   // 1 YES, else NO
QString RadioText(uint8_t radio); // 0 TV, else RADIO

// Editors' item lists, position 0 first.
namespace EditorItems {
QStringList lnbType();            // cxCB_LNB_Type
QStringList circular();           // cxCB_Circular
QStringList lnbPower();           // cxCB_LNB_Power
QStringList diseqcType();         // cxCB_DiseqcType
QStringList diseqcPort(int type); // cxCB_DiseqcPort; empty outside 1..7
QStringList orbitDir();           // cxCB_OrbitDir
QStringList polarity();           // cxCB_Polarity
QStringList radio();              // cxCB_Radio
QStringList videoCodec();         // cxCB_VideoCodec
QStringList audioCodec();         // cxCB_AudioCodec
} // namespace EditorItems
