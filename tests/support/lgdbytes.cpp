#include "support/lgdbytes.h"

#include "database/dbfile.h"

QByteArray LgdBytes(const Database& db) {
    QByteArray db5 = SerializeDB5(db);
    QByteArray out;
    int pos = 2;
    auto take = [&](int n) {
        out.append(db5.mid(pos, n));
        pos += n;
    };
    take(2 + 30 * db.LnbCount);
    take(2);
    for (int i = 0; i < db.SatCount; ++i) {
        take(20);
        out.append(2, '\x55');
        take(2);
    }
    take(3 + 22 * db.TpCount + 3 + 31 * db.ChannelCount);
    out.append('I');
    pos += 1;
    take(8 * 4817 + 2 + 15 * db.EncryptCount);
    out.append('K');
    pos += 1;
    const QByteArray s = db5.mid(pos, 138);
    out.append(s.left(22));    // bytes, Words8
    out.append(s.mid(118, 4)); // WordA, WordB
    out.append(s.mid(122, 10));
    return out;
}
