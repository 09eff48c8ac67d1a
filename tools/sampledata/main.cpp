// dishpoint-sampledata: writes the demonstration or the full-capacity
// database as a .db5 file.

#include "sampledata/sampledata.h"

#include "database/dbfile.h"

#include <QString>

#include <cstdio>
#include <cstring>

namespace {

const char* const Usage = "Usage: dishpoint-sampledata demo|full FILE\n"
                          "\n"
                          "Writes a sample meter database as a .db5 file.\n"
                          "  demo  a dozen real satellites with their LNBs, about 300\n"
                          "        transponders and 1000 channels\n"
                          "  full  every list at the editors' limits: 248 satellites,\n"
                          "        6000 transponders, 10000 channels, 35 LNBs, 101 encrypt\n"
                          "        entries\n"
                          "The output is the same, byte for byte, on every run.\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
    }
    if (argc != 3) {
        std::fputs(Usage, stderr);
        return 2;
    }

    const QString kind = QString::fromLocal8Bit(argv[1]);
    std::unique_ptr<Database> db;
    if (kind == QLatin1String("demo"))
        db = MakeDemoDatabase();
    else if (kind == QLatin1String("full"))
        db = MakeFullDatabase();
    else {
        std::fprintf(stderr, "dishpoint-sampledata: unknown kind '%s' (demo or full)\n", argv[1]);
        return 2;
    }

    const QString fileName = QString::fromLocal8Bit(argv[2]);
    const Result saved = SaveDB5(*db, fileName);
    if (!saved) {
        std::fprintf(stderr, "dishpoint-sampledata: %s: %s\n", argv[2],
                     saved.error.toLocal8Bit().constData());
        return 2;
    }
    return 0;
}
