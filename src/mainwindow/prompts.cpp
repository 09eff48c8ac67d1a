#include "mainwindow/prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
QString filterText(const FileDialogSpec& dialogSpec) {
    return QStringLiteral("%1 (%2)").arg(dialogSpec.filterDescription, dialogSpec.pattern);
}

QString runFileDialog(QWidget* parent, const FileDialogSpec& dialogSpec, QString& lastFileName,
                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, dialogSpec.title);
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(filterText(dialogSpec));
    dialog.setDefaultSuffix(dialogSpec.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !dialogSpec.confirmOverwrite);
    } else {
        // The file need not exist, as the Windows dialog allows.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setLabelText(QFileDialog::Accept, QFileDialog::tr("&Open"));
    }
    if (!lastFileName.isEmpty()) {
        const QFileInfo info(lastFileName);
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    lastFileName = dialog.selectedFiles().constFirst();
    return lastFileName;
}
} // namespace

bool QtPrompts::askYesNo(QWidget* parent, const QString& text) {
    return QMessageBox::warning(parent, QApplication::translate("Prompts", "Warning"), text,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

void QtPrompts::showMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationName(), text);
}

void QtPrompts::showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QApplication::applicationName(), text);
}

QString QtPrompts::openFileName(QWidget* parent, const FileDialogSpec& dialogSpec,
                                QString& lastFileName) {
    return runFileDialog(parent, dialogSpec, lastFileName, QFileDialog::AcceptOpen);
}

QString QtPrompts::saveFileName(QWidget* parent, const FileDialogSpec& dialogSpec,
                                QString& lastFileName) {
    return runFileDialog(parent, dialogSpec, lastFileName, QFileDialog::AcceptSave);
}
