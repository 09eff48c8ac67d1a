#pragma once

// The prompts the program shows the user.

#include "widgets/prompts.h"

// QMessageBox and QFileDialog.
class QtPrompts : public Prompts {
public:
    bool askYesNo(QWidget* parent, const QString& text) override;
    Answer askYesNoCancel(QWidget* parent, const QString& text) override;
    void showMessage(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
    QString openFileName(QWidget* parent, const FileDialogSpec& dialogSpec,
                         QString& lastFileName) override;
    QString saveFileName(QWidget* parent, const FileDialogSpec& dialogSpec,
                         QString& lastFileName) override;
};
