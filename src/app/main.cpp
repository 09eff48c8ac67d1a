#include "mainwindow/dishpointapplication.h"
#include "mainwindow/singleinstance.h"
#include "platform/filenames.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {
const char* const UsageText =
    "Usage: dishpoint [FILE]\n"
    "\n"
    "Opens the editor of DVB-S2 HD meter databases. FILE, a .db5 file (or an\n"
    ".lgd file of the old format), is opened as Load Database opens it; without\n"
    "it the editor starts with its working copy, dishpoint.db5. Only one file is\n"
    "opened: further file names are ignored. When an editor with the same\n"
    "working files runs already, FILE is opened there (without FILE, that\n"
    "editor comes to the front) and this start ends.\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this text and end\n"
    "  --version   show the program's version and end\n"
    "\n"
    "The same databases from the command line, without a window: dishpoint-cli.\n";

// Exit status 2 when the text could not be written (a full disk, a closed pipe).
int printAndEnd(const char* text) {
    std::fputs(text, stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
}
} // namespace

int main(int argc, char** argv) {
    // Answered before any window, so they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return printAndEnd("dishpoint (Dishpoint PC Software) " DISHPOINT_VERSION "\n");
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return printAndEnd(UsageText);
    }
    QApplication app(argc, argv);
    // Calibri where installed, else its metric twin.
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    // QApplication has taken its own options out of argv.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << FileNames::fromLocal(argv[i]); // every byte, even those not UTF-8
    // Said rather than dropped in silence: a user who named two files would
    // wonder where the second went. Files as FileToOpen takes them.
    bool first = true;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '\0' || argv[i][0] == '-')
            continue;
        if (!first)
            std::fprintf(stderr, "dishpoint: only one file is opened; ignored: %s\n", argv[i]);
        first = false;
    }
    std::fflush(stderr);
    DishpointApplication program(QCoreApplication::applicationDirPath());
    const QString fileToOpen = FileToOpen(arguments);
    // One editor per working folder: a later start hands its file over.
    SingleInstance instance(program.files().workingFolder);
    if (!instance.claim()) {
        // Relative to where this start was made, not the running editor.
        const QString file = fileToOpen.isEmpty() ? QString() : FileNames::absolutePath(fileToOpen);
        if (instance.handOver(file))
            return 0;
        std::fprintf(
            stderr, "dishpoint: the editor running in %s does not answer\n",
            QFile::encodeName(QDir::toNativeSeparators(program.files().workingFolder)).constData());
        return 1;
    }
    program.start(true, fileToOpen);
    if (!program.serve(instance))
        std::fprintf(stderr, "dishpoint: later starts cannot reach this editor\n");
    return app.exec();
}
