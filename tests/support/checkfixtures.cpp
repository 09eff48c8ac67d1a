#include "support/checkfixtures.h"

#include "support/twodatabases.h"

namespace {

QString kindName(CheckKind k) {
    static const char* const names[] = {"OverLimit",   "MissingLnb", "NoTransponders", "SharedPort",
                                        "LnbReplaced", "MissingSat", "RepeatedTP",     "OutsideLnb",
                                        "SymbolRate",  "MissingTP",  "RepeatedSid",    "EmptyName"};
    return QLatin1String(names[int(k)]);
}

} // namespace

void FillConsistent(Database& db) {
    db.LnbCount = 2;
    db.LnbList[0] = {TestName("UNIVERSAL"), 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
    db.LnbList[1] = {TestName("C-BAND"), 2, 0, 5150, 0, 0, 0, 0, 6, 0};
    db.SatCount = 2;
    db.SatList[0] = {TestName("Astra"), 0, 0, 0, 0, 0x80C0};
    db.SatList[1] = {TestName("Intelsat"), 1, 0, 0, 0, 0x8200};
    db.TpCount = 3;
    db.TpList[0] = {0, TestName("SES"), 11778, 27500, 0};
    db.TpList[1] = {1, TestName("IS"), 3840, 28000, 1};
    db.TpList[2] = {0, TestName("SES"), 12012, 27500, 1};
    db.ChannelCount = 3;
    db.ChannelList[0] = {0, 1, TestName("Das Erste"), 0, 0, 0, 0, 0, 0, 1};
    db.ChannelList[1] = {2, 1, TestName("ZDF"), 0, 0, 0, 0, 0, 0, 1};
    db.ChannelList[2] = {1, 2, TestName("Asia"), 0, 0, 0, 0, 0, 0, 1};
}

QStringList DescribedProblems(const std::vector<CheckProblem>& problems) {
    QStringList out;
    for (const CheckProblem& p : problems) {
        QString s = kindName(p.kind) + u' ' + QString::number(int(p.list)) + u':' +
                    QString::number(p.index);
        if (p.other >= 0)
            s += u'>' + QString::number(p.other);
        out << s;
    }
    return out;
}
