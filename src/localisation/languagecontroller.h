#pragma once

// A window's list of translatable texts. Each text is registered with a key
// ("cxTabSheet1.Caption"), its default and how to set it; applying a
// language sets every registered text from the window's section of the
// translation, or back to its default.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class LanguageController : public QObject {
    Q_OBJECT
public:
    using TextSetter = std::function<void(const QString&)>;
    using ListSetter = std::function<void(const QStringList&)>;

    // section: the window's object name ("f_main", "F_SAT", ...).
    explicit LanguageController(const QString& section, QObject* parent = nullptr);

    QString section() const { return m_section; }

    // Sets the default text at once and on every later apply.
    void registerText(const QString& key, const QString& defaultText, TextSetter setter);
    // Item lists: one translation entry per item, keyed "key[0]", "key[1]", ...
    void registerItems(const QString& key, const QStringList& defaultItems, ListSetter setter);

    // Current text of a registered key (for texts composed at run time).
    QString text(const QString& key) const;
    QStringList items(const QString& key) const;
    QStringList keys() const;

    // texts: the window's section of a translation; null for the defaults.
    // Keys the translation lacks get their defaults. Emits languageChanged.
    void apply(const QHash<QString, QString>* texts);

signals:
    void languageChanged();

private:
    struct Entry {
        QString key;
        QString defaultText;
        QString current;
        TextSetter setter;
    };
    struct ListEntry {
        QString key;
        QStringList defaults;
        QStringList current;
        ListSetter setter;
    };
    QString m_section;
    std::vector<Entry> m_texts;
    std::vector<ListEntry> m_lists;
};
