#include "support/twodatabases.h"

#include "database/names.h"

#include <QString>

NameField TestName(const char* text) {
    NameField f{};
    PackName(QString::fromLatin1(text), f);
    return f;
}

// Astra and Hot Bird with interleaved transponders.
void FillHere(Database& db) {
    db.LnbCount = 2;
    db.LnbList[0] = {TestName("UNIVERSAL"), 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
    db.LnbList[1] = {TestName("SINGLE"), 2, 0, 10600, 0, 0, 0, 0, 6, 0};
    db.SatCount = 2;
    db.SatList[0] = {TestName("Astra"), 0, 2, 0, 6, 0x80C0};
    db.SatList[1] = {TestName("Hot Bird"), 0, 2, 1, 6, 0x8082};
    db.TpCount = 4;
    db.TpList[0] = {0, TestName("SES"), 11778, 27500, 0};
    db.TpList[1] = {1, TestName("RAI"), 11766, 29900, 1};
    db.TpList[2] = {0, TestName("SES"), 12012, 27500, 1};
    db.TpList[3] = {1, TestName("RAI"), 10992, 27500, 0};
    db.ChannelCount = 5;
    db.ChannelList[0] = {0, 28106, TestName("Das Erste"), 101, 102, 101, 0, 0, 0, 1};
    db.ChannelList[1] = {1, 3401, TestName("RAI 1"), 201, 202, 201, 0, 0, 0, 1};
    db.ChannelList[2] = {0, 28006, TestName("ZDF"), 111, 112, 111, 0, 0, 0, 1};
    db.ChannelList[3] = {2, 61300, TestName("ORF1"), 121, 122, 121, 0, 0, 0, 1};
    db.ChannelList[4] = {3, 3402, TestName("RAI 2"), 211, 212, 211, 0, 0, 0, 1};
}

// The satellites in another order, one more (on an LNB this database
// lacks), transponders interleaved otherwise, changes.
void FillThere(Database& db) {
    db.LnbCount = 3;
    db.LnbList[0] = {TestName("SINGLE"), 2, 0, 10600, 0, 0, 0, 0, 6, 0};
    db.LnbList[1] = {TestName("UNIVERSAL"), 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
    db.LnbList[2] = {TestName("NORDIC"), 2, 0, 9750, 0, 0, 0, 0, 6, 0};
    db.SatCount = 3;
    db.SatList[0] = {TestName("Hot Bird"), 1, 2, 1, 2, 0x8082};
    db.SatList[1] = {TestName("Thor"), 2, 0, 0, 6, 8};
    db.SatList[2] = {TestName("Astra"), 1, 2, 0, 6, 0x80C0};
    db.TpCount = 7;
    db.TpList[0] = {2, TestName("SES"), 11779, 27500, 0}; // 1 MHz from here's
    db.TpList[1] = {0, TestName("RAI"), 10992, 27500, 0};
    db.TpList[2] = {1, TestName("Telenor"), 10872, 25000, 1};
    db.TpList[3] = {2, TestName("SES"), 12012, 27500, 0}; // other polarisation: new
    db.TpList[4] = {0, TestName("RAI"), 11766, 27500, 1};
    db.TpList[5] = {1, TestName("Telenor"), 11247, 24500, 0};
    db.TpList[6] = {0, TestName("RAI"), 12380, 27500, 0};
    db.ChannelCount = 9;
    db.ChannelList[0] = {4, 3401, TestName("RAI 1"), 201, 202, 201, 0, 0, 0, 1};
    db.ChannelList[1] = {0, 28006, TestName("ZDF HD"), 111, 112, 111, 0, 0, 1, 1};
    db.ChannelList[2] = {5, 200, TestName("TV 2"), 3, 4, 3, 0, 0, 0, 1};
    db.ChannelList[3] = {2, 100, TestName("NRK1"), 1, 2, 1, 0, 0, 0, 1};
    db.ChannelList[4] = {1, 3402, TestName("RAI 2"), 211, 212, 211, 0, 0, 0, 1};
    db.ChannelList[5] = {1, 3403, TestName("RAI 3"), 221, 222, 221, 0, 0, 0, 1};
    db.ChannelList[6] = {6, 5000, TestName("Rai News"), 5, 6, 5, 0, 0, 0, 1};
    db.ChannelList[7] = {3, 61301, TestName("ORF2"), 7, 8, 7, 0, 0, 0, 1};
    db.ChannelList[8] = {2, 101, TestName("NRK2"), 9, 10, 9, 0, 0, 0, 1};
}
