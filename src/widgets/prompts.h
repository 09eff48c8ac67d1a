#pragma once

// Every question, message and file-name choice of the windows goes through
// this interface, so tests can script the answers.

#include <QString>
#include <QStringList>

class QWidget;

struct FileDialogSpec {
    QString title;
    QString filterDescription; // "DVB-S2 HD Database Files"
    QString pattern;           // "*.db5"
    QString defaultSuffix;     // "db5", appended to a name typed without one
    bool confirmOverwrite = false;
    QStringList moreFilters; // offered after the first: "Excel Files (*.xls)"
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // Warning box with Yes and No; true only for Yes. Enter answers No, so
    // a hurried key press never deletes anything.
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
    enum class Answer { Yes, No, Cancel };
    // Warning box with Yes, No and Cancel, for a question before work is
    // replaced: Enter answers Yes, Esc and the close box Cancel, so that no
    // hurried key loses the changes. Prompts without a Cancel of their own
    // answer as askYesNo does.
    virtual Answer askYesNoCancel(QWidget* parent, const QString& text) {
        return askYesNo(parent, text) ? Answer::Yes : Answer::No;
    }
    // Plain message box with OK, captioned with the application title.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // The general error display.
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // Empty when cancelled. lastFileName is what the dialog offers and, on
    // success, becomes the chosen name. The open dialog appends the default
    // suffix only when no file exists under the name as typed; the save
    // dialog accepts only a name in an existing folder.
    virtual QString openFileName(QWidget* parent, const FileDialogSpec& dialogSpec,
                                 QString& lastFileName) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogSpec& dialogSpec,
                                 QString& lastFileName) = 0;
};
