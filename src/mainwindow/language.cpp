// Interface language of the main window: the language box and the switch.
#include "mainwindow/mainwindow.h"

#include "editors/comparewindow.h"
#include "localisation/languagemanager.h"

#include <QComboBox>

void MainWindow::fillLanguageBox() {
    LanguageManager& languages = LanguageManager::instance();
    languages.scanFolders(m_files.languageFolders);
    languages.attach(m_languageController);
    // The window's own dialogs; the record dialogs come from the application.
    languages.attach(m_compareDialog->languageController());
    for (int p = 0; p < languages.count(); ++p)
        m_languageBox->addItem(languages.displayName(p));
}

void MainWindow::languageBoxChanged() {
    LanguageManager& languages = LanguageManager::instance();
    const int p = qMax(0, m_languageBox->currentIndex());
    if (languages.languageId(p) == languages.currentLanguage())
        return;
    const Result r = languages.switchTo(p);
    if (!r) {
        // The previous language stays, and so does its entry in the box
        // (and in the ini file at close).
        m_languageBox->setCurrentIndex(languages.currentPosition());
        m_prompts.showError(this, r.error);
    }
}
