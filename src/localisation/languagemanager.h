#pragma once

// The process's interface language: the list of languages found beside the
// program, the current one, and every window's language controller, so
// that one switch translates all windows and the message constants.

#include "base/result.h"
#include "localisation/languagefile.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class LanguageController;
class QTranslator;

class LanguageManager {
public:
    static LanguageManager& instance();

    // Starts over for a new main window: forgets the controllers, makes the
    // built-in language current (the message constants back to their
    // defaults when a translation was in force) and lists the languages of
    // the translation files in `folders`: one list by file name, the earlier
    // folder's file first where two have the same name.
    void scanFolders(const QStringList& folders);

    int count() const { return int(m_list.size()); }
    // Identifier of list entry `position` (0 for a position without one).
    uint16_t languageId(int position) const;
    QString displayName(int position) const;
    QString filePath(int position) const;

    uint16_t currentLanguage() const { return m_currentId; }
    int currentPosition() const { return m_currentPosition; }

    // Translates the controller's window into the current language now and
    // at every later switch, until the controller is destroyed.
    void attach(LanguageController* controller);

    // Switches to list entry `position`: reads its translation file, sets
    // the message constants, then translates every attached window (each
    // controller emits languageChanged). A file that cannot be read or
    // parsed changes nothing and gives the error. The current language
    // again is no switch.
    Result switchTo(int position);

    // The texts in force now, as a translation file holds them: the message
    // constants and every attached window's texts (items one key each). In
    // the built-in language this is the template for translators.
    LanguageFile currentTranslation() const;
    // One window's texts in force, keyed as in a translation file.
    static TranslationSection currentTexts(const LanguageController& controller);

private:
    LanguageManager();
    ~LanguageManager();
    void applyTo(LanguageController* controller) const;
    // Qt's own texts (message box and file dialog parts) follow the current
    // language where Qt ships a translation for it; else they stay English.
    void installQtTranslation();

    std::vector<LanguageEntry> m_list{{DefaultLanguageId, QString()}};
    std::vector<QPointer<LanguageController>> m_controllers;
    uint16_t m_currentId = DefaultLanguageId;
    int m_currentPosition = 0;
    LanguageFile m_current; // the translation in force; empty for English
    std::unique_ptr<QTranslator> m_qtTranslation;
};
