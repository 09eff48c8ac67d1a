#pragma once

// Prompts for tests: answers come from queues, every question is recorded.

#include "widgets/prompts.h"

#include <QQueue>
#include <QStringList>

class ScriptedPrompts : public Prompts {
public:
    struct Asked {
        QString kind; // "question", "message", "error", "open", "save"
        QString text; // the text, or the dialog title
        FileDialogSpec dialogSpec;
        QString offered;         // file name the dialog offered
        bool withCancel = false; // question: Yes, No and Cancel
    };

    QQueue<bool> answers; // askYesNo; an empty queue answers No
    // askYesNoCancel; when empty, the next of answers gives Yes or No.
    QQueue<Prompts::Answer> choices;
    QQueue<QString> fileNames; // open/save; empty string or empty queue = cancel
    QList<Asked> asked;

    bool askYesNo(QWidget*, const QString& text) override;
    Answer askYesNoCancel(QWidget*, const QString& text) override;
    void showMessage(QWidget*, const QString& text) override;
    void showError(QWidget*, const QString& text) override;
    QString openFileName(QWidget*, const FileDialogSpec& dialogSpec,
                         QString& lastFileName) override;
    QString saveFileName(QWidget*, const FileDialogSpec& dialogSpec,
                         QString& lastFileName) override;

    QStringList kinds() const;
    QStringList texts(const QString& kind) const;
    void clear() { asked.clear(); }
};
