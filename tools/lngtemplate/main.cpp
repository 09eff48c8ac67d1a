// Writes the English template of a translation file: every message constant
// and every registered window text with its default, for new translators.
//   dishpoint-lngtemplate [--force] OUTFILE

#include "localisation/languagefile.h"
#include "localisation/languagemanager.h"
#include "mainwindow/dishpointapplication.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "platform/programfiles.h"
#include "support/gui/parts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char* const Usage =
    "Usage: dishpoint-lngtemplate [--force] OUTFILE\n"
    "\n"
    "Writes the English template of a translation file to OUTFILE: every text\n"
    "of the program with its English default. An existing OUTFILE (a finished\n"
    "translation, say) is kept unless --force is given.\n"
    "\n"
    "Exit status: 0 written; 1 OUTFILE exists or cannot be written; 2 usage error.\n";

int usageError(const QString& message) {
    std::fprintf(stderr, "dishpoint-lngtemplate: %s\nTry 'dishpoint-lngtemplate --help'.\n",
                 qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no window is shown
    QApplication app(argc, argv);

    QString fileName;
    bool force = false;
    bool optionsEnded = false;
    const QStringList args = app.arguments().mid(1);
    for (const QString& a : args) {
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && (a == QLatin1String("-h") || a == QLatin1String("--help"))) {
            std::fputs(Usage, stdout);
            return std::fflush(stdout) == 0 ? 0 : 2;
        } else if (!optionsEnded && a == QLatin1String("--force")) {
            force = true;
        } else if (!optionsEnded && a.startsWith(u'-')) {
            return usageError(QStringLiteral("unknown option '%1'").arg(a));
        } else if (fileName.isEmpty()) {
            fileName = a;
        } else {
            return usageError(QStringLiteral("give one OUTFILE"));
        }
    }
    if (fileName.isEmpty())
        return usageError(QStringLiteral("give the name of the file to write"));
    const QFileInfo target(fileName);
    if (!force && (target.exists() || target.isSymLink())) {
        std::fprintf(stderr, "dishpoint-lngtemplate: %s exists; give --force to replace it\n",
                     qPrintable(fileName));
        return 1;
    }

    // An empty program folder: no translation is applied, every text is
    // its default.
    QTemporaryDir folder;
    DishpointApplication program(folder.path());
    program.start(false);
    const LanguageFile file = LanguageManager::instance().currentTranslation();
    const QByteArray header =
        "; Translation of Dishpoint PC Software. Save as <Language>.lng (UTF-8)\n"
        "; beside the program, set LANGID to the Windows language identifier of\n"
        "; the language (1031 German, 1036 French, 1055 Turkish, ...) and\n"
        "; translate the texts after '='. \"{1:channel|channels}\" is the singular and\n"
        "; the plural for the count in %1. The format: resources/translations/README.md.\n";
    QFile out(fileName);
    const QByteArray bytes = header + SerializeLanguageFile(file);
    // NewOnly: a file that appeared meanwhile is still not replaced.
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (force ? QIODevice::Truncate : QIODevice::NewOnly);
    int status = 0;
    if (!out.open(mode) || out.write(bytes) != bytes.size() || !out.flush()) {
        std::fprintf(stderr, "dishpoint-lngtemplate: cannot write %s: %s\n", qPrintable(fileName),
                     qPrintable(out.errorString()));
        // Typically run in an installed program folder that belongs to root.
        if (!CanWriteInFolder(target.absolutePath())) {
            const QString data =
                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QStringLiteral("/dishpoint");
            std::fprintf(stderr,
                         "The folder %s cannot be written. Give a file in a folder you may "
                         "write, for example %s/%s: the editor reads translations from that "
                         "folder too when its own folder cannot be written.\n",
                         qPrintable(QDir::toNativeSeparators(target.absolutePath())),
                         qPrintable(QDir::toNativeSeparators(data)), qPrintable(target.fileName()));
        }
        status = 1;
    }
    // Nothing was changed: no question about saving on the way out.
    if (auto* save = optionalPart<QWidget>(program.mainWindow(), "dxBLB_Save"))
        save->setEnabled(false);
    program.mainWindow()->close();
    return status;
}
