// Writes the English template of a translation file: every message constant
// and every registered window text with its default, for new translators.
//   dishpoint-lngtemplate OUTFILE

#include "localisation/languagefile.h"
#include "localisation/widgets/languagemanager.h"
#include "mainwindow/application.h"
#include "mainwindow/ribbon.h"
#include "mainwindow/uMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no window is shown
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: dishpoint-lngtemplate OUTFILE\n");
        return 2;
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
        "; translate the texts after '='. The format: resources/translations/README.md.\n";
    QFile out(app.arguments().at(1));
    const QByteArray bytes = header + SerializeLanguageFile(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
        return 1;
    }
    program.f_main->dxBLB_Save->setEnabled(false);
    program.f_main->close();
    return 0;
}
