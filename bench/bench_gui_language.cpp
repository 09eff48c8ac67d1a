// A language switch of the whole program with full-capacity grids: the main
// window and the five dialogs translated, the constants set and the window
// repainted, against the parts it is made of: reading the translation file
// and repainting the main window alone.

#include "database/dbfile.h"
#include "localisation/languagefile.h"
#include "localisation/languagemanager.h"
#include "mainwindow/dishpointapplication.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "sampledata/sampledata.h"
#include "support/gui/mainwindowparts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Every registered text and constant given, each one different from its
// English text, so that every setter runs.
QByteArray completeTranslation() {
    QTemporaryDir empty;
    DishpointApplication english(empty.path());
    english.start(false);
    LanguageFile file = LanguageManager::instance().currentTranslation();
    file.langId = 1031;
    for (auto& section : file.sections) {
        for (auto& text : section)
            text = QStringLiteral("[de] ") + text;
    }
    english.mainWindow()->close();
    return SerializeLanguageFile(file);
}

struct Program {
    QTemporaryDir folder;
    std::unique_ptr<DishpointApplication> app;
    QComboBox* languages = nullptr;
    QString translationPath;

    Program() {
        const QByteArray translation = completeTranslation();
        translationPath = QDir(folder.path()).filePath(QStringLiteral("German.lng"));
        QFile lng(translationPath);
        lng.open(QIODevice::WriteOnly);
        lng.write(translation);
        lng.close();
        QFile db(QDir(folder.path()).filePath(QStringLiteral("dishpoint.db5")));
        db.open(QIODevice::WriteOnly);
        db.write(SerializeDB5(*MakeFullDatabase()));
        db.close();
        app = std::make_unique<DishpointApplication>(folder.path());
        app->start(false);
        app->mainWindow()->resize(1100, 680);
        languages = languageBox(*app->mainWindow());
        QApplication::processEvents();
    }
    ~Program() {
        button(*app->mainWindow(), "dxBLB_Save")->setEnabled(false);
        app->mainWindow()->close();
    }
    void select(int position) {
        languages->setCurrentIndex(position);
        QApplication::processEvents(); // laid out and painted
    }
};

std::unique_ptr<Program> g_program; // before the application object goes

Program& program() {
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

void BM_SwitchToTranslation(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        p.select(0);
        state.ResumeTiming();
        p.select(1);
    }
    if (LanguageManager::instance().currentLanguage() != 1031)
        state.SkipWithError("the switch did not happen");
}
BENCHMARK(BM_SwitchToTranslation)->Unit(benchmark::kMillisecond);

void BM_SwitchToEnglish(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        p.select(1);
        state.ResumeTiming();
        p.select(0);
    }
}
BENCHMARK(BM_SwitchToEnglish)->Unit(benchmark::kMillisecond);

// Reference: the file reading that each switch to the translation includes.
void BM_ReadTranslationFile(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        LanguageFile file;
        benchmark::DoNotOptimize(ReadLanguageFile(p.translationPath, file).ok);
    }
}
BENCHMARK(BM_ReadTranslationFile)->Unit(benchmark::kMillisecond);

// Reference: laying out and painting the main window with nothing changed.
void BM_RepaintMainWindow(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        p.app->mainWindow()->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RepaintMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    g_program.reset();
    return 0;
}
