#include "sampledata/sampledata.h"

#include "database/names.h"
#include "database/tprules.h"
#include "platform/ansicodepage.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Small, fully specified generator (splitmix64): the standard library's
// distributions differ between implementations, this gives the same
// sequence everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint32_t next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // lo..hi inclusive.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % uint32_t(hi - lo + 1)); }
    bool chance(int percent) { return range(0, 99) < percent; }
    template <typename T> const T& pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(range(0, static_cast<int>(v.size()) - 1))];
    }

private:
    uint64_t state_;
};

// Names are packed through 1252 so the bytes do not depend on the locale;
// the caller's code page is restored afterwards.
class CodePage1252 {
public:
    CodePage1252() : saved_(AnsiCodePage::active()) { AnsiCodePage::setActive(1252); }
    ~CodePage1252() { AnsiCodePage::setActive(saved_); }
    CodePage1252(const CodePage1252&) = delete;
    CodePage1252& operator=(const CodePage1252&) = delete;

private:
    int saved_;
};

uint16_t orbitWord(int tenths, bool east) {
    return static_cast<uint16_t>((tenths & 0x7FFF) | (east ? 0x8000 : 0));
}

void setLnb(TLnbRecord& r, const char* name, uint8_t type, uint16_t sw, uint16_t lo1, uint16_t lo2,
            uint16_t lo3, uint16_t lo4, uint8_t circular, uint8_t power, uint8_t editable) {
    PackName(QString::fromUtf8(name), r.Name);
    r.LnbType = type;
    r.SwitchFreq = sw;
    r.Lo1Freq = lo1;
    r.Lo2Freq = lo2;
    r.Lo3Freq = lo3;
    r.Lo4Freq = lo4;
    r.Circular = circular;
    r.Power = power;
    r.Editable = editable;
}

// The meter's built-in LNB types followed by one user entry.
int fillStandardLnbs(Database& db) {
    setLnb(db.LnbList[0], "UNIVERSAL", 0, 11700, 9750, 10600, 0, 0, 0, 6, 0);
    setLnb(db.LnbList[1], "SINGLE 9750", 2, 0, 9750, 0, 0, 0, 0, 6, 0);
    setLnb(db.LnbList[2], "SINGLE 10600", 2, 0, 10600, 0, 0, 0, 0, 6, 0);
    setLnb(db.LnbList[3], "SINGLE 10750", 2, 0, 10750, 0, 0, 0, 0, 6, 0);
    setLnb(db.LnbList[4], "C-BAND 5150", 2, 0, 5150, 0, 0, 0, 0, 6, 0);
    setLnb(db.LnbList[5], "C-BAND 5750", 2, 0, 5750, 0, 0, 0, 0, 6, 0);
    setLnb(db.LnbList[6], "CIRCULAR 10750", 2, 0, 10750, 0, 0, 0, 1, 6, 0);
    setLnb(db.LnbList[7], "MDU 4 LO", 1, 11700, 9750, 10250, 10750, 11250, 0, 6, 0);
    setLnb(db.LnbList[8], "UNICABLE", 0, 11700, 9750, 10600, 0, 0, 0, 1, 0);
    setLnb(db.LnbList[9], "USER LNB", 0, 11700, 9750, 10600, 0, 0, 0, 6, 1);
    return 10;
}

struct Region {
    std::vector<QString> networks;
    std::vector<QString> tv;
    std::vector<QString> radio;
    uint16_t caSystem; // value stored in Scrambled for encrypted services
    int scrambledPercent;
};

std::vector<QString> list(std::initializer_list<const char*> texts) {
    std::vector<QString> out;
    for (const char* t : texts)
        out.push_back(QString::fromUtf8(t));
    return out;
}

struct SatSpec {
    const char* name;
    int tenths;
    bool east;
    uint8_t lnb;
    uint8_t diseqcType;
    uint8_t diseqcPort;
    uint8_t lnbPower;
    int transponders;
    int region;
};

std::vector<Region> demoRegions() {
    return {
        // 0 German-speaking
        {list({"ARD", "ZDFvision", "ORF", "SRG SSR", "BetaDigital", "MX1"}),
         list({"Das Erste HD",  "ZDF HD",       "3sat HD",       "arte HD",      "phoenix HD",
               "KiKA HD",       "BR Fernsehen", "WDR HD Köln",   "NDR FS HD",    "SWR BW HD",
               "MDR Sachsen",   "hr-fernsehen", "rbb Berlin HD", "ONE HD",       "tagesschau24",
               "ZDFneo HD",     "ZDFinfo HD",   "ORF1 HD",       "ORF2 HD",      "SRF 1 HD",
               "SRF zwei HD",   "Bibel TV",     "Tele 5",        "Welt",         "Sport Extra",
               "Kabel Zwei",    "Anixe HD",     "Euronews DE",   "Bayern Alpha", "Münchner TV",
               "Sachsen Fern.", "Radio Bremen"}),
         list({"Bayern 3", "WDR 2", "NDR 2", "SWR3", "hr3", "Deutschlandfunk", "DLF Kultur", "Ö1",
               "Ö3", "SRF 3", "MDR Jump", "radioeins"}),
         0x1702, 5},
        // 1 Italian
        {list({"RAI", "Eutelsat", "Telespazio", "TIVU"}),
         list({"RAI 1",       "RAI 2",      "RAI 3",         "Rai News 24", "Rai Storia",
               "Rai Scuola",  "Rai Movie",  "Rai Premium",   "Rai Gulp",    "Rai YoYo",
               "Rai Sport",   "TV2000",     "Canale Italia", "La Sette",    "Padre Pio TV",
               "Euronews IT", "Telenord",   "Italia Mia",    "TV Svizzera", "Cinema Uno",
               "Calcio Uno",  "Arte Italia"}),
         list({"Rai Radio 1", "Rai Radio 2", "Rai Radio 3", "Radio Maria", "Radio Vaticana",
               "Isoradio"}),
         0x0100, 30},
        // 2 Turkish
        {list({"TRT", "Türksat", "Digiturk", "D-Smart"}),
         list({"TRT 1",      "TRT Haber", "TRT Spor",  "TRT Belgesel", "TRT Müzik",
               "TRT Çocuk",  "TRT Avaz",  "TRT Kurdî", "TRT World",    "TRT Türk",
               "TRT Arabi",  "TBMM TV",   "Kanal 7",   "Ülke TV",      "Beyaz TV",
               "Halk TV",    "Tele1",     "Cine5",     "Flash Haber",  "Haber Türk",
               "Spor Smart", "Çiftçi TV", "Dost TV",   "Kanal Avrupa"}),
         list({"TRT FM", "TRT Radyo 1", "TRT Radyo 3", "TRT Radyo Haber", "TRT Türkü", "Radyo 7"}),
         0x0B00, 20},
        // 3 British
        {list({"BBC", "ITV", "BSkyB", "Freesat"}),
         list({"BBC One HD", "BBC Two HD",   "ITV1 HD",        "Channel 4 HD", "Channel 5",
               "BBC News",   "BBC Four",     "CBBC",           "CBeebies",     "ITV2",
               "ITV3",       "ITV4",         "More4",          "Film4",        "E4",
               "Quest",      "Yesterday",    "Drama",          "Pick",         "S4C",
               "BBC Alba",   "Talking Pics", "BBC Parliament", "Movies 24",    "Sports One"}),
         list({"BBC Radio 1", "BBC Radio 2", "BBC Radio 3", "BBC Radio 4", "BBC R5 Live",
               "BBC 6 Music", "Classic FM"}),
         0x0963, 35},
        // 4 Czech and Slovak
        {list({"CT", "STV", "Skylink", "freeSAT"}),
         list({"CT1 HD", "CT2 HD", "CT24 HD", "CT sport HD", "CT :D", "CT art", "Nova HD",
               "Prima HD", "Barrandov", "Markiza", "JOJ", "Dvojka", "Jednotka", "Noe TV", "Ocko",
               "Relax"}),
         list({"CRo Radiozurnal", "CRo Dvojka", "CRo Vltava", "Radio Slovensko"}), 0x0D00, 40},
        // 5 Spanish
        {list({"RTVE", "Hispasat", "Movistar"}),
         list({"La 1 HD", "La 2", "24h", "Clan", "Teledeporte", "TVE Internac.", "Canal Sur",
               "TV3 Cat", "ETB Sat", "TVG Europa", "Aragón TV", "Canarias", "RTPi", "Cubavisión",
               "Canal 24 Horas"}),
         list({"RNE 1", "RNE Clásica", "Radio 3", "Ràdio 4", "Radio Exterior"}), 0x0100, 30},
        // 6 Nordic
        {list({"NRK", "Telenor", "Allente", "SVT", "DR"}),
         list({"NRK1 HD", "NRK2", "NRK3", "NRK Super", "TV 2 Norge", "SVT1 HD", "SVT2", "SVT Barn",
               "Kunskapskanalen", "DR1", "DR2", "DR Ramasjang", "YLE TV1", "YLE TV2", "RUV",
               "Kanal Fem", "Nordic Film", "Nordic Sport"}),
         list({"NRK P1", "NRK P2", "NRK P3", "SR P1", "SR P2", "DR P1"}), 0x0B00, 45},
        // 7 Balkans
        {list({"RTS", "HRT", "BHRT", "Total TV", "MRT"}),
         list({"RTS 1", "RTS 2", "RTS Svet", "HRT 1", "HRT 2", "HRT 3", "HRT Int.", "BHT 1", "FTV",
               "RTRS", "RTCG Sat", "MRT 1", "MRT Sat", "TV SLO 1", "TV SLO 2", "RTK 1", "Klan Plus",
               "Top Kanal"}),
         list({"Radio Beograd 1", "HR Radio 1", "BH Radio 1", "Radio Sarajevo"}), 0x0500, 25},
        // 8 Israeli and Levantine
        {list({"Kan", "IBA", "Spacecom"}),
         list({"Kan 11", "Makan 33", "Knesset TV", "Kan Educ.", "Hala TV", "Lebanon TV",
               "Tele Liban", "Cyprus Sat", "Jordan TV", "Palestine TV"}),
         list({"Kan Bet", "Kan Gimel", "Kan Reka", "Kan Tarbut"}), 0x0604, 15},
        // 9 Arabic
        {list({"Arabsat", "Nilesat", "ART"}),
         list({"Al Aoula",   "2M Maroc",  "Nile TV",    "Al Masriya", "Sudan TV",  "Oman TV",
               "Qatar TV",   "Dubai One", "Sharjah TV", "Saudi 1",    "Kuwait TV", "Bahrain TV",
               "Yemen TV",   "Syria TV",  "Iraqia",     "Libya TV",   "Algerie 3", "Tunisie 1",
               "Mauritanie", "Ajman TV",  "Abu Dhabi",  "Quran TV"}),
         list({"Radio Sawa", "Quran Radio", "Radio Oman", "Radio Dubai", "Radio Riyadh"}), 0x0500,
         15},
        // 10 Greek and Cypriot
        {list({"ERT", "CyBC", "Hellas Sat"}),
         list({"ERT1 HD", "ERT2 HD", "ERT3 HD", "ERT News", "ERT Sports", "ERT World", "Vouli TV",
               "RIK 1", "RIK 2", "RIK Sat", "Kriti TV", "Epirus TV", "Thessalia", "Attica Sat"}),
         list({"ERA 1", "ERA 2", "ERA Sport", "Kosmos", "RIK Trito"}), 0x1830, 20},
    };
}

const std::vector<SatSpec>& demoSatellites() {
    // DiSEqC 1.0 ports A-D on the four main positions, a DiSEqC 1.1 switch,
    // a USALS and a DiSEqC 1.2 motor for the arc, tone burst and Unicable.
    static const std::vector<SatSpec> sats = {
        {"Astra 1KR/1L", 192, true, 0, 2, 0, 6, 40, 0},
        {"Hot Bird 13", 130, true, 0, 2, 1, 6, 40, 1},
        {"Eutelsat 7B", 70, true, 0, 2, 2, 6, 20, 2},
        {"Astra 2E/2F", 282, true, 0, 2, 3, 6, 30, 3},
        {"Astra 3B", 235, true, 0, 3, 4, 6, 15, 4},
        {"Türksat 4A", 420, true, 0, 5, 0, 6, 30, 2},
        {"Hispasat 30W", 300, false, 0, 5, 0, 6, 20, 5},
        {"Thor 5/6/7", 8, false, 0, 5, 0, 6, 25, 6},
        {"Eutelsat 16A", 160, true, 0, 4, 1, 6, 25, 7},
        {"Amos 3/7", 40, false, 0, 1, 0, 6, 15, 8},
        {"Badr 4/5/6/7", 260, true, 0, 1, 1, 6, 25, 9},
        {"Hellas Sat 3", 390, true, 8, 6, 2, 1, 15, 10},
    };
    return sats;
}

// A service name used again on another transponder gets a variant, as
// simulcasts and regional windows do in real lists.
QString variantName(const QString& base, int timesUsed) {
    static const char* const suffixes[] = {"", " HD", " +1", " 2", " Int", " 3"};
    constexpr int suffixCount = sizeof(suffixes) / sizeof(suffixes[0]);
    for (int k = timesUsed % suffixCount; k < suffixCount; ++k) {
        const QString suffix = QString::fromLatin1(suffixes[k]);
        if (suffix == QLatin1String(" HD") && base.contains(QLatin1String("HD")))
            continue;
        if (base.size() + suffix.size() <= 15)
            return base + suffix;
    }
    return base;
}

void fillDemoTransponders(Database& db, Rng& rng, const std::vector<Region>& regions) {
    static const std::vector<int> symbolRates = {27500, 27500, 22000, 29900, 30000,
                                                 23000, 29700, 27500, 22000, 30000};
    const auto& sats = demoSatellites();
    int tp = 0;
    for (size_t s = 0; s < sats.size(); ++s) {
        const int n = sats[s].transponders;
        const int step = 2050 / n;
        const int first = tp;
        // Carriers of one polarisation do not overlap on a real satellite.
        const auto repeatsEarlier = [&](const TTpRecord& r) {
            for (int e = first; e < tp - 1; ++e) {
                const TTpRecord& o = db.TpList[static_cast<size_t>(e)];
                if (o.Polarity == r.Polarity &&
                    RepeatsTransponder(o.Frequency, o.SymbolRate, r.Frequency, r.SymbolRate))
                    return true;
            }
            return false;
        };
        for (int k = 0; k < n; ++k) {
            TTpRecord& r = db.TpList[tp++];
            r.SatIndex = static_cast<uint8_t>(s);
            PackName(rng.pick(regions[static_cast<size_t>(sats[s].region)].networks), r.Network);
            r.Frequency = static_cast<uint16_t>(10700 + k * step + rng.range(0, step - 1));
            r.SymbolRate = static_cast<uint16_t>(rng.pick(symbolRates));
            r.Polarity = static_cast<uint8_t>(rng.range(0, 1));
            if (repeatsEarlier(r))
                r.Polarity ^= 1;
        }
    }
    db.TpCount = static_cast<uint16_t>(tp);
}

void fillDemoChannels(Database& db, Rng& rng, const std::vector<Region>& regions) {
    const auto& sats = demoSatellites();
    std::vector<std::vector<int>> tvUsed(regions.size()), radioUsed(regions.size());
    for (size_t i = 0; i < regions.size(); ++i) {
        tvUsed[i].assign(regions[i].tv.size(), 0);
        radioUsed[i].assign(regions[i].radio.size(), 0);
    }

    int ch = 0;
    for (int tp = 0; tp < db.TpCount; ++tp) {
        const SatSpec& sat = sats[db.TpList[tp].SatIndex];
        const auto regionIndex = static_cast<size_t>(sat.region);
        const Region& region = regions[regionIndex];
        const int services = rng.range(1, 6);
        const int pidBase = rng.range(2, 79) * 100;
        const int sidBase = rng.range(1, 300) * 100;
        for (int k = 0; k < services && ch < MaxChannels; ++k) {
            TChannelRecord& r = db.ChannelList[ch++];
            r.TpIndex = static_cast<uint16_t>(tp);
            r.Sid = static_cast<uint16_t>(sidBase + k + 1);
            const bool radio = rng.chance(12);
            if (radio) {
                const int n = rng.range(0, static_cast<int>(region.radio.size()) - 1);
                PackName(variantName(region.radio[n], radioUsed[regionIndex][n]++), r.Name);
                r.Radio = 1;
                r.VideoPid = 0;
                r.AudioPid = static_cast<uint16_t>(pidBase + k * 10 + 2);
                r.PcrPid = r.AudioPid;
                r.VideoCodec = 0;
                r.AudioCodec = static_cast<uint8_t>(rng.chance(20) ? 5 : 1);
            } else {
                const int n = rng.range(0, static_cast<int>(region.tv.size()) - 1);
                const QString name = variantName(region.tv[n], tvUsed[regionIndex][n]++);
                PackName(name, r.Name);
                const bool hd = name.contains(QLatin1String("HD"));
                r.Radio = 0;
                r.VideoPid = static_cast<uint16_t>(pidBase + k * 10 + 1);
                r.AudioPid = static_cast<uint16_t>(r.VideoPid + 1);
                r.PcrPid = r.VideoPid;
                r.VideoCodec = static_cast<uint8_t>(hd || rng.chance(60) ? 1 : 0);
                if (r.VideoCodec == 0)
                    r.AudioCodec = 1;
                else if (hd)
                    r.AudioCodec =
                        static_cast<uint8_t>(rng.chance(40) ? 2 : (rng.chance(20) ? 6 : 1));
                else
                    r.AudioCodec = static_cast<uint8_t>(rng.chance(15) ? 5 : 1);
            }
            r.Scrambled = rng.chance(region.scrambledPercent) ? region.caSystem : 0;
        }
    }
    db.ChannelCount = static_cast<uint16_t>(ch);
}

void setHeader(TSpectrumRecord& r, const char* label) {
    r.Header.fill(0);
    for (size_t i = 0; label[i] != '\0' && i < r.Header.size(); ++i)
        r.Header[i] = static_cast<uint8_t>(label[i]);
}

// A recorded sweep: noise floor plus one plateau with sloped edges per
// transponder of the satellite in that band and polarity. Integer only, so
// the bytes are the same on every machine.
void recordSweep(const Database& db, Rng& rng, int sat, int polarity, int lowMHz, int highMHz,
                 TSpectrumRecord& r) {
    const int width = static_cast<int>(r.Data.size());
    for (int x = 0; x < width; ++x)
        r.Data[static_cast<size_t>(x)] = static_cast<uint8_t>(38 + rng.range(0, 4));
    for (int i = 0; i < db.TpCount; ++i) {
        const TTpRecord& tp = db.TpList[i];
        if (tp.SatIndex != sat || tp.Polarity != polarity || tp.Frequency < lowMHz ||
            tp.Frequency >= highMHz)
            continue;
        const int centre = (tp.Frequency - lowMHz) * width / (highMHz - lowMHz);
        const int half = std::max(4, tp.SymbolRate / 1000 * width / (highMHz - lowMHz) / 2);
        const int peak = 24 + rng.range(0, 12);
        for (int x = std::max(0, centre - half); x < std::min(width, centre + half); ++x) {
            const int d = std::abs(x - centre);
            const int flat = half * 3 / 4;
            const int lift = d <= flat ? peak : peak * (half - d) / std::max(1, half - flat);
            auto& cell = r.Data[static_cast<size_t>(x)];
            cell = static_cast<uint8_t>(std::min(255, cell + lift));
        }
    }
}

void setDemoSettings(TDeviceSettings& s) {
    s.Language = 0;     // English
    s.PowerDisplay = 1; // dBuV
    s.RfLevelAdj = 0;   // 0 dB
    s.AutoLoopCount = 4;
    s.LnbBoost = 0;
    s.AutoPowerOff = 2; // 10 Min
    s.OsdDelay = 2;     // 3 Sec
    s.Aspect = 0;       // AUTO
    s.SoundEffects = 1; // Search Only
    s.Volume = 12;
    s.Brightness = 10;
    s.Color = 10;
    s.Contrast = 11;
    s.Transparency = 4;
    s.Dolby = 0;
    s.Backlit = 2; // 10 Sec
}

} // namespace

std::unique_ptr<Database> MakeDemoDatabase() {
    CodePage1252 codePage;
    auto db = std::make_unique<Database>();
    Rng rng(0x0D15B001);

    db->LnbCount = static_cast<uint8_t>(fillStandardLnbs(*db));

    const auto& sats = demoSatellites();
    for (size_t i = 0; i < sats.size(); ++i) {
        TSatRecord& r = db->SatList[i];
        PackName(QString::fromUtf8(sats[i].name), r.Name);
        r.LnbIndex = sats[i].lnb;
        r.DiseqcType = sats[i].diseqcType;
        r.DiseqcPort = sats[i].diseqcPort;
        r.LnbPower = sats[i].lnbPower;
        r.Orbit = orbitWord(sats[i].tenths, sats[i].east);
    }
    db->SatCount = static_cast<uint8_t>(sats.size());

    const auto regions = demoRegions();
    fillDemoTransponders(*db, rng, regions);
    fillDemoChannels(*db, rng, regions);

    // Three sweeps recorded on the meter; the other slots are empty.
    setHeader(db->SpectrumList[0], "19.2E H HIGH");
    db->SpectrumList[0].Flag = 1;
    recordSweep(*db, rng, 0, 1, 11700, 12750, db->SpectrumList[0]);
    setHeader(db->SpectrumList[1], "13.0E V LOW");
    db->SpectrumList[1].Flag = 1;
    recordSweep(*db, rng, 1, 0, 10700, 11700, db->SpectrumList[1]);
    setHeader(db->SpectrumList[2], "42.0E H LOW");
    db->SpectrumList[2].Flag = 1;
    recordSweep(*db, rng, 5, 1, 10700, 11700, db->SpectrumList[2]);

    static const uint16_t caSystems[] = {0x0100, 0x0500, 0x0B00, 0x1830};
    for (int i = 0; i < 4; ++i) {
        TEncryptRecord& e = db->EncryptList[static_cast<size_t>(i)];
        e.Word1 = caSystems[i];
        e.Word2 = static_cast<uint16_t>(rng.range(1, 0x00FF));
        e.Byte1 = 1;
        e.Word3 = 0;
        for (auto& b : e.Data)
            b = static_cast<uint8_t>(rng.range(0, 255));
    }
    db->EncryptCount = 4;

    setDemoSettings(db->DeviceSettings);
    return db;
}

std::unique_ptr<Database> MakeFullDatabase() {
    CodePage1252 codePage;
    auto db = std::make_unique<Database>();
    Rng rng(0xF0111DB5);

    int lnbs = fillStandardLnbs(*db);
    static const uint16_t singleLos[] = {5150,  5750,  9750,  10000, 10600, 10678, 10700,
                                         10750, 11000, 11200, 11250, 11300, 11475};
    for (int n = 1; lnbs < LnbCapacity; ++lnbs, ++n) {
        TLnbRecord& r = db->LnbList[static_cast<size_t>(lnbs)];
        const uint8_t type = static_cast<uint8_t>(n % 3);
        const uint16_t lo = singleLos[n % 13];
        // "UNIVERSAL #1", "MDU #2", "SGL 10678 #3": at most 15 characters.
        const QString name = type == 0   ? QStringLiteral("UNIVERSAL #%1").arg(n)
                             : type == 1 ? QStringLiteral("MDU #%1").arg(n)
                                         : QStringLiteral("SGL %1 #%2").arg(lo).arg(n);
        PackName(name, r.Name);
        r.LnbType = type;
        r.SwitchFreq = type == 2 ? 0 : 11700;
        r.Lo1Freq = type == 0 ? 9750 : lo;
        r.Lo2Freq = type == 2 ? 0 : 10600;
        r.Lo3Freq = type == 1 ? 10750 : 0;
        r.Lo4Freq = type == 1 ? 11250 : 0;
        r.Circular = static_cast<uint8_t>(n % 7 == 0 ? 1 : 0);
        r.Power = static_cast<uint8_t>(n % 7);
        r.Editable = static_cast<uint8_t>(lnbs >= LnbCapacity - 5 ? 1 : 0);
    }
    db->LnbCount = static_cast<uint8_t>(lnbs);

    // Satellites spread over the whole arc, 180.0 W to 180.0 E.
    for (int i = 0; i < MaxSatellites; ++i) {
        TSatRecord& r = db->SatList[static_cast<size_t>(i)];
        const int signedTenths = -1800 + i * 3600 / (MaxSatellites - 1);
        const bool east = signedTenths >= 0;
        const int tenths = std::abs(signedTenths);
        PackName(QStringLiteral("Sat %1 %2.%3%4")
                     .arg(i + 1, 3, 10, QLatin1Char('0'))
                     .arg(tenths / 10)
                     .arg(tenths % 10)
                     .arg(QLatin1Char(east ? 'E' : 'W')),
                 r.Name);
        r.LnbIndex = static_cast<uint8_t>(i % LnbCapacity);
        r.DiseqcType = static_cast<uint8_t>(i % 8);
        static const int portCounts[] = {1, 2, 4, 16, 16, 16, 16, 64};
        r.DiseqcPort = r.DiseqcType == 0 ? 0 : static_cast<uint8_t>(i % portCounts[r.DiseqcType]);
        r.LnbPower = static_cast<uint8_t>(i % 7);
        r.Orbit = orbitWord(tenths, east);
    }
    db->SatCount = MaxSatellites;

    static const uint16_t symbolRates[] = {22000, 27500, 29900, 30000, 23000, 29700, 45000, 7200};
    for (int i = 0; i < MaxTransponders; ++i) {
        TTpRecord& r = db->TpList[static_cast<size_t>(i)];
        r.SatIndex = static_cast<uint8_t>(i * MaxSatellites / MaxTransponders);
        PackName(QStringLiteral("Network %1").arg(i + 1, 5, 10, QLatin1Char('0')), r.Network);
        r.Frequency = static_cast<uint16_t>(10700 + rng.range(0, 2050));
        r.SymbolRate = symbolRates[rng.range(0, 7)];
        r.Polarity = static_cast<uint8_t>(i % 4);
    }
    db->TpCount = MaxTransponders;

    for (int i = 0; i < MaxChannels; ++i) {
        TChannelRecord& r = db->ChannelList[static_cast<size_t>(i)];
        r.TpIndex = static_cast<uint16_t>(i * MaxTransponders / MaxChannels);
        r.Sid = static_cast<uint16_t>(i + 1);
        PackName(QStringLiteral("Programme %1").arg(i + 1, 5, 10, QLatin1Char('0')), r.Name);
        r.Radio = static_cast<uint8_t>(i % 10 == 9 ? 1 : 0);
        r.VideoPid = r.Radio ? 0 : static_cast<uint16_t>(0x100 + i % 0x1E00);
        r.AudioPid = static_cast<uint16_t>(0x101 + i % 0x1E00);
        r.PcrPid = r.Radio ? r.AudioPid : r.VideoPid;
        r.Scrambled = static_cast<uint16_t>(i % 4 == 3 ? 0x0500 : 0);
        r.VideoCodec = static_cast<uint8_t>(r.Radio ? 0 : i % 2);
        r.AudioCodec = static_cast<uint8_t>(1 + i % 7);
    }
    db->ChannelCount = MaxChannels;

    for (int s = 0; s < SpectrumSlots; ++s) {
        TSpectrumRecord& r = db->SpectrumList[static_cast<size_t>(s)];
        const QByteArray label = QStringLiteral("SWEEP %1").arg(s + 1).toLatin1();
        setHeader(r, label.constData());
        r.Flag = 1;
        recordSweep(*db, rng, s * 31, s % 2, s < 4 ? 10700 : 11700, s < 4 ? 11700 : 12750, r);
    }

    for (int i = 0; i < EncryptCapacity; ++i) {
        TEncryptRecord& e = db->EncryptList[static_cast<size_t>(i)];
        e.Word1 = static_cast<uint16_t>(rng.range(0, 0xFFFF));
        e.Word2 = static_cast<uint16_t>(rng.range(0, 0xFFFF));
        e.Byte1 = static_cast<uint8_t>(rng.range(0, 255));
        e.Word3 = static_cast<uint16_t>(rng.range(0, 0xFFFF));
        for (auto& b : e.Data)
            b = static_cast<uint8_t>(rng.range(0, 255));
    }
    db->EncryptCount = EncryptCapacity;

    setDemoSettings(db->DeviceSettings);
    for (size_t i = 0; i < db->DeviceSettings.Words8.size(); ++i)
        db->DeviceSettings.Words8[i] = static_cast<uint16_t>(rng.range(0, 0xFFFF));
    for (auto& w : db->DeviceSettings.Words32)
        w = static_cast<uint16_t>(rng.range(0, 0xFFFF));
    for (auto& b : db->DeviceSettings.Bytes32)
        b = static_cast<uint8_t>(rng.range(0, 255));
    db->DeviceSettings.WordA = 0x1234;
    db->DeviceSettings.WordB = 0x5678;
    db->DeviceSettings.WordC = 0x9ABC;
    db->DeviceSettings.WordD = 0xDEF0;
    db->DeviceSettings.ByteA = 0xA5;
    db->DeviceSettings.ByteB = 0x5A;
    return db;
}
