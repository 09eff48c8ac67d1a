// dishpoint-cli: inspect, check, compare and convert meter database files without
// the editor.
//
// Exit status: 0 done (check: nothing found, diff: the same), 1 check found
// problems or diff differences, 2 usage error or a file that cannot be read,
// is not a database or cannot be written.

#include "cli/chreport.h"
#include "cli/dbreport.h"
#include "cli/pointingreport.h"
#include "cli/tpreport.h"

#include "database/dbfile.h"
#include "document/channelupdate.h"
#include "document/transponderupdate.h"
#include "localisation/messages.h"
#include "localisation/pluralforms.h"
#include "platform/ansicodepage.h"
#include "platform/fileio.h"
#include "pointing/site.h"
#include "tplists/chdiff.h"
#include "tplists/chlist.h"
#include "tplists/tpdiff.h"
#include "tplists/tplist.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int ExitOk = 0;
constexpr int ExitProblems = 1;
constexpr int ExitDifferent = 1;
constexpr int ExitError = 2;

const char* const ToolHelp =
    "Usage: dishpoint-cli COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Inspects, checks and converts the database files of the satellite finder meter.\n"
    "\n"
    "Commands:\n"
    "  info FILE         format, list sizes and how full the lists are, satellites\n"
    "  dump FILE         the whole database as JSON\n"
    "  convert IN OUT    read IN (.db5 or old .lgd) and write it to OUT as .db5\n"
    "  check FILE        missing records, lists over the limits and other problems\n"
    "  diff A B          satellites, transponders and channels that differ\n"
    "  tp-list FILE      what a transponder list (scan table, satellites.xml, .ini)\n"
    "                    holds\n"
    "  tp-update DB5 --satellite N FILE\n"
    "                    update satellite N's transponders from a list\n"
    "  ch-list FILE      what a channel list (lamedb, lamedb5, channels.conf,\n"
    "                    dvbv5-scan channel file) holds\n"
    "  ch-update DB5 --satellite N FILE\n"
    "                    update satellite N's channels from a channel list\n"
    "  pointing DB5 --site LAT,LON[,HEIGHT]\n"
    "                    azimuth, elevation, skew and motor angle of every\n"
    "                    satellite from a site\n"
    "  help [COMMAND]    this text, or the help of a command\n"
    "\n"
    "A FILE or IN of '-' is standard input, an OUT of '-' standard output\n"
    "(write ./- for a file of that name).\n"
    "\n"
    "Options:\n"
    "  --codepage N      code page of the names for info, dump, check, diff,\n"
    "                    tp-update, ch-update and pointing: 1250, 1251, 1252, 1253,\n"
    "                    1254 or 1257 (default: that of the user's locale)\n"
    "  --json            diff, tp-list, ch-list, pointing: the result as JSON (dump\n"
    "                    writes JSON anyway and takes it too)\n"
    "  -h, --help        help of the tool or of the command\n"
    "  --version         the tool's name and version\n"
    "\n"
    "A FILE whose name ends in .lgd (in any case) is read as an old-format database,\n"
    "any other file (and standard input) as .db5.\n"
    "\n"
    "Exit status: 0 done; 1 check found problems, diff found differences; 2 usage\n"
    "error, or a file that cannot be read, is not a database or cannot be written.\n";

const char* const InfoHelp =
    "Usage: dishpoint-cli info [--codepage N] FILE\n"
    "\n"
    "Shows the file's format, the number of LNBs, satellites, transponders,\n"
    "channels and encrypt entries, how full the satellite, transponder and channel\n"
    "lists are against the editor's limits (248, 6000, 10000) as the editor's\n"
    "usage bars show it, e.g. \"124 (50%)\", and one line per satellite with its\n"
    "orbital position and the number of its transponders and channels.\n";

const char* const DumpHelp =
    "Usage: dishpoint-cli dump [--codepage N] [--json] FILE\n"
    "\n"
    "Writes the whole database to standard output as one JSON object with the\n"
    "keys LnbList, SatList, TpList, ChannelList, SpectrumList, EncryptList (arrays\n"
    "of the used records in list order; SpectrumList always holds all 8 slots) and\n"
    "DeviceSettings. Record keys are the field names in file order. Names are\n"
    "strings decoded through the code page; Words8, Words32 and Bytes32 are arrays\n"
    "of numbers; Header and Data of the spectrum slots and Data of the encrypt\n"
    "entries are lowercase hexadecimal strings. --json changes nothing: it is\n"
    "taken as the other commands take it.\n";

const char* const ConvertHelp =
    "Usage: dishpoint-cli convert IN OUT\n"
    "\n"
    "Reads IN, an old-format database when its name ends in .lgd and a .db5 file\n"
    "otherwise, and writes it to OUT as a .db5 file (replacing OUT). The settings\n"
    "the old format lacks are written as 0. OUT may not end in .lgd, since the old\n"
    "format is never written. Names are copied byte for byte. IN '-' reads\n"
    "a .db5 file from standard input, OUT '-' writes to standard output.\n";

const char* const CheckHelp =
    "Usage: dishpoint-cli check [--codepage N] FILE\n"
    "\n"
    "Lists, one line each, every count above the editor's limits and every\n"
    "reference that names no record: a satellite's LNB, a transponder's satellite,\n"
    "a channel's transponder. Records are numbered from 1, as the editor shows\n"
    "them, e.g. \"Satellite 3 (Astra): LNB 40 does not exist\". Then the editor's\n"
    "other rules: a satellite without transponders; a satellite on the DiSEqC\n"
    "switch port of an earlier one (TONE BURST, DISEQC 1.0 and DISEQC 1.1; the\n"
    "motor and Unicable types may share); a transponder that repeats an\n"
    "earlier one of the same satellite and polarisation, one's centre lying in the\n"
    "other's band (|f1 - f2| < the larger symbol rate x 1.35 / 2000 MHz: within\n"
    "18 MHz at 27500 kS/s); a frequency that the satellite's LNB cannot receive\n"
    "(|frequency - oscillator| outside 950-2150 MHz); a symbol rate outside\n"
    "1000-45000; a channel with the SID of an earlier one on its transponder; a\n"
    "channel without a name. Prints nothing for a database without problems.\n"
    "\n"
    "Exit status: 0 nothing found, 1 problems listed, 2 the file could not be read.\n";

const char* const TpListHelp =
    "Usage: dishpoint-cli tp-list [--json] FILE\n"
    "\n"
    "Reads a transponder list: a Linux DVB scan table (current or legacy format),\n"
    "an Enigma2 satellites.xml or a transponder .ini file, told apart by their\n"
    "content (else by the extension .xml or .ini). Prints the format, then per\n"
    "satellite its name, orbital position and transponders, one label a line as\n"
    "the editor shows them (11778-V-27500: MHz, polarisation, kS/s). Transponders\n"
    "with the frequency and polarisation of an earlier one are merged into it.\n"
    "Values the editor's limits change are named on standard error.\n"
    "\n"
    "  --json            one JSON object instead: format, satellites (name, orbit\n"
    "                    in tenths of a degree with East positive or null, read,\n"
    "                    merged, transponders with frequency, polarization,\n"
    "                    symbolRate and line) and notes\n";

const char* const TpUpdateHelp =
    "Usage: dishpoint-cli tp-update DB5 --satellite N [OPTIONS] FILE\n"
    "\n"
    "Compares the transponders of satellite N (numbered from 1) of the database\n"
    "DB5 with the list FILE (see tp-list), prints the difference and writes the\n"
    "updated database back to DB5 (through a temporary file, so a failed write\n"
    "leaves it as it was). A list transponder matches the satellite's transponder\n"
    "of the same polarisation whose frequency lies within the tolerance, nearest\n"
    "first, each at most once. Changed transponders keep their network name and\n"
    "their channels; new ones follow the satellite's last transponder in frequency\n"
    "order; every channel keeps its transponder.\n"
    "\n"
    "Entries the satellite's LNB cannot receive, that would repeat another\n"
    "transponder, whose values had to be changed to fit the meter, or whose symbol\n"
    "rate is more than half away from the matched one's are left out, with the\n"
    "reason in brackets. Lines of the list that cannot be read are skipped, named\n"
    "on standard error and counted in the summary.\n"
    "\n"
    "  --satellite N        the satellite to update (required)\n"
    "  --remove-missing     also delete the satellite's transponders that the list\n"
    "                       does not hold, with their channels\n"
    "  --allow-empty        let --remove-missing remove every transponder the\n"
    "                       satellite has (refused without it)\n"
    "  --tolerance MHz      how far a frequency may move and still match (default 3)\n"
    "  --list-satellite K   the K-th satellite of a satellites.xml (default: the one\n"
    "                       at satellite N's orbital position)\n"
    "  --any-orbit          use a list more than 1 degree from the satellite's orbit\n"
    "                       (refused without it)\n"
    "  --all                take the entries left out for a doubt as well\n"
    "  --dry-run            print the difference only; write nothing\n"
    "  --codepage N         code page of the satellite's name\n"
    "\n"
    "Nothing is written on any error, e.g. when the new transponders would pass\n"
    "6000 or the list holds no transponders for the satellite. DB5 must be a file\n"
    "(not '-') and may not end in .lgd unless --dry-run.\n";

const char* const ChListHelp =
    "Usage: dishpoint-cli ch-list [--satellite ORBIT] [--json] FILE\n"
    "\n"
    "Reads a channel list: an Enigma2 lamedb (format 4) or lamedb5, a VDR\n"
    "channels.conf or a channel file written by dvbv5-scan, told apart by their\n"
    "content. Prints the format, the orbital positions with their number of\n"
    "services, then one service a line: its transponder (11778-V-27500), SID, name,\n"
    "kind (tv, radio, data), free or scrambled, and its PIDs and codecs in the\n"
    "meter's codes, or \"no PIDs\" when the list gives none. Lines that cannot be\n"
    "read are skipped and named on standard error.\n"
    "\n"
    "  --satellite ORBIT    only the services at this orbital position: 19.2E,\n"
    "                       30W, or degrees with West negative (-30)\n"
    "  --json               one JSON object instead: format, orbits (orbit in\n"
    "                       tenths of a degree with East positive, services),\n"
    "                       services (orbit or null, frequency, polarization,\n"
    "                       symbolRate, sid, name, kind, scrambled, line and, where\n"
    "                       the list gives them, videoPid, audioPid, pcrPid,\n"
    "                       videoCodec, audioCodec), skipped and notes\n";

const char* const ChUpdateHelp =
    "Usage: dishpoint-cli ch-update DB5 --satellite N [OPTIONS] FILE\n"
    "\n"
    "Compares the channels of satellite N (numbered from 1) of the database DB5\n"
    "with the channel list FILE (see ch-list), prints the difference per\n"
    "transponder and writes the updated database back to DB5 (through a\n"
    "temporary file, so a failed write leaves it as it was). The list's services\n"
    "at the satellite's orbital position are taken (all of them when the list\n"
    "names none); their transponders are matched to the satellite's as tp-update\n"
    "matches them, and on a matched transponder a service matches the channel of\n"
    "the same SID. Changed channels are updated in place (a service without PIDs\n"
    "in the list keeps the channel's), new ones follow the last channel of their\n"
    "transponder; every channel keeps its transponder. Names are cut to 15\n"
    "characters and converted to the code page; characters it cannot hold become\n"
    "'?'. Services whose transponder the satellite lacks are listed apart.\n"
    "\n"
    "  --satellite N        the satellite to update (required)\n"
    "  --tv, --radio        only television, only radio services (both: either;\n"
    "                       default: every kind, data services included)\n"
    "  --free               only services that are not scrambled\n"
    "  --with-pids          only services whose PIDs the list gives\n"
    "  --per-transponder K  at most K services per transponder: those the\n"
    "                       transponder has first, then in the list's order\n"
    "  --add-transponders   also add the transponders the satellite lacks, after\n"
    "                       its last transponder in frequency order, with their\n"
    "                       services (not those the LNB cannot receive or that\n"
    "                       would repeat a transponder)\n"
    "  --remove-missing     also delete the satellite's channels the list lacks\n"
    "  --tolerance MHz      how far a frequency may move and still match (default 3)\n"
    "  --any-orbit          use the list's services at the position nearest to the\n"
    "                       satellite's even when it is more than 1 degree away\n"
    "                       (refused without it)\n"
    "  --dry-run            print the difference only; write nothing\n"
    "  --codepage N         code page of the names\n"
    "\n"
    "Nothing is written on any error, e.g. when the channels would pass 10000 or\n"
    "the transponders 6000. Each option is given at most once. DB5 must be a file\n"
    "(not '-') and may not end in .lgd unless --dry-run.\n";

const char* const DiffHelp =
    "Usage: dishpoint-cli diff [--codepage N] [--json] A B\n"
    "\n"
    "Compares database A with database B: satellites matched by orbital position\n"
    "and name, their transponders by polarisation and frequency within 2 MHz, their\n"
    "channels by SID. Prints one line per satellite, transponder or channel only in\n"
    "A or only in B and per field that differs (\"...: SymbolRate 27500 -> 22000\").\n"
    "--json prints the same as one JSON object, with every record under a one-sided\n"
    "one. Prints nothing (JSON: \"same\": true) when they do not differ.\n"
    "\n"
    "Exit status: 0 the same, 1 different, 2 a file could not be read.\n";

const char* const PointingHelp =
    "Usage: dishpoint-cli pointing DB5 --site LAT,LON[,HEIGHT] [--declination DEG]\n"
    "                              [--codepage N] [--json]\n"
    "\n"
    "Prints where to point a dish from the site at each satellite of the\n"
    "database, in list order: number, name, orbital position, true azimuth (and\n"
    "the magnetic one with --declination), elevation, LNB skew, USALS motor angle\n"
    "and distance, and \"below the horizon\" for a satellite the site cannot see.\n"
    "\n"
    "LAT and LON are decimal degrees or degrees, minutes and seconds, with N/S or\n"
    "E/W or a sign (North and East positive): 52.5N,13.4E, -33.9,151.2 or\n"
    "\"52 30 0 N,13 24 0 E\". HEIGHT is metres above sea level (-500 to 9000,\n"
    "default 0). --declination DEG is the magnetic declination, East positive or\n"
    "with E/W (3.5E, 2.5W); magnetic azimuth = true azimuth - declination.\n"
    "\n"
    "The site lies on the WGS-84 ellipsoid, the satellites at 42164.17 km from\n"
    "the Earth's centre. Azimuth is clockwise from true North; elevation is\n"
    "geometric (no refraction); skew is the turn of the LNB, positive clockwise\n"
    "seen from behind the dish; the motor angle is the turn from due South (due\n"
    "North on the southern hemisphere) towards East (E) or West (W). --json\n"
    "prints the same as one JSON object, angles signed with East positive.\n";

const char* const HelpHelp =
    "Usage: dishpoint-cli help [COMMAND]\n"
    "\n"
    "Shows the help of the tool, or of COMMAND (info, dump, convert, check, diff,\n"
    "tp-list, tp-update, ch-list, ch-update, pointing or help); the same as\n"
    "'dishpoint-cli COMMAND --help'.\n";

const char* const VersionText = "dishpoint-cli (Dishpoint PC Software) " DISHPOINT_VERSION "\n";

// Above the largest database either format can hold (under 500 KB); the
// readers never look past that.
constexpr qint64 InputLimit = 1 << 20;

// The name that means standard input or output.
const QByteArray StandardStream = QByteArrayLiteral("-");

// Options beyond --codepage and --help.
enum CommandOption : unsigned {
    TakesJson = 1,
    TakesUpdate = 2,
    TakesChList = 4,
    TakesChUpdate = 8,
    TakesSite = 16
};

struct Command {
    const char* name;
    const char* help;
    int files;          // number of file arguments
    bool takesCodePage; // accepts --codepage
    unsigned options = 0;
};

const Command Commands[] = {
    {"info", InfoHelp, 1, true},
    {"dump", DumpHelp, 1, true, TakesJson},
    {"convert", ConvertHelp, 2, false},
    {"check", CheckHelp, 1, true},
    {"diff", DiffHelp, 2, true, TakesJson},
    {"tp-list", TpListHelp, 1, false, TakesJson},
    {"tp-update", TpUpdateHelp, 2, true, TakesUpdate},
    {"ch-list", ChListHelp, 1, false, TakesJson | TakesChList},
    {"ch-update", ChUpdateHelp, 2, true, TakesChUpdate},
    {"pointing", PointingHelp, 1, true, TakesJson | TakesSite},
};

const Command* findCommand(const QByteArray& name) {
    for (const Command& c : Commands) {
        if (name == c.name)
            return &c;
    }
    return nullptr;
}

void writeOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void writeOut(const QString& text) {
    writeOut(text.toUtf8());
}

void writeErr(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

void writeErr(const QString& text) {
    writeErr(text.toUtf8());
}

// An argument in a message: decoded for the text only, the file itself is
// always reached through the bytes.
QString shown(const QByteArray& argument) {
    return QFile::decodeName(argument);
}

int usageError(const QString& message, const char* command) {
    writeErr(QStringLiteral("dishpoint-cli: %1\n").arg(message));
    writeErr(command
                 ? QStringLiteral("Try 'dishpoint-cli %1 --help'.\n").arg(QLatin1String(command))
                 : QStringLiteral("Try 'dishpoint-cli --help'.\n"));
    return ExitError;
}

// The name as it was given, byte for byte, so the user sees the file meant.
int fileError(const QByteArray& fileName, const QString& message) {
    writeErr("dishpoint-cli: " + fileName + ": " + message.toUtf8() + '\n');
    return ExitError;
}

struct Arguments {
    QList<QByteArray> files; // as the system gave them
    int codePage = 0;        // 0: keep the locale's
    bool help = false;
    bool json = false;
    // tp-update; numbers from 1, 0 when not given.
    int satellite = 0;
    int listSatellite = 0;
    int tolerance = TpLists::DefaultTolerance;
    bool removeMissing = false;
    bool dryRun = false;
    bool anyOrbit = false;
    bool allowEmpty = false;
    bool all = false;
    // ch-list
    bool hasOrbit = false;
    uint16_t orbit = 0;
    // ch-update
    bool tv = false, radio = false, free = false, withPids = false;
    bool addTransponders = false;
    int perTransponder = 0;
    // pointing
    std::optional<Site> site;
    std::optional<double> declination;
};

// The flags of ch-update.
bool* channelFlag(const QByteArray& a, Arguments& out) {
    static const struct {
        const char* name;
        bool Arguments::*member;
    } flags[] = {{"--tv", &Arguments::tv},
                 {"--radio", &Arguments::radio},
                 {"--free", &Arguments::free},
                 {"--with-pids", &Arguments::withPids},
                 {"--add-transponders", &Arguments::addTransponders},
                 {"--remove-missing", &Arguments::removeMissing},
                 {"--any-orbit", &Arguments::anyOrbit},
                 {"--dry-run", &Arguments::dryRun}};
    for (const auto& f : flags) {
        if (a == f.name)
            return &(out.*f.member);
    }
    return nullptr;
}

// "19.2E", "30W", "30.0w", or signed degrees with West negative ("-30").
bool orbitOption(const QByteArray& value, uint16_t& out, QString& error) {
    if (!error.isEmpty())
        return false;
    QByteArray v = value.trimmed().toUpper();
    int sign = 1;
    if (v.endsWith('E') || v.endsWith('W')) {
        sign = v.endsWith('W') ? -1 : 1;
        v.chop(1);
        if (v.startsWith('-') || v.startsWith('+'))
            v.clear();
    }
    bool ok = false;
    const double degrees = v.toDouble(&ok);
    const int tenths = ok ? int(degrees * 10 + (degrees < 0 ? -0.5 : 0.5)) : 0;
    const int dot = v.indexOf('.');
    if (!ok || std::abs(degrees) > 180 || (dot >= 0 && v.size() - dot > 2) ||
        std::abs(tenths) > 1800) {
        error = QStringLiteral("--satellite '%1' is not an orbital position such as 19.2E, 30W "
                               "or -30")
                    .arg(shown(value));
        return false;
    }
    out = TpLists::OrbitWord(sign * tenths);
    return true;
}

// "LAT,LON" or "LAT,LON,HEIGHT", each part as the site dialog reads it.
bool siteOption(const QByteArray& value, std::optional<Site>& out, QString& error) {
    const QStringList parts = shown(value).split(u',');
    if (parts.size() < 2 || parts.size() > 3) {
        error = QStringLiteral("--site '%1' is not LAT,LON or LAT,LON,HEIGHT").arg(shown(value));
        return false;
    }
    Site site;
    const Result r = ParseSite(QString(), parts[0], parts[1], parts.value(2), QString(), site);
    if (!r) {
        error = QStringLiteral("--site: %1").arg(r.error);
        return false;
    }
    out = site;
    return true;
}

bool declinationOption(const QByteArray& value, std::optional<double>& out, QString& error) {
    double degrees = 0;
    const Result r = ParseDeclination(shown(value), degrees);
    if (!r) {
        error = QStringLiteral("--declination: %1").arg(r.error);
        return false;
    }
    out = degrees;
    return true;
}

// "--name VALUE" or "--name=VALUE"; false when a is not that option.
bool optionValue(const QList<QByteArray>& args, int& i, const char* name, QByteArray& value,
                 QString& error) {
    const QByteArray& a = args[i];
    const QByteArray n(name);
    if (a == n) {
        if (i + 1 >= args.size()) {
            error = qstrcmp(name, "--site") == 0
                        ? QStringLiteral("--site needs LAT,LON")
                        : QStringLiteral("%1 needs a number").arg(QLatin1String(name));
            value.clear();
            return true;
        }
        value = args[++i];
        return true;
    }
    if (a.startsWith(n + '=')) {
        value = a.mid(n.size() + 1);
        return true;
    }
    return false;
}

// A whole number lo..hi, or the error naming the option.
bool numberOption(const QByteArray& value, const char* name, int lo, int hi, int& out,
                  QString& error) {
    if (!error.isEmpty())
        return false;
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok || v < lo || v > hi) {
        error = QStringLiteral("%1 '%2' is not a whole number from %3 to %4")
                    .arg(QLatin1String(name), shown(value))
                    .arg(lo)
                    .arg(hi);
        return false;
    }
    out = v;
    return true;
}

// An option with a value is given once: which of two would win is a guess.
bool firstTime(QSet<QByteArray>& given, const char* name, QString& error) {
    if (!error.isEmpty())
        return false;
    if (given.contains(name)) {
        error = QStringLiteral("%1 is given twice").arg(QLatin1String(name));
        return false;
    }
    given.insert(name);
    return true;
}

// Options may stand anywhere after the command; "--" ends them.
bool parseArguments(const Command& command, const QList<QByteArray>& args, Arguments& out,
                    QString& error) {
    bool optionsEnded = false;
    QSet<QByteArray> given;
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray& a = args[i];
        if (optionsEnded || !a.startsWith('-') || a == StandardStream) {
            out.files << a;
            continue;
        }
        QByteArray value;
        const bool update = command.options & TakesUpdate;
        const bool chList = command.options & TakesChList;
        const bool chUpdate = command.options & TakesChUpdate;
        const bool pointing = command.options & TakesSite;
        if (a == "--") {
            optionsEnded = true;
        } else if (a == "--json" && (command.options & TakesJson)) {
            if ((chList || pointing) && !firstTime(given, "--json", error))
                return false;
            out.json = true;
        } else if (bool* flag = chUpdate ? channelFlag(a, out) : nullptr) {
            if (!firstTime(given, a.constData(), error))
                return false;
            *flag = true;
        } else if (chList && optionValue(args, i, "--satellite", value, error)) {
            if (!firstTime(given, "--satellite", error) || !orbitOption(value, out.orbit, error))
                return false;
            out.hasOrbit = true;
        } else if (pointing && optionValue(args, i, "--site", value, error)) {
            if (!firstTime(given, "--site", error) || !siteOption(value, out.site, error))
                return false;
        } else if (pointing && optionValue(args, i, "--declination", value, error)) {
            if (!firstTime(given, "--declination", error) ||
                !declinationOption(value, out.declination, error))
                return false;
        } else if (chUpdate && optionValue(args, i, "--per-transponder", value, error)) {
            if (!firstTime(given, "--per-transponder", error) ||
                !numberOption(value, "--per-transponder", 1, MaxChannels, out.perTransponder,
                              error))
                return false;
        } else if (update && a == "--remove-missing") {
            out.removeMissing = true;
        } else if (update && a == "--dry-run") {
            out.dryRun = true;
        } else if (update && a == "--any-orbit") {
            out.anyOrbit = true;
        } else if (update && a == "--allow-empty") {
            out.allowEmpty = true;
        } else if (update && a == "--all") {
            out.all = true;
        } else if ((update || chUpdate) && optionValue(args, i, "--satellite", value, error)) {
            if (!firstTime(given, "--satellite", error) ||
                !numberOption(value, "--satellite", 1, MaxSatellites, out.satellite, error))
                return false;
        } else if (update && optionValue(args, i, "--list-satellite", value, error)) {
            if (!firstTime(given, "--list-satellite", error) ||
                !numberOption(value, "--list-satellite", 1, 100000, out.listSatellite, error))
                return false;
        } else if ((update || chUpdate) && optionValue(args, i, "--tolerance", value, error)) {
            if (!firstTime(given, "--tolerance", error) ||
                !numberOption(value, "--tolerance", 0, TpLists::MaxFrequency, out.tolerance, error))
                return false;
        } else if (a == "-h" || a == "--help") {
            out.help = true;
        } else if (a == "--json") {
            error = QStringLiteral("'%1' does not take --json").arg(QLatin1String(command.name));
            return false;
        } else if (a == "--codepage" || a.startsWith("--codepage=")) {
            if (!command.takesCodePage) {
                error = QStringLiteral("'%1' does not take --codepage")
                            .arg(QLatin1String(command.name));
                return false;
            }
            if (!firstTime(given, "--codepage", error))
                return false;
            QByteArray number;
            if (a.contains('=')) {
                number = a.mid(a.indexOf('=') + 1);
            } else if (i + 1 < args.size()) {
                number = args[++i];
            } else {
                error = QStringLiteral("--codepage needs a number");
                return false;
            }
            bool ok = false;
            const int codePage = number.toInt(&ok);
            if (!ok || !AnsiCodePage::isSupported(codePage)) {
                error = QStringLiteral("code page '%1' is not supported (use 1250, 1251, 1252, "
                                       "1253, 1254 or 1257)")
                            .arg(shown(number));
                return false;
            }
            out.codePage = codePage;
        } else {
            error = QStringLiteral("unknown option '%1'").arg(shown(a));
            return false;
        }
    }
    if (!out.help && out.files.size() != command.files) {
        error = command.files == 1 ? QStringLiteral("'%1' needs one file name")
                                   : QStringLiteral("'%1' needs two file names");
        error = error.arg(QLatin1String(command.name));
        return false;
    }
    if (!out.help && (command.options & (TakesUpdate | TakesChUpdate)) && out.satellite == 0) {
        error = QStringLiteral("'%1' needs --satellite N").arg(QLatin1String(command.name));
        return false;
    }
    if (!out.help && (command.options & TakesSite) && !out.site) {
        error = QStringLiteral("'%1' needs --site LAT,LON").arg(QLatin1String(command.name));
        return false;
    }
    // Standard input holds one file.
    if (!out.help && std::strcmp(command.name, "diff") == 0 &&
        out.files.count(StandardStream) > 1) {
        error = QStringLiteral("only one of A and B can be standard input");
        return false;
    }
    return true;
}

// Standard input in memory, up to the limit.
Result readStandardInput(QByteArray& out, qint64 limit = InputLimit) {
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() < limit) {
        const size_t wanted = std::min<size_t>(sizeof buffer, limit - bytes.size());
        const size_t got = std::fread(buffer, 1, wanted, stdin);
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    if (std::ferror(stdin))
        return Result::failure(QString::fromLocal8Bit(std::strerror(errno)));
    out = std::move(bytes);
    return Result::success();
}

// Reads the file the way the editor's Load command does: old format by
// name; standard input is a .db5 file.
Result readDatabase(const QByteArray& fileName, Database& db, bool& oldFormat) {
    QByteArray bytes;
    const bool standardInput = fileName == StandardStream;
    oldFormat = !standardInput && IsLgdFileName(shown(fileName));
    Result read = standardInput
                      ? readStandardInput(bytes)
                      : FileIo::readAtMostLocal(fileName, InputLimit, bytes, ConstText("NotAFile"));
    if (!read)
        return read;
    return oldFormat ? ParseLGD(bytes, db) : ParseDB5(bytes, db);
}

// A transponder list by content; standard input up to the same size.
// A list file, or standard input, read up to one byte past maxSize so that
// a larger one shows; name is what messages call it.
Result readListBytes(const QByteArray& fileName, qint64 maxSize, QByteArray& bytes, QString& name) {
    const bool standardInput = fileName == StandardStream;
    const Result read = standardInput ? readStandardInput(bytes, maxSize + 1)
                                      : FileIo::readAtMostLocal(fileName, maxSize + 1, bytes,
                                                                ConstText("NotAFile"));
    name = standardInput ? QStringLiteral("standard input") : shown(fileName);
    if (!read)
        return Result::failure(name + QStringLiteral(": ") + read.error);
    return Result::success();
}

Result readList(const QByteArray& fileName, TpLists::TpListFile& list) {
    QByteArray bytes;
    QString name;
    if (const Result read = readListBytes(fileName, TpLists::MaxFileSize, bytes, name); !read)
        return read;
    if (bytes.size() > TpLists::MaxFileSize)
        return Result::failure(name + QStringLiteral(": File too large for a transponder list"));
    return TpLists::ParseTpList(bytes, name, list);
}

int listError(const Result& r) {
    writeErr(QStringLiteral("dishpoint-cli: %1\n").arg(r.error));
    return ExitError;
}

void writeNotes(const QStringList& notes, const QByteArray& fileName) {
    for (const QString& note : notes)
        writeErr("dishpoint-cli: " + fileName + ": " + note.toUtf8() + '\n');
}

int runTpList(const Arguments& args) {
    TpLists::TpListFile list;
    if (const Result r = readList(args.files.at(0), list); !r)
        return listError(r);
    writeNotes(TpLists::AllNotes(list), args.files.at(0));
    if (args.json)
        writeOut(TpListJson(list));
    else
        writeOut(TpListText(list));
    return ExitOk;
}

// The database an update command changes, read into db, and its
// satellite checked; ExitOk, or the exit of the refusal already reported.
int openUpdated(const Arguments& args, const char* command, Database& db) {
    const QByteArray& dbName = args.files.at(0);
    if (dbName == StandardStream)
        return usageError(QStringLiteral("'%1' needs a database file, not standard input")
                              .arg(QLatin1String(command)),
                          command);
    if (!args.dryRun && IsLgdFileName(shown(dbName)))
        return fileError(dbName, QStringLiteral("the old .lgd format cannot be written; "
                                                "convert it first or use --dry-run"));
    bool oldFormat = false;
    if (const Result r = readDatabase(dbName, db, oldFormat); !r)
        return fileError(dbName, r.error);
    if (args.satellite - 1 >= db.SatCount)
        return fileError(dbName, QStringLiteral("there is no satellite %1 (the file holds %2)")
                                     .arg(args.satellite)
                                     .arg(db.SatCount));
    return ExitOk;
}

int saveUpdated(const QByteArray& dbName, const Database& db) {
    if (const Result saved = FileIo::writeAtomicallyLocal(dbName, SerializeDB5(db)); !saved)
        return fileError(dbName, saved.error);
    return ExitOk;
}

int runTpUpdate(const Arguments& args) {
    const QByteArray& dbName = args.files.at(0);
    const QByteArray& listName = args.files.at(1);
    auto db = std::make_unique<Database>();
    if (const int refused = openUpdated(args, "tp-update", *db); refused != ExitOk)
        return refused;
    const int sat = args.satellite - 1;
    TpLists::TpListFile list;
    if (const Result r = readList(listName, list); !r)
        return listError(r);

    const TSatRecord& target = db->SatList[size_t(sat)];
    const int count = int(list.satellites.size());
    int from = 0;
    if (args.listSatellite > 0) {
        if (args.listSatellite > count)
            return fileError(listName,
                             QStringLiteral("there is no satellite %1 (the file holds %2)")
                                 .arg(args.listSatellite)
                                 .arg(count));
        from = args.listSatellite - 1;
    } else if (count != 1) {
        from = TpLists::SatelliteAtOrbit(list, target.Orbit);
        if (from < 0)
            return fileError(listName, QStringLiteral("%1, none at %2; choose one with "
                                                      "--list-satellite K")
                                           .arg(EnglishCount(count, "satellite", "satellites"))
                                           .arg(ListOrbitText(true, target.Orbit)));
    }

    const TpLists::TpSatellite& source = list.satellites[size_t(from)];
    // Notes on the other satellites of a satellites.xml are no concern here.
    writeNotes(TpLists::NotesFor(list, from), listName);
    if (source.entries.empty())
        return fileError(listName, TpLists::NoTranspondersText(source.name));
    if (!args.anyOrbit && source.hasOrbit &&
        TpLists::OrbitDistance(source.orbit, target.Orbit) > TpLists::OrbitSlack)
        return fileError(listName,
                         QStringLiteral("%1 is at %2, satellite %3 at %4: a list for another "
                                        "satellite (give --any-orbit to use it all the same)")
                             .arg(source.name, ListOrbitText(true, source.orbit))
                             .arg(args.satellite)
                             .arg(ListOrbitText(true, target.Orbit)));

    TpLists::TpDiff diff =
        TpLists::DiffTransponders(*db, sat, source, args.tolerance, args.removeMissing);
    for (TpLists::TpDiffRow& r : diff.rows) {
        // Doubtful entries only when asked for.
        if (args.all && (r.kind == TpLists::TpChange::New || r.kind == TpLists::TpChange::Changed))
            r.checked = true;
    }
    writeOut(QStringLiteral("Satellite %1 (%2), list %3 (%4)\n")
                 .arg(args.satellite)
                 .arg(ShownName(target.Name), ShownName(source.name),
                      ListOrbitText(source.hasOrbit, source.orbit)));
    writeOut(TpDiffText(diff, source, TpLists::SkippedFor(list, from)));

    const TpLists::TpUpdatePlan plan = TpLists::PlanFromDiff(diff);
    if (const Result r = TpLists::CheckUpdatePlan(*db, sat, plan); !r)
        return fileError(dbName, r.error);
    if (!args.allowEmpty && diff.removesEveryTransponder()) {
        return fileError(dbName,
                         QStringLiteral("the update would remove all %1 of satellite %2, with %3; "
                                        "give --allow-empty to do so")
                             .arg(EnglishCount(diff.transponders(), "transponder", "transponders"))
                             .arg(args.satellite)
                             .arg(EnglishCount(diff.channelsRemoved(), "channel", "channels")));
    }
    // The editor's own change, so both change the tables alike.
    if (args.dryRun || !ApplyTransponderUpdate(*db, sat, plan))
        return ExitOk;
    return saveUpdated(dbName, *db);
}

// A channel list by content; standard input up to the same size.
Result readChannelList(const QByteArray& fileName, TpLists::ChListFile& list) {
    QByteArray bytes;
    QString name;
    if (const Result read = readListBytes(fileName, TpLists::MaxChFileSize, bytes, name); !read)
        return read;
    // The parser refuses one past the size.
    return TpLists::ParseChList(bytes, name, list);
}

int runChList(const Arguments& args) {
    TpLists::ChListFile list;
    if (const Result r = readChannelList(args.files.at(0), list); !r)
        return listError(r);
    writeNotes(list.notes.shown(), args.files.at(0));
    if (args.json)
        writeOut(ChListJson(list, args.hasOrbit, args.orbit));
    else
        writeOut(ChListText(list, args.hasOrbit, args.orbit));
    return ExitOk;
}

int runChUpdate(const Arguments& args) {
    const QByteArray& dbName = args.files.at(0);
    const QByteArray& listName = args.files.at(1);
    auto db = std::make_unique<Database>();
    if (const int refused = openUpdated(args, "ch-update", *db); refused != ExitOk)
        return refused;
    const int sat = args.satellite - 1;
    TpLists::ChListFile list;
    if (const Result r = readChannelList(listName, list); !r)
        return listError(r);
    // The reader's notes are about lines of the file; the difference's
    // below concern only this satellite.
    writeNotes(list.notes.shown(), listName);

    const TSatRecord& target = db->SatList[size_t(sat)];
    TpLists::ChDiffOptions options;
    const std::vector<TpLists::ChOrbit> orbits = TpLists::ChOrbits(list);
    if (!orbits.empty()) {
        // The list's position nearest the satellite's.
        const TpLists::ChOrbit* nearest = &orbits.front();
        for (const TpLists::ChOrbit& o : orbits) {
            if (TpLists::OrbitDistance(o.orbit, target.Orbit) <
                TpLists::OrbitDistance(nearest->orbit, target.Orbit))
                nearest = &o;
        }
        if (!args.anyOrbit &&
            TpLists::OrbitDistance(nearest->orbit, target.Orbit) > TpLists::OrbitSlack)
            return fileError(listName,
                             QStringLiteral("no services at %1, the position of satellite %2; "
                                            "the nearest are at %3 (give --any-orbit to use "
                                            "them all the same)")
                                 .arg(ListOrbitText(true, target.Orbit))
                                 .arg(args.satellite)
                                 .arg(ListOrbitText(true, nearest->orbit)));
        options.hasOrbit = true;
        options.orbit = nearest->orbit;
    }
    options.toleranceMHz = args.tolerance;
    options.addTransponders = args.addTransponders;
    options.removeMissing = args.removeMissing;
    TpLists::ChFilter& filter = options.filter;
    if (args.tv || args.radio) {
        filter.tv = args.tv;
        filter.radio = args.radio;
        filter.data = false;
    }
    filter.scrambled = !args.free;
    filter.withPidsOnly = args.withPids;
    filter.perTransponder = args.perTransponder;

    const TpLists::ChDiff diff = TpLists::DiffChannels(*db, sat, list, options);
    for (const QString& note : TpLists::ChDiffNotes(diff))
        writeErr("dishpoint-cli: " + listName + ": " + note.toUtf8() + '\n');
    writeOut(QStringLiteral("Satellite %1 (%2), list %3 (%4)\n")
                 .arg(args.satellite)
                 .arg(ShownName(target.Name), shown(listName),
                      ListOrbitText(options.hasOrbit, options.orbit)));
    writeOut(ChDiffText(diff));

    const TpLists::ChUpdatePlan plan = TpLists::PlanFromDiff(diff);
    if (const Result r = TpLists::CheckChannelPlan(*db, sat, plan); !r)
        return fileError(dbName, r.error);
    // The editor's own change, so both change the tables alike.
    if (args.dryRun || !ApplyChannelUpdate(*db, sat, plan))
        return ExitOk;
    return saveUpdated(dbName, *db);
}

int run(const Command& command, const Arguments& args) {
    if (args.codePage != 0)
        AnsiCodePage::setActive(args.codePage);
    // The list commands read their files themselves.
    if (qstrcmp(command.name, "tp-list") == 0)
        return runTpList(args);
    if (qstrcmp(command.name, "tp-update") == 0)
        return runTpUpdate(args);
    if (qstrcmp(command.name, "ch-list") == 0)
        return runChList(args);
    if (qstrcmp(command.name, "ch-update") == 0)
        return runChUpdate(args);

    const QByteArray& in = args.files.at(0);
    auto db = std::make_unique<Database>();
    bool oldFormat = false;
    const Result read = readDatabase(in, *db, oldFormat);
    if (!read)
        return fileError(in == StandardStream ? "standard input" : in, read.error);

    const QLatin1String name(command.name);
    if (name == QLatin1String("diff")) {
        const QByteArray& other = args.files.at(1);
        auto b = std::make_unique<Database>();
        bool otherOld = false;
        const Result readB = readDatabase(other, *b, otherOld);
        if (!readB)
            return fileError(other == StandardStream ? "standard input" : other, readB.error);
        const DatabaseComparison comparison = CompareDatabases(*db, *b);
        if (args.json)
            writeOut(DiffJson(*db, *b, comparison));
        else
            writeOut(DiffText(*db, *b, comparison));
        return comparison.same() ? ExitOk : ExitDifferent;
    }
    if (name == QLatin1String("info")) {
        writeOut(InfoText(*db, oldFormat));
        return ExitOk;
    }
    if (name == QLatin1String("dump")) {
        writeOut(DumpJson(*db));
        return ExitOk;
    }
    if (name == QLatin1String("pointing")) {
        Site site = *args.site;
        site.declination = args.declination;
        if (args.json)
            writeOut(PointingJson(*db, site));
        else
            writeOut(PointingText(*db, site));
        return ExitOk;
    }
    if (name == QLatin1String("check")) {
        const QStringList problems = CheckProblems(*db);
        for (const QString& p : problems)
            writeOut(p + u'\n');
        return problems.isEmpty() ? ExitOk : ExitProblems;
    }
    // convert
    const QByteArray& out = args.files.at(1);
    if (out == StandardStream) {
        writeOut(SerializeDB5(*db));
        return ExitOk;
    }
    if (IsLgdFileName(shown(out)))
        return fileError(out, QStringLiteral("the old .lgd format cannot be written; "
                                             "give a name that does not end in .lgd"));
    const Result saved = FileIo::writeAtomicallyLocal(out, SerializeDB5(*db));
    if (!saved)
        return fileError(out, saved.error);
    return ExitOk;
}

int dispatch(QList<QByteArray> args) {
    if (args.isEmpty()) {
        writeErr(QString::fromLatin1(ToolHelp));
        return ExitError;
    }
    const QByteArray first = args.takeFirst();
    if (first == "-h" || first == "--help") {
        writeOut(QString::fromLatin1(ToolHelp));
        return ExitOk;
    }
    if (first == "--version") {
        writeOut(QString::fromLatin1(VersionText));
        return ExitOk;
    }
    if (first == "help") {
        if (args.isEmpty()) {
            writeOut(QString::fromLatin1(ToolHelp));
            return ExitOk;
        }
        if (args.size() > 1)
            return usageError(QStringLiteral("'help' takes one command name"), "help");
        const QByteArray& topic = args.first();
        if (topic == "help" || topic == "-h" || topic == "--help") {
            writeOut(QString::fromLatin1(HelpHelp));
            return ExitOk;
        }
        const Command* c = findCommand(topic);
        if (!c)
            return usageError(QStringLiteral("unknown command '%1'").arg(shown(topic)), nullptr);
        writeOut(QString::fromLatin1(c->help));
        return ExitOk;
    }

    const Command* command = findCommand(first);
    if (!command)
        return usageError(QStringLiteral("unknown command '%1'").arg(shown(first)), nullptr);

    Arguments parsed;
    QString error;
    if (!parseArguments(*command, args, parsed, error))
        return usageError(error, command->name);
    if (parsed.help) {
        writeOut(QString::fromLatin1(command->help));
        return ExitOk;
    }
    return run(*command, parsed);
}

} // namespace

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    // A .db5 file through a pipe must keep its bytes.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);

    const int status = dispatch(std::move(args));
    // A full disk or a closed pipe must not pass for complete output, help
    // and version included.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        writeErr(QStringLiteral("dishpoint-cli: cannot write the output\n"));
        return ExitError;
    }
    return status;
}
