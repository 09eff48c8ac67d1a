#pragma once

// Helpers for the tests of the record dialogs: the program on a small
// database, a dialog shown modally and acted on while it is up, keys typed
// into the number fields, what the grids and drop-down boxes hold.

#include "support/gui/programfixture.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <initializer_list>

class GridView;
class QAbstractSpinBox;
class QComboBox;
class QDialog;
class QWidget;
class MainWindow;
struct Database;

// The program started on a database with one page of the lists in front;
// at the end it closes without the question about unsaved changes.
class EditorSession {
public:
    EditorSession(const Database& db, int page);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    MainWindow& main() { return f.main(); }
    const Database& db();

    ProgramFixture f;
};

// Runs open, which may show the dialog modally; act runs once it is up, and
// the dialog is then closed with its close box unless act closed it.
// True when the dialog was shown.
bool whileShown(QDialog& dialog, const std::function<void()>& open,
                const std::function<void()>& act = {});
inline bool whileShown(QDialog* dialog, const std::function<void()>& open,
                       const std::function<void()>& act = {}) {
    return whileShown(*dialog, open, act);
}

// Replaces the field's text by typed keys, as the user does.
void typeInto(QAbstractSpinBox* box, const QString& text);
// Empties the field by keys.
void clearField(QAbstractSpinBox* box);

// The display texts of one column, record by record (not in display order).
QStringList gridColumn(const GridView* grid, int column);
QStringList comboItems(const QComboBox* box);
// The named controls the Tab key visits, from first round to first.
QStringList tabChain(QWidget* first);

// A language of the given keys in which each text is "#" and its key, so
// that a shown text tells which key it came from.
QHash<QString, QString> keyNamedTexts(const QStringList& keys);

// Label panels and their controls, one pair a row: every label has its
// text, is bold and stands left of its control, and the rows go down the
// dialog in this order. Returns the first fault, empty when there is none;
// lastTop is the top of the last label.
QString labelRowsFault(QWidget* dialog, const QList<QPair<QString, QString>>& labels,
                       const QStringList& controls, int& lastTop);

// Records which stores were reset, in order, and which single rows changed.
struct StoreWatch {
    StoreWatch() = default;
    StoreWatch(std::initializer_list<GridView*> grids);
    StoreWatch(const StoreWatch&) = delete; // the connections hold this
    StoreWatch& operator=(const StoreWatch&) = delete;
    void watch(GridView* grid);

    QStringList resets;
    QList<QPair<QString, int>> rowChanges;
};

// main() of a test that needs a screen larger than the main window, so that
// centring on it can be seen (the test file includes QApplication and QTest).
#define LARGE_SCREEN_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM",                                                                 \
                "offscreen:configfile=" DISHPOINT_TEST_DATA "/offscreen-1920x1080.json");          \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
