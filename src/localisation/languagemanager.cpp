#include "localisation/languagemanager.h"

#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "localisation/pluralforms.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>

LanguageManager::LanguageManager() = default;
LanguageManager::~LanguageManager() = default;

LanguageManager& LanguageManager::instance() {
    static LanguageManager manager;
    return manager;
}

void LanguageManager::scanFolders(const QStringList& folders) {
    // Only what a switch of ours set is taken back: the constants hold
    // their defaults from the start of the process on.
    if (m_currentId != DefaultLanguageId)
        MessageConstants::resetToDefaults();
    m_controllers.clear();
    m_currentId = DefaultLanguageId;
    m_currentPosition = 0;
    m_current = LanguageFile{};
    SetPluralRule(PluralRuleOf(DefaultLanguageId));
    installQtTranslation();
    m_list = ScanLanguageFiles(folders);
}

void LanguageManager::installQtTranslation() {
    if (m_qtTranslation) {
        QCoreApplication::removeTranslator(m_qtTranslation.get());
        m_qtTranslation.reset();
    }
    if (m_currentId == DefaultLanguageId)
        return;
    auto translation = std::make_unique<QTranslator>();
    if (!translation->load(LanguageLocale(m_currentId), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    if (QCoreApplication::installTranslator(translation.get()))
        m_qtTranslation = std::move(translation);
}

uint16_t LanguageManager::languageId(int position) const {
    return position >= 0 && position < count() ? m_list[size_t(position)].langId : 0;
}

QString LanguageManager::displayName(int position) const {
    return LanguageDisplayName(languageId(position));
}

QString LanguageManager::filePath(int position) const {
    return position >= 0 && position < count() ? m_list[size_t(position)].path : QString();
}

void LanguageManager::attach(LanguageController* controller) {
    if (!controller)
        return;
    m_controllers.erase(std::remove_if(m_controllers.begin(), m_controllers.end(),
                                       [controller](const QPointer<LanguageController>& c) {
                                           return c.isNull() || c == controller;
                                       }),
                        m_controllers.end());
    m_controllers.emplace_back(controller);
    // A window made in the built-in language already shows its defaults.
    if (m_currentId != DefaultLanguageId)
        applyTo(controller);
}

void LanguageManager::applyTo(LanguageController* controller) const {
    if (m_currentId == DefaultLanguageId) {
        controller->apply(nullptr);
        return;
    }
    static const TranslationSection none;
    const TranslationSection* texts = m_current.section(controller->section());
    controller->apply(texts ? texts : &none);
}

Result LanguageManager::switchTo(int position) {
    if (position < 0 || position >= count())
        position = 0;
    const LanguageEntry& entry = m_list[size_t(position)];
    if (entry.langId == m_currentId)
        return Result::success();
    LanguageFile file;
    if (!entry.path.isEmpty()) {
        const Result r = ReadLanguageFile(entry.path, file);
        if (!r)
            return r;
    }
    m_current = std::move(file);
    m_currentId = entry.langId;
    m_currentPosition = position;
    installQtTranslation();
    SetPluralRule(PluralRuleOf(m_currentId));
    // Constants first: the windows' languageChanged handlers read them.
    if (const TranslationSection* constants = m_current.constants())
        MessageConstants::apply(*constants);
    else
        MessageConstants::resetToDefaults();
    // A handler may open or close windows; work on a copy of the list.
    const auto controllers = m_controllers;
    for (const auto& c : controllers) {
        if (c)
            applyTo(c);
    }
    return Result::success();
}

TranslationSection LanguageManager::currentTexts(const LanguageController& controller) {
    TranslationSection texts;
    for (const QString& key : controller.keys()) {
        const QStringList items = controller.items(key);
        if (items.isEmpty()) {
            texts.insert(key, controller.text(key));
            continue;
        }
        for (int i = 0; i < items.size(); ++i)
            texts.insert(QStringLiteral("%1[%2]").arg(key).arg(i), items.at(i));
    }
    return texts;
}

LanguageFile LanguageManager::currentTranslation() const {
    LanguageFile file;
    file.langId = m_currentId;
    TranslationSection& constants = file.sections[QLatin1String(ConstantsSection)];
    for (const QString& name : MessageConstants::names())
        constants.insert(name, ConstText(name));
    for (const QString& name : MessageConstants::stepNames())
        constants.insert(name, ConstText(name));
    for (const QString& name : MessageConstants::checkNames())
        constants.insert(name, ConstText(name));
    for (const auto& c : m_controllers) {
        if (c)
            file.sections.insert(c->section(), currentTexts(*c));
    }
    return file;
}
