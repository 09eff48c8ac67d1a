#include "base/displayformat.h"

namespace {
bool isPlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}
} // namespace

DisplayFormat DisplayFormat::parse(const QString& format) {
    DisplayFormat f;
    qsizetype start = 0;
    while (start < format.size() && !isPlaceholder(format.at(start)))
        ++start;
    if (start == format.size())
        return f;
    qsizetype end = start;
    qsizetype point = -1;
    while (end < format.size() &&
           (isPlaceholder(format.at(end)) || format.at(end) == u'.' || format.at(end) == u',')) {
        if (format.at(end) == u'.' && point < 0)
            point = end;
        else if (point >= 0 && format.at(end) == u'0')
            ++f.decimals;
        ++end;
    }
    f.hasNumber = true;
    f.prefix = format.left(start);
    f.suffix = format.mid(end);
    return f;
}

QString DisplayFormat::showInteger(qlonglong n) const {
    QString number = QString::number(n);
    if (!hasNumber)
        return number;
    if (decimals > 0)
        number += QLatin1Char('.') + QString(decimals, u'0');
    return prefix + number + suffix;
}

bool DisplayFormat::readInteger(const QString& text, qlonglong& n) const {
    const QString t = text.trimmed();
    bool ok = false;
    n = t.toLongLong(&ok, 10);
    if (ok || !hasNumber)
        return ok;
    const QString before = prefix.trimmed(), after = suffix.trimmed();
    if (!t.startsWith(before, Qt::CaseInsensitive) || !t.endsWith(after, Qt::CaseInsensitive) ||
        t.size() <= before.size() + after.size())
        return false;
    QString number = t.mid(before.size(), t.size() - before.size() - after.size()).trimmed();
    const QString zeros = QLatin1Char('.') + QString(decimals, u'0');
    if (decimals > 0 && number.endsWith(zeros))
        number.chop(zeros.size());
    n = number.toLongLong(&ok, 10);
    return ok;
}
