#include "mainwindow/languagebox.h"

#include "localisation/languagemanager.h"
#include "widgets/prompts.h"

#include <QComboBox>

LanguageBox::LanguageBox(QComboBox& box, const QStringList& folders,
                         const std::vector<LanguageController*>& controllers, Prompts& prompts,
                         QWidget& window)
    : QObject(&window), m_box(box), m_prompts(prompts), m_window(window) {
    // Followed before the box is filled: its first entry is a choice too.
    connect(&box, &QComboBox::currentIndexChanged, this, [this](int) { chosen(); });
    LanguageManager& languages = LanguageManager::instance();
    languages.scanFolders(folders);
    for (LanguageController* controller : controllers)
        languages.attach(controller);
    for (int p = 0; p < languages.count(); ++p)
        box.addItem(languages.displayName(p));
}

void LanguageBox::chosen() {
    LanguageManager& languages = LanguageManager::instance();
    const int p = qMax(0, m_box.currentIndex());
    if (languages.languageId(p) == languages.currentLanguage())
        return;
    const Result r = languages.switchTo(p);
    if (!r) {
        // The previous language stays, and so does its entry in the box
        // (and in the ini file at close).
        m_box.setCurrentIndex(languages.currentPosition());
        m_prompts.showError(&m_window, r.error);
    }
}
