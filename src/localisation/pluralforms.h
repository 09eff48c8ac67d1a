#pragma once

// Texts with counts. A text chooses between a singular and a plural with
// "{N:singular|plural}", N (1 to 9) the argument that holds the count:
// "With it {1:goes|go} %1 {1:channel|channels}." Which counts take the
// singular is the language's rule; a text without a choice reads the same
// for every count, which is all a language of one form needs.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>

enum class PluralRule {
    SingularForOne,        // English, German and most others
    SingularForZeroAndOne, // French: "0 chaîne", "1 chaîne", "2 chaînes"
    OneForm,               // Turkish: the noun after a number keeps its form
};

// The rule of a Windows language identifier; SingularForOne for a language
// not known to differ.
PluralRule PluralRuleOf(uint16_t langId);
// The interface language's rule: English until a language switch sets it.
PluralRule CurrentPluralRule();
void SetPluralRule(PluralRule rule);

bool TakesSingular(qint64 count, PluralRule rule);

// text with each choice made for the count in its argument, then %1 to %9
// replaced by the arguments in one pass, so that a "%1" or a "{1:a|b}"
// inside an argument stays as it is. An argument that is not a whole
// number takes the plural; a placeholder without an argument stays.
QString CountedText(const QString& text, const QStringList& arguments,
                    PluralRule rule = CurrentPluralRule());
// The same for the current text of a message constant.
QString CountedConstText(const char* name, const QStringList& arguments);

// "1 channel", "2 channels": the English count of the command line and of
// the notes on transponder lists.
QString EnglishCount(qint64 count, const char* singular, const char* plural);
