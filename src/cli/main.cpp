// dishpoint-cli: inspect, check, compare and convert meter database files without
// the editor.
//
// Exit status: 0 done (check: nothing found, diff: the same), 1 check found
// problems or diff differences, 2 usage error or a file that cannot be read,
// is not a database or cannot be written.

#include "cli/dbreport.h"

#include "database/dbfile.h"
#include "platform/ansicodepage.h"
#include "platform/fileio.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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
    "  help [COMMAND]    this text, or the help of a command\n"
    "\n"
    "A FILE or IN of '-' is standard input, an OUT of '-' standard output\n"
    "(write ./- for a file of that name).\n"
    "\n"
    "Options:\n"
    "  --codepage N      code page of the names for info, dump, check and diff:\n"
    "                    1250, 1251, 1252, 1253, 1254 or 1257 (default: that of the\n"
    "                    user's locale)\n"
    "  --json            diff: the difference as JSON\n"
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
    "Usage: dishpoint-cli dump [--codepage N] FILE\n"
    "\n"
    "Writes the whole database to standard output as one JSON object with the\n"
    "keys LnbList, SatList, TpList, ChannelList, SpectrumList, EncryptList (arrays\n"
    "of the used records in list order; SpectrumList always holds all 8 slots) and\n"
    "DeviceSettings. Record keys are the field names in file order. Names are\n"
    "strings decoded through the code page; Words8, Words32 and Bytes32 are arrays\n"
    "of numbers; Header and Data of the spectrum slots and Data of the encrypt\n"
    "entries are lowercase hexadecimal strings.\n";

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
    "other rules: a satellite without transponders; a transponder within 2 MHz of\n"
    "an earlier one of the same satellite and polarisation; a frequency that the\n"
    "satellite's LNB cannot receive (|frequency - oscillator| outside 950-2150\n"
    "MHz); a symbol rate outside 1000-45000; a channel with the SID of an earlier\n"
    "one on its transponder; a channel without a name. Prints nothing for a\n"
    "database without problems.\n"
    "\n"
    "Exit status: 0 nothing found, 1 problems listed, 2 the file could not be read.\n";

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

const char* const HelpHelp =
    "Usage: dishpoint-cli help [COMMAND]\n"
    "\n"
    "Shows the help of the tool, or of COMMAND (info, dump, convert, check, diff\n"
    "or help); the same as 'dishpoint-cli COMMAND --help'.\n";

const char* const VersionText = "dishpoint-cli (Dishpoint PC Software) " DISHPOINT_VERSION "\n";

// Above the largest database either format can hold (under 500 KB); the
// readers never look past that.
constexpr qint64 InputLimit = 1 << 20;

// The name that means standard input or output.
const QByteArray StandardStream = QByteArrayLiteral("-");

struct Command {
    const char* name;
    const char* help;
    int files;          // number of file arguments
    bool takesCodePage; // accepts --codepage
    bool takesJson;     // accepts --json
};

const Command Commands[] = {
    {"info", InfoHelp, 1, true, false},        {"dump", DumpHelp, 1, true, false},
    {"convert", ConvertHelp, 2, false, false}, {"check", CheckHelp, 1, true, false},
    {"diff", DiffHelp, 2, true, true},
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
};

// Options may stand anywhere after the command; "--" ends them.
bool parseArguments(const Command& command, const QList<QByteArray>& args, Arguments& out,
                    QString& error) {
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray& a = args[i];
        if (optionsEnded || !a.startsWith('-') || a == StandardStream) {
            out.files << a;
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
        } else if (a == "-h" || a == "--help") {
            out.help = true;
        } else if (a == "--json") {
            if (!command.takesJson) {
                error =
                    QStringLiteral("'%1' does not take --json").arg(QLatin1String(command.name));
                return false;
            }
            out.json = true;
        } else if (a == "--codepage" || a.startsWith("--codepage=")) {
            if (!command.takesCodePage) {
                error = QStringLiteral("'%1' does not take --codepage")
                            .arg(QLatin1String(command.name));
                return false;
            }
            QByteArray value;
            if (a.contains('=')) {
                value = a.mid(a.indexOf('=') + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                error = QStringLiteral("--codepage needs a number");
                return false;
            }
            bool ok = false;
            const int codePage = value.toInt(&ok);
            if (!ok || !AnsiCodePage::isSupported(codePage)) {
                error = QStringLiteral("code page '%1' is not supported (use 1250, 1251, 1252, "
                                       "1253, 1254 or 1257)")
                            .arg(shown(value));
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
    // Standard input holds one file.
    if (!out.help && std::strcmp(command.name, "diff") == 0 &&
        out.files.count(StandardStream) > 1) {
        error = QStringLiteral("only one of A and B can be standard input");
        return false;
    }
    return true;
}

// Standard input in memory, up to the limit.
Result readStandardInput(QByteArray& out) {
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() < InputLimit) {
        const size_t wanted = std::min<size_t>(sizeof buffer, InputLimit - bytes.size());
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
    const Result read = standardInput ? readStandardInput(bytes)
                                      : FileIo::readAtMostLocal(fileName, InputLimit, bytes);
    if (!read)
        return read;
    return oldFormat ? ParseLGD(bytes, db) : ParseDB5(bytes, db);
}

int run(const Command& command, const Arguments& args) {
    if (args.codePage != 0)
        AnsiCodePage::setActive(args.codePage);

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
