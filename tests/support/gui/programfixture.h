#pragma once

// The whole program against a temporary program folder, scripted prompts.

#include "mainwindow/dishpointapplication.h"
#include "support/gui/scriptedprompts.h"

#include <QTemporaryDir>

#include <memory>

class DatabaseDocument;
struct Database;

// Two steps that cancel out: the document is modified, its tables are as
// they were.
void MarkModified(DatabaseDocument& document);
// The document's tables for a change made behind its back (no step, no
// signal), as a test of what the grids show without a refresh needs.
Database& TablesBehindTheDocument(DatabaseDocument& document);

// A database of nothing but `count` satellites named "Sat 1", "Sat 2", ...
Database NamedSatellites(int count);

class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();

    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

    // Starts the program (no splash) and waits until the main window is shown.
    DishpointApplication& start();
    // The same with a file named on the command line, opened once the
    // window is shown.
    DishpointApplication& startOpening(const QString& fileToOpen);
    // The same as installed for all users: the program folder is taken as
    // one the user cannot write, so the working files go to dataFolder.
    DishpointApplication& startReadOnly(const QString& dataFolder);
    // Writes db as the folder's dishpoint.db5, then starts the program on it.
    MainWindow& startWith(const Database& db);
    // Asks the main window to close, as the close box does.
    bool close();

    DishpointApplication& app() { return *m_app; }
    MainWindow& main();
    ScriptedPrompts prompts;

private:
    DishpointApplication& start(const ProgramFiles& files, const QString& fileToOpen);

    QTemporaryDir m_dir;
    std::unique_ptr<DishpointApplication> m_app;
};
