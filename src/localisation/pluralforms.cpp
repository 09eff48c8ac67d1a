#include "localisation/pluralforms.h"

#include "localisation/languagefile.h"
#include "localisation/messages.h"

#include <QLocale>

namespace {

PluralRule g_rule = PluralRule::SingularForOne;

bool isChoiceDigit(QChar c) {
    return c >= u'1' && c <= u'9';
}

// The position of the '}' closing the choice that starts at `open`, or -1
// when no well-formed "{N:singular|plural}" starts there.
qsizetype choiceEnd(const QString& text, qsizetype open, qsizetype& bar) {
    if (open + 2 >= text.size() || !isChoiceDigit(text[open + 1]) || text[open + 2] != u':')
        return -1;
    bar = -1;
    for (qsizetype i = open + 3; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'{')
            return -1;
        if (c == u'|') {
            if (bar >= 0)
                return -1;
            bar = i;
        } else if (c == u'}') {
            return bar >= 0 ? i : -1;
        }
    }
    return -1;
}

bool singularFor(const QStringList& arguments, int n, PluralRule rule) {
    if (n > arguments.size())
        return false;
    bool ok = false;
    const qint64 count = arguments[n - 1].toLongLong(&ok);
    return ok && TakesSingular(count, rule);
}

QString chooseForms(const QString& text, const QStringList& arguments, PluralRule rule) {
    if (!text.contains(u'{'))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype bar = -1;
        const qsizetype end = text[i] == u'{' ? choiceEnd(text, i, bar) : -1;
        if (end < 0) {
            out += text[i++];
            continue;
        }
        const int n = text[i + 1].digitValue();
        if (singularFor(arguments, n, rule))
            out += QStringView(text).sliced(i + 3, bar - i - 3);
        else
            out += QStringView(text).sliced(bar + 1, end - bar - 1);
        i = end + 1;
    }
    return out;
}

QString fillArguments(const QString& text, const QStringList& arguments) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && isChoiceDigit(text[i + 1])) {
            const int n = text[i + 1].digitValue();
            if (n <= arguments.size()) {
                out += arguments[n - 1];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

PluralRule PluralRuleOf(uint16_t langId) {
    switch (LanguageLocale(langId).language()) {
    case QLocale::French:
        return PluralRule::SingularForZeroAndOne;
    case QLocale::Turkish:
    case QLocale::Japanese:
    case QLocale::Chinese:
    case QLocale::Korean:
        return PluralRule::OneForm;
    default:
        return PluralRule::SingularForOne;
    }
}

PluralRule CurrentPluralRule() {
    return g_rule;
}

void SetPluralRule(PluralRule rule) {
    g_rule = rule;
}

bool TakesSingular(qint64 count, PluralRule rule) {
    switch (rule) {
    case PluralRule::SingularForOne:
        return count == 1;
    case PluralRule::SingularForZeroAndOne:
        return count == 0 || count == 1;
    case PluralRule::OneForm:
        return false;
    }
    return false;
}

QString CountedText(const QString& text, const QStringList& arguments, PluralRule rule) {
    return fillArguments(chooseForms(text, arguments, rule), arguments);
}

QString CountedConstText(const char* name, const QStringList& arguments) {
    return CountedText(ConstText(name), arguments);
}

QString EnglishCount(qint64 count, const char* singular, const char* plural) {
    return QString::number(count) + u' ' +
           QLatin1String(TakesSingular(count, PluralRule::SingularForOne) ? singular : plural);
}
