#pragma once

// The databases last loaded, imported or saved, newest first, as the Load
// Database button's drop-down offers them. Kept in dishpoint.ini in a
// section of their own, "RECENT", as "FILE1" .. "FILE8".

#include "base/result.h"

#include <QString>
#include <QStringList>

class ProfileText;

class RecentFiles {
public:
    static constexpr int Capacity = 8;

    RecentFiles() = default;
    // Through add(), so the list read from a hand-edited file obeys the
    // same rules.
    explicit RecentFiles(const QStringList& newestFirst);

    const QStringList& files() const { return m_files; }
    bool isEmpty() const { return m_files.isEmpty(); }

    // Puts the file first, as an absolute path; an entry naming the same
    // file goes, and the oldest past the capacity. A name that cannot be
    // kept in the ini (empty, or with a line break) is not added.
    void add(const QString& fileName);
    void remove(const QString& fileName);
    // Drops the entries whose files no longer exist; true when any went.
    bool removeMissing();
    // Whether the entry's file still exists (a menu shows the rest disabled).
    static bool isAvailable(const QString& fileName);

    static RecentFiles read(const ProfileText& text);
    // Every key of the section, the unused ones empty, so a shorter list
    // leaves no stale entry behind.
    void write(ProfileText& text) const;
    static RecentFiles load(const QString& iniPath);
    Result save(const QString& iniPath) const;

private:
    QStringList m_files;
};
