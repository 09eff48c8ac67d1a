#pragma once

// The language box of the status bar: the built-in language and the
// translation files, and the switch when the user picks one.

#include <QObject>
#include <QStringList>

#include <vector>

class LanguageController;
class Prompts;
class QComboBox;
class QWidget;

class LanguageBox : public QObject {
public:
    // Scans folders, attaches the controllers (the window's and its own
    // dialogs'; the record dialogs come from the application) and lists
    // the languages in box. window parents the error of a failed switch.
    LanguageBox(QComboBox& box, const QStringList& folders,
                const std::vector<LanguageController*>& controllers, Prompts& prompts,
                QWidget& window);

private:
    void chosen();

    QComboBox& m_box;
    Prompts& m_prompts;
    QWidget& m_window;
};
