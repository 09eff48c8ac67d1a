#include "support/gui/programfixture.h"

#include "database/dbfile.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "mainwindow/mainwindow.h"

#include <QFile>
#include <QTest>

void MarkModified(DatabaseDocument& document) {
    TDeviceSettings s = document.database().DeviceSettings;
    const TDeviceSettings before = s;
    s.Volume = uint8_t(s.Volume + 1);
    document.storeDeviceSettings(s);
    document.storeDeviceSettings(before);
}

Database NamedSatellites(int count) {
    Database db;
    db.SatCount = uint8_t(count);
    for (int i = 0; i < count; ++i)
        PackName(QStringLiteral("Sat %1").arg(i + 1), db.SatList[i].Name);
    return db;
}

Database& TablesBehindTheDocument(DatabaseDocument& document) {
    // The document's tables are not const themselves, only its view of them.
    return const_cast<Database&>(document.database());
}

ProgramFixture::ProgramFixture() = default;
ProgramFixture::~ProgramFixture() = default;

void ProgramFixture::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile f(path(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture file %s", qPrintable(path(name)));
}

QByteArray ProgramFixture::readFile(const QString& name) const {
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

DishpointApplication& ProgramFixture::start() {
    return start(LocateProgramFiles(folder()), QString());
}

DishpointApplication& ProgramFixture::startOpening(const QString& fileToOpen) {
    return start(LocateProgramFiles(folder()), fileToOpen);
}

DishpointApplication& ProgramFixture::startReadOnly(const QString& dataFolder) {
    return start(LocateProgramFiles(folder(), dataFolder, [](const QString&) { return false; }),
                 QString());
}

DishpointApplication& ProgramFixture::start(const ProgramFiles& files, const QString& fileToOpen) {
    m_app.reset(); // one main window at a time
    m_app = std::make_unique<DishpointApplication>(files, &prompts);
    m_app->start(false, fileToOpen);
    if (!QTest::qWaitForWindowExposed(m_app->mainWindow()))
        qWarning("main window not exposed");
    return *m_app;
}

MainWindow& ProgramFixture::startWith(const Database& db) {
    writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(db));
    return *start().mainWindow();
}

MainWindow& ProgramFixture::main() {
    return *m_app->mainWindow();
}

bool ProgramFixture::close() {
    return m_app->mainWindow()->close();
}
