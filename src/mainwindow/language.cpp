// Interface language of the main window: the language box and the switch.
#include "mainwindow/uMain.h"

#include "localisation/languagemanager.h"

#include <QComboBox>

void Tf_main::fillLanguageBox() {
    LanguageManager& languages = LanguageManager::instance();
    languages.scanFolder(m_programFolder);
    languages.attach(dkLC);
    for (int p = 0; p < languages.count(); ++p)
        cxCB_Lang->addItem(languages.displayName(p));
}

void Tf_main::cxCB_LangPropertiesChange() {
    LanguageManager& languages = LanguageManager::instance();
    const int p = qMax(0, cxCB_Lang->currentIndex());
    if (languages.languageId(p) == languages.currentLanguage())
        return;
    const Result r = languages.switchTo(p);
    if (!r) {
        // The previous language stays, and so does its entry in the box
        // (and in the ini file at close).
        cxCB_Lang->setCurrentIndex(languages.currentPosition());
        m_prompts.showError(this, r.error);
    }
}

// The grid filter interface reads its texts from the message constants
// each time it shows one, so after a switch it already speaks the new
// language; the grids' cells and the window title are left as they are.
void Tf_main::dkLCLanguageChanged() {}
