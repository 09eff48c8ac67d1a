#include "localisation/languagecontroller.h"

LanguageController::LanguageController(const QString& section, QObject* parent)
    : QObject(parent), m_section(section) {
    setObjectName(QStringLiteral("dkLC"));
}

void LanguageController::registerText(const QString& key, const QString& defaultText,
                                      TextSetter setter) {
    setter(defaultText);
    m_texts.push_back({key, defaultText, defaultText, std::move(setter)});
}

void LanguageController::registerItems(const QString& key, const QStringList& defaultItems,
                                       ListSetter setter) {
    setter(defaultItems);
    m_lists.push_back({key, defaultItems, defaultItems, std::move(setter)});
}

QString LanguageController::text(const QString& key) const {
    for (const auto& e : m_texts) {
        if (e.key == key)
            return e.current;
    }
    return {};
}

QStringList LanguageController::items(const QString& key) const {
    for (const auto& e : m_lists) {
        if (e.key == key)
            return e.current;
    }
    return {};
}

QStringList LanguageController::keys() const {
    QStringList result;
    for (const auto& e : m_texts)
        result << e.key;
    for (const auto& e : m_lists)
        result << e.key;
    return result;
}

void LanguageController::apply(const QHash<QString, QString>* texts) {
    for (auto& e : m_texts) {
        e.current = texts ? texts->value(e.key, e.defaultText) : e.defaultText;
        e.setter(e.current);
    }
    for (auto& e : m_lists) {
        QStringList current;
        for (int i = 0; i < e.defaults.size(); ++i) {
            const QString itemKey = QStringLiteral("%1[%2]").arg(e.key).arg(i);
            current << (texts ? texts->value(itemKey, e.defaults.at(i)) : e.defaults.at(i));
        }
        e.current = current;
        e.setter(e.current);
    }
    emit languageChanged();
}
