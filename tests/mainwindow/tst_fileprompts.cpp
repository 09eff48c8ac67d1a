// The real message boxes and file dialogs, driven from the keyboard as a
// user would: the save question's default button, the save dialog's check
// of the folder, the open dialog's suffix, the error texts of a failed
// save, the width of a box, the start-up error and the languages of Qt's
// own texts.

#include "database/dbfile.h"
#include "database/names.h"
#include "localisation/languagefile.h"
#include "localisation/messages.h"
#include "mainwindow/dishpointapplication.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "mainwindow/splashscreen.h"
#include "platform/filefaults.h"
#include "platform/fileio.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/lgdbytes.h"
#include "support/testfiles.h"
#include "widgets/qtprompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

QByteArray smallDb5() {
    Database db;
    db.SatCount = 1;
    PackName(QStringLiteral("Sat 1"), db.SatList[0].Name);
    db.TpCount = 1;
    db.TpList[0].Frequency = 11000;
    db.ChannelCount = 1;
    PackName(QStringLiteral("Channel 1"), db.ChannelList[0].Name);
    return SerializeDB5(db);
}

// What a modal window is, in a word the tests compare.
QString describe(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w))
        return QStringLiteral("box: ") + box->text();
    if (auto* dialog = qobject_cast<QFileDialog*>(w))
        return QStringLiteral("dialog: ") + dialog->windowTitle();
    return QStringLiteral("window: ") + w->windowTitle();
}

// Acts on the modal windows in the order they come up, one step each, and
// notes what each one was. A window that has no step left is cancelled, so
// a test never hangs on an unexpected one.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(QList<Step> steps) : m_steps(std::move(steps)) {
        connect(&m_poll, &QTimer::timeout, this, &ModalScript::poll);
        m_poll.start(10);
    }

    QStringList seen;

private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == m_last)
            return;
        m_last = w;
        seen << describe(w);
        Step step = m_steps.isEmpty() ? Step([](QWidget* u) { QTest::keyClick(u, Qt::Key_Escape); })
                                      : m_steps.takeFirst();
        // Out of this timer's slot: a step that opens a window of its own
        // waits in that window's loop, where this timer must fire again.
        QTimer::singleShot(0, w, [w, step] { step(w); });
    }

    QList<Step> m_steps;
    QPointer<QWidget> m_last;
    QTimer m_poll;
};

void press(QWidget* w, Qt::Key key) {
    // Where the user's key goes: the focused control of the window.
    QWidget* focus = w->focusWidget();
    QTest::keyClick(focus ? focus : w, key);
}

ModalScript::Step key(Qt::Key k) {
    return [k](QWidget* w) { press(w, k); };
}

// Types a name into a file dialog's name field and presses Enter.
ModalScript::Step typeFileName(const QString& name) {
    return [name](QWidget* w) {
        auto* edit = optionalPart<QLineEdit>(w, "fileNameEdit");
        QVERIFY(edit);
        edit->setFocus();
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// Goes into the folder as a typed name does, notes the names the dialog
// lists for not being UTF-8, and picks the first with the keys. A dialog
// without the list is cancelled, so the test goes on.
ModalScript::Step pickRawName(const QString& folder, QStringList& listed) {
    return [folder, &listed](QWidget* w) {
        auto* edit = optionalPart<QLineEdit>(w, "fileNameEdit");
        auto* list = optionalPart<QListWidget>(w, "rawNames");
        if (!edit || !list) {
            QTest::keyClick(w, Qt::Key_Escape);
            return;
        }
        edit->setFocus();
        edit->setText(folder);
        QTest::keyClick(edit, Qt::Key_Return);
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        if (!list->isVisible()) {
            QTest::keyClick(w, Qt::Key_Escape);
            return;
        }
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Return);
    };
}

// The program with the real message boxes and file dialogs.
class RealProgram {
public:
    RealProgram() {
        if (!m_dir.isValid())
            qFatal("no temporary folder");
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    MainWindow& start(bool showSplash = false) {
        m_app = std::make_unique<DishpointApplication>(m_dir.path());
        m_app->start(showSplash);
        if (!QTest::qWaitForWindowExposed(m_app->mainWindow()))
            qWarning("main window not exposed");
        return *m_app->mainWindow();
    }

    DishpointApplication& app() { return *m_app; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DishpointApplication> m_app;
};

} // namespace

class TestFilePrompts : public QObject {
    Q_OBJECT

private slots:
    void init();

    void enterOnSaveQuestionSaves_data();
    void enterOnSaveQuestionSaves();
    void saveQuestionButtons_data();
    void saveQuestionButtons();
    void enterOnDeleteQuestionKeeps();

    void saveDialogRefusesMissingFolder();
    void saveDialogAsksBeforeReplacing_data();
    void saveDialogAsksBeforeReplacing();

    void openDialogSuffix_data();
    void openDialogSuffix();
    void dialogsReachNamesNotUtf8_data();
    void dialogsReachNamesNotUtf8();

    void saveDialogOffersCurrentFile_data();
    void saveDialogOffersCurrentFile();

    void saveErrorsNameTheFile_data();
    void saveErrorsNameTheFile();
    void folderGivenToOpen();

    void boxFitsCaption_data();
    void boxFitsCaption();

    void startUpErrorAboveSplash();

    void qtTextsFollowLanguage();
};

void TestFilePrompts::init() {
    MessageConstants::resetToDefaults();
}

void TestFilePrompts::enterOnSaveQuestionSaves_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer"); // to the question; every dialog after it is cancelled
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("open"); // the window afterwards
    const QString question = QStringLiteral("box: Do you want to save changes?");
    const QString save = QStringLiteral("dialog: Save Database");
    const QString open = QStringLiteral("dialog: Open Database");
    QTest::newRow("Exit, Enter") << "exit"
                                 << "Enter" << QStringList{question, save} << false;
    QTest::newRow("Exit, Alt+N") << "exit"
                                 << "Alt+N" << QStringList{question} << false;
    QTest::newRow("Exit, Esc") << "exit"
                               << "Esc" << QStringList{question} << true;
    QTest::newRow("Exit, close box") << "exit"
                                     << "close box" << QStringList{question} << true;
    QTest::newRow("Load, Enter") << "load"
                                 << "Enter" << QStringList{question, save, open} << true;
    QTest::newRow("Load, Alt+N") << "load"
                                 << "Alt+N" << QStringList{question, open} << true;
    QTest::newRow("Load, Esc") << "load"
                               << "Esc" << QStringList{question} << true;
    QTest::newRow("Load, close box") << "load"
                                     << "close box" << QStringList{question} << true;
    QTest::newRow("Load, Alt+C") << "load"
                                 << "Alt+C" << QStringList{question} << true;
    QTest::newRow("Import, Enter") << "import"
                                   << "Enter" << QStringList{question, save, open} << true;
    QTest::newRow("Import, Esc") << "import"
                                 << "Esc" << QStringList{question} << true;
}

void TestFilePrompts::enterOnSaveQuestionSaves() {
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(QStringList, expected);
    QFETCH(bool, open);
    RealProgram program;
    MainWindow& w = program.start();
    MarkModified(w.document());
    const QByteArray before = SerializeDB5(program.app().db());
    ModalScript::Step step =
        key(answer == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Escape);
    if (answer.startsWith(QLatin1String("Alt+"))) {
        const Qt::Key letter = answer.endsWith(QLatin1Char('N')) ? Qt::Key_N : Qt::Key_C;
        step = [letter](QWidget* box) { QTest::keyClick(box, letter, Qt::AltModifier); };
    } else if (answer == QLatin1String("close box")) {
        step = [](QWidget* box) { box->close(); };
    }
    ModalScript script({step});
    if (command == QLatin1String("exit"))
        button(w, "dxBarLargeButton4")->click();
    else if (command == QLatin1String("load"))
        action(w, "aLoadDatabase")->trigger();
    else
        action(w, "aImportLGD")->trigger();
    QCOMPARE(script.seen, expected);
    QCOMPARE(w.isVisible(), open);
    if (open) {
        // Cancel, or a cancelled dialog: the changes are all still there.
        QVERIFY(w.document().isModified());
        QVERIFY(w.document().canUndo());
        QCOMPARE(SerializeDB5(program.app().db()), before);
    }
}

// The box's buttons in every language: Enter is Yes, Esc is Cancel.
void TestFilePrompts::saveQuestionButtons_data() {
    QTest::addColumn<QString>("language"); // empty: English
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("English") << "" << QStringList{"&Yes", "&No", "&Cancel"};
    QTest::newRow("French") << "French" << QStringList{"&Oui", "&Non", "&Annuler"};
    QTest::newRow("German") << "German" << QStringList{"&Ja", "&Nein", "&Abbrechen"};
    QTest::newRow("Turkish") << "Turkish" << QStringList{"&Evet", "&Hayır", "&İptal"};
}

void TestFilePrompts::saveQuestionButtons() {
    QFETCH(QString, language);
    QFETCH(QStringList, buttons);
    if (!language.isEmpty()) {
        LanguageFile file;
        QVERIFY(ReadLanguageFile(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/") +
                                     language + QStringLiteral(".lng"),
                                 file));
        QVERIFY(file.constants());
        MessageConstants::apply(*file.constants());
    }
    QStringList shown;
    QString defaultText;
    QString escapeText;
    ModalScript script({[&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        for (QMessageBox::StandardButton b :
             {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            if (QAbstractButton* button = box->button(b))
                shown << button->text();
        }
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        escapeText = box->escapeButton() ? box->escapeButton()->text() : QString();
        press(w, Qt::Key_Escape);
    }});
    QCOMPARE(QtPrompts().askYesNoCancel(nullptr, ConstText("SaveChanges")),
             Prompts::Answer::Cancel);
    QCOMPARE(shown, buttons);
    QCOMPARE(defaultText, buttons.at(0));
    QCOMPARE(escapeText, buttons.at(2));
}

void TestFilePrompts::enterOnDeleteQuestionKeeps() {
    QtPrompts prompts;
    ModalScript script({key(Qt::Key_Return)});
    QVERIFY(!prompts.askYesNo(nullptr, ConstText("DelChan1")));
    QCOMPARE(script.seen, QStringList{"box: " + ConstText("DelChan1")});
}

void TestFilePrompts::saveDialogRefusesMissingFolder() {
    RealProgram program;
    const QByteArray original = smallDb5();
    WriteWholeFile(program.path("dishpoint.db5"), original);
    MainWindow& w = program.start();
    program.app().document().deleteSatellite(0);
    const QString missing = program.path("no/such/folder");
    ModalScript script(
        {typeFileName(missing + "/x.db5"), key(Qt::Key_Return), key(Qt::Key_Escape)});
    button(w, "dxBLB_Save")->click();
    QCOMPARE(script.seen, (QStringList{"dialog: Save Database",
                                       "box: " + ConstText("FolderNotFound") + "\n\n" +
                                           QDir::toNativeSeparators(missing),
                                       "dialog: Save Database"}));
    // Nothing written, the changes still marked.
    QCOMPARE(ReadWholeFile(program.path("dishpoint.db5")), original);
    QVERIFY(button(w, "dxBLB_Save")->isEnabled());
}

void TestFilePrompts::saveDialogAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("Enter keeps the file") << false;
    QTest::newRow("Yes replaces it") << true;
}

void TestFilePrompts::saveDialogAsksBeforeReplacing() {
    QFETCH(bool, replace);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString existing = dir.filePath("mine.db5");
    WriteWholeFile(existing, "old");
    ModalScript::Step answer = key(Qt::Key_Return);
    if (replace)
        answer = [](QWidget* box) {
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
        };
    ModalScript script({typeFileName(existing), answer, key(Qt::Key_Escape)});
    QString last;
    const QString chosen = QtPrompts().saveFileName(
        nullptr, FileDialogSpec{"Save Database", "Files", "*.db5", "db5", true, {}}, last);
    const QString question = "box: mine.db5 already exists.\nDo you want to replace it?";
    if (replace) {
        QCOMPARE(script.seen, (QStringList{"dialog: Save Database", question}));
        QCOMPARE(chosen, existing);
    } else {
        QCOMPARE(script.seen,
                 (QStringList{"dialog: Save Database", question, "dialog: Save Database"}));
        QCOMPARE(chosen, QString());
    }
}

void TestFilePrompts::openDialogSuffix_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("loaded"); // empty: the file is not found
    QTest::newRow("exists without extension") << QStringList{"mydata"} << "mydata"
                                              << "mydata";
    QTest::newRow("both exist") << QStringList{"mydata", "mydata.db5"} << "mydata"
                                << "mydata";
    QTest::newRow("only with extension") << QStringList{"mydata.db5"} << "mydata"
                                         << "mydata.db5";
    QTest::newRow("with extension") << QStringList{"mydata.db5"} << "mydata.db5"
                                    << "mydata.db5";
    QTest::newRow("neither") << QStringList{} << "mydata" << QString();
}

void TestFilePrompts::openDialogSuffix() {
    QFETCH(QStringList, files);
    QFETCH(QString, typed);
    QFETCH(QString, loaded);
    RealProgram program;
    for (const QString& name : files)
        WriteWholeFile(program.path(name), smallDb5());
    MainWindow& w = program.start();
    ModalScript script({typeFileName(program.path(typed)), key(Qt::Key_Return)});
    action(w, "aLoadDatabase")->trigger();
    if (loaded.isEmpty()) {
        QCOMPARE(script.seen, (QStringList{"dialog: Open Database",
                                           "box: " + QLatin1String(FileIo::FileNotFound)}));
        return;
    }
    QCOMPARE(script.seen, QStringList{"dialog: Open Database"});
    QCOMPARE(w.windowTitle(),
             ConstText("Caption") + ' ' + QDir::toNativeSeparators(program.path(loaded)));
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), 1);
}

void TestFilePrompts::dialogsReachNamesNotUtf8_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("open") << "load";
    QTest::newRow("save over it") << "save";
}

// Qt's own list of the dialog leaves a Latin-1 "café.db5" out; the list
// below it names it, and choosing it reaches the file's own bytes.
void TestFilePrompts::dialogsReachNamesNotUtf8() {
    QFETCH(QString, command);
    const bool save = command == QLatin1String("save");
    const RawNamesFolder folder;
    const QByteArray raw = "caf\xE9.db5";
    folder.write(raw, smallDb5());
    folder.write("plain.db5", smallDb5());
    folder.write("caf\xE9.txt", "not listed: another type");
    RealProgram program;
    MainWindow& w = program.start();
    if (save)
        MarkModified(program.app().document());
    QStringList listed;
    const QString shownPath = folder.path() + u"/caf\uFFFD.db5"_qs;
    ModalScript script({pickRawName(folder.path(), listed), [](QWidget* box) {
                            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
                        }});
    if (save)
        button(w, "dxBLB_Save")->click();
    else
        action(w, "aLoadDatabase")->trigger();
    QCOMPARE(listed, QStringList{u"caf\uFFFD.db5"_qs});
    QStringList seen{save ? "dialog: Save Database" : "dialog: Open Database"};
    if (save)
        seen << u"box: caf\uFFFD.db5 already exists.\nDo you want to replace it?"_qs;
    QCOMPARE(script.seen, seen);
    QCOMPARE(w.windowTitle(), ConstText("Caption") + ' ' + QDir::toNativeSeparators(shownPath));
    if (save) {
        QVERIFY(!program.app().document().isModified());
        QCOMPARE(folder.read(raw), SerializeDB5(program.app().db()));
    } else {
        QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), 1);
    }
}

void TestFilePrompts::saveDialogOffersCurrentFile_data() {
    QTest::addColumn<QString>("command"); // what brought the file in
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("offered");
    QTest::newRow("loaded") << "load"
                            << "mine.db5"
                            << "mine.db5";
    QTest::newRow("loaded without extension") << "load"
                                              << "mine"
                                              << "mine";
    QTest::newRow("imported: offered as .db5") << "import"
                                               << "old.lgd"
                                               << "old.db5";
    QTest::newRow("saved before") << "save"
                                  << "first.db5"
                                  << "first.db5";
}

void TestFilePrompts::saveDialogOffersCurrentFile() {
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, offered);
    RealProgram program;
    // Away from the program folder and the current one.
    QVERIFY(QDir().mkpath(program.path("work")));
    QVERIFY(QDir().mkpath(program.path("other")));
    const QString path = program.path("work/" + file);
    WriteWholeFile(path,
                   command == QLatin1String("import") ? LgdBytes(NamedSatellites(2)) : smallDb5());
    MainWindow& w = program.start();
    {
        ModalScript script({typeFileName(path), key(Qt::Key_Return)});
        if (command == QLatin1String("load")) {
            action(w, "aLoadDatabase")->trigger();
        } else if (command == QLatin1String("import")) {
            action(w, "aImportLGD")->trigger();
        } else {
            QVERIFY(QFile::remove(path));
            MarkModified(w.document());
            button(w, "dxBLB_Save")->click();
        }
        QCOMPARE(script.seen.size(), 1);
    }
    QVERIFY(!w.isModified());
    MarkModified(w.document());
    QString folder;
    QString name;
    const QString saved = program.path("other/new.db5");
    ModalScript script({[&](QWidget* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        QVERIFY(dialog);
        folder = dialog->directory().absolutePath();
        name = part<QLineEdit>(d, "fileNameEdit")->text();
        typeFileName(saved)(d);
    }});
    button(w, "dxBLB_Save")->click();
    QCOMPARE(script.seen, QStringList{"dialog: Save Database"});
    QCOMPARE(folder, program.path("work"));
    QCOMPARE(name, offered);
    // Saved under the new name: the caption says so, and the next save
    // offers it.
    QVERIFY(!w.isModified());
    QVERIFY(QFile::exists(saved));
    QCOMPARE(w.windowTitle(), "DVB-S2 HD PC Software - " + QDir::toNativeSeparators(saved));
    MarkModified(w.document());
    ModalScript again({[&](QWidget* d) {
        folder = qobject_cast<QFileDialog*>(d)->directory().absolutePath();
        name = part<QLineEdit>(d, "fileNameEdit")->text();
        press(d, Qt::Key_Escape);
    }});
    button(w, "dxBLB_Save")->click();
    QCOMPARE(folder, program.path("other"));
    QCOMPARE(name, QStringLiteral("new.db5"));
}

void TestFilePrompts::saveErrorsNameTheFile_data() {
    QTest::addColumn<QString>("blocked");     // made a non-empty folder
    QTest::addColumn<QString>("locked");      // a folder that refuses new files
    QTest::addColumn<QString>("target");      // chosen in the save dialog
    QTest::addColumn<QString>("failingFile"); // named in the message
    QTest::addColumn<QString>("message");     // %1: the locked folder
    QTest::newRow("default database") << "dishpoint.db5" << QString() << "copy.db5"
                                      << "dishpoint.db5" << FileIo::IsAFolder;
    QTest::newRow("chosen file") << "copy.db5" << QString() << "copy.db5"
                                 << "copy.db5" << FileIo::IsAFolder;
    QTest::newRow("chosen folder missing") << QString() << QString() << "missing/copy.db5"
                                           << "missing/copy.db5" << FileIo::PathNotFound;
    // Its file may be writable: the temporary file beside it is refused.
    QTest::newRow("chosen folder locked") << QString() << "locked"
                                          << "locked/copy.db5"
                                          << "locked/copy.db5" << FileIo::FolderNotWritable;
}

void TestFilePrompts::saveErrorsNameTheFile() {
    QFETCH(QString, blocked);
    QFETCH(QString, locked);
    QFETCH(QString, target);
    QFETCH(QString, failingFile);
    QFETCH(QString, message);
    ProgramFixture f;
    f.start();
    MainWindow& w = f.main();
    MarkModified(w.document());
    // Even root cannot replace a non-empty folder with a file.
    if (!blocked.isEmpty())
        QVERIFY(QDir(f.folder()).mkpath(blocked + "/keep"));
    std::unique_ptr<FileFaults::Fault> refusal;
    if (!locked.isEmpty()) {
        QVERIFY(QDir(f.folder()).mkpath(locked));
        f.writeFile(target, "a writable file");
        refusal =
            std::make_unique<FileFaults::Fault>(f.path(locked), FileFaults::Step::Open, EACCES);
        message = message.arg(QDir::toNativeSeparators(f.path(locked)));
    }
    f.prompts.fileNames.enqueue(f.path(target));
    button(w, "dxBLB_Save")->click();
    QCOMPARE(f.prompts.texts("error"),
             QStringList{message + "\n\n" + QDir::toNativeSeparators(f.path(failingFile))});
    QVERIFY(button(w, "dxBLB_Save")->isEnabled());
}

// A folder named on the command line is not opened, and the message says
// it is a folder rather than that access is denied.
void TestFilePrompts::folderGivenToOpen() {
    ProgramFixture f;
    QVERIFY(QDir(f.folder()).mkdir("folder.db5"));
    MainWindow& w = *f.startOpening(f.path("folder.db5")).mainWindow();
    QTRY_COMPARE(f.prompts.texts("error").size(), 1);
    QVERIFY2(f.prompts.texts("error").constFirst().contains(ConstText("IsAFolder")),
             qPrintable(f.prompts.texts("error").constFirst()));
    QCOMPARE(w.windowTitle(), QStringLiteral("DVB-S2 HD PC Software"));
}

void TestFilePrompts::boxFitsCaption_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("error") << "error"
                           << "Dishpoint PC Software";
    QTest::newRow("message") << "message"
                             << "Dishpoint PC Software";
    QTest::newRow("question") << "question"
                              << "Warning";
}

void TestFilePrompts::boxFitsCaption() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QApplication::setApplicationName(QStringLiteral("Dishpoint PC Software"));
    QtPrompts prompts;
    int width = 0;
    QString title;
    ModalScript script({[&](QWidget* w) {
        width = w->width();
        title = w->windowTitle();
        press(w, Qt::Key_Escape);
    }});
    const QString text = QStringLiteral("Disk full");
    if (kind == QLatin1String("error"))
        prompts.showError(nullptr, text);
    else if (kind == QLatin1String("message"))
        prompts.showMessage(nullptr, text);
    else
        prompts.askYesNo(nullptr, text);
    QCOMPARE(title, caption);
    // The caption, the window icon and three caption buttons of about 46
    // pixels each.
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    QVERIFY2(width >= titleFont.horizontalAdvance(caption) + 16 + 3 * 46,
             qPrintable(QString::number(width)));
}

void TestFilePrompts::startUpErrorAboveSplash() {
    RealProgram program;
    WriteWholeFile(program.path("dishpoint.db5"), QByteArray("\xA0\x24", 2));
    bool splashVisible = true;
    bool mainShown = false;
    QPoint boxCentre;
    QPoint mainCentre;
    ModalScript script({[&](QWidget* w) {
        splashVisible = program.app().splashScreen()->isVisible();
        MainWindow* main = program.app().mainWindow();
        mainShown = main->windowHandle() && main->windowHandle()->isVisible();
        boxCentre = w->frameGeometry().center();
        mainCentre = main->frameGeometry().center();
        press(w, Qt::Key_Return);
    }});
    program.start(true);
    QTRY_COMPARE(script.seen.size(), 1);
    QVERIFY(script.seen.constFirst().startsWith("box: File Error"));
    QVERIFY(!splashVisible);
    QVERIFY(mainShown);
    // Centred on the main window, which stands centred on the screen.
    QVERIFY2((boxCentre - mainCentre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2 / %3,%4")
                            .arg(boxCentre.x())
                            .arg(boxCentre.y())
                            .arg(mainCentre.x())
                            .arg(mainCentre.y())));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY((mainCentre - screen.center()).manhattanLength() <= 4);
}

void TestFilePrompts::qtTextsFollowLanguage() {
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(qtFolder + "/qtbase_de.qm"))
        QSKIP("Qt's German translation is not installed");
    RealProgram program;
    QFile::copy(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/German.lng"),
                program.path("German.lng"));
    MainWindow& w = program.start();
    const QString lookIn = QStringLiteral("Look in:");
    auto dialogTexts = [&] {
        QStringList texts;
        ModalScript script({[&](QWidget* d) {
            for (auto* button : d->findChildren<QAbstractButton*>())
                texts << button->text();
            press(d, Qt::Key_Escape);
        }});
        QString last;
        QtPrompts().openFileName(&w, FileDialogSpec{"Open", "Files", "*.db5", "db5", false, {}},
                                 last);
        return texts;
    };
    auto boxButtons = [&] {
        QStringList texts;
        ModalScript script({[&](QWidget* b) {
            texts << b->windowTitle();
            for (auto* button : b->findChildren<QAbstractButton*>())
                texts << button->text();
            press(b, Qt::Key_Escape);
        }});
        QtPrompts().askYesNo(&w, QStringLiteral("?"));
        return texts;
    };
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), lookIn);
    QVERIFY(dialogTexts().contains(QStringLiteral("Cancel")));
    QCOMPARE(boxButtons(), (QStringList{"Warning", "&Yes", "&No"}));

    languageBox(w)->setCurrentIndex(1);
    QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != lookIn);
    const QStringList germanDialog = dialogTexts();
    QVERIFY2(germanDialog.contains(QStringLiteral("Abbrechen")),
             qPrintable(germanDialog.join('|')));
    QCOMPARE(boxButtons(), (QStringList{"Warnung", "&Ja", "&Nein"}));

    // Back in English, Qt's texts are English again.
    languageBox(w)->setCurrentIndex(0);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), lookIn);
    QVERIFY(dialogTexts().contains(QStringLiteral("Cancel")));
    QCOMPARE(boxButtons(), (QStringList{"Warning", "&Yes", "&No"}));
}

int main(int argc, char** argv) {
    // A screen larger than the window, so centring can be seen.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" DISHPOINT_TEST_DATA "/offscreen-1920x1080.json");
    QApplication app(argc, argv);
    TestFilePrompts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fileprompts.moc"
