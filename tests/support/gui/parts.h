#pragma once

// Controls found by objectName, the one way tests, benchmarks and tools
// reach a window's parts: a missing or renamed control stops the program
// with its name, its type and the window it was looked for in.

#include "localisation/languagecontroller.h"

#include <QObject>
#include <QString>

template <class T>
T* part(const QObject& root, const QString& objectName,
        Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
    T* found = root.findChild<T*>(objectName, options);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(root.objectName()),
               T::staticMetaObject.className(), qPrintable(objectName));
    return found;
}

template <class T>
T* part(const QObject* root, const QString& objectName,
        Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
    if (!root)
        qFatal("no window to look for %s in", qPrintable(objectName));
    return part<T>(*root, objectName, options);
}

template <class T>
T* part(const QObject& root, const char* objectName,
        Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
    return part<T>(root, QString::fromLatin1(objectName), options);
}

template <class T>
T* part(const QObject* root, const char* objectName,
        Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
    return part<T>(root, QString::fromLatin1(objectName), options);
}

// A control that may be missing (a platform's own dialog, say, or the
// control a test asks after): null then.
template <class T>
T* optionalPart(const QObject& root, const QString& objectName,
                Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
    return root.findChild<T*>(objectName, options);
}

template <class T>
T* optionalPart(const QObject* root, const QString& objectName,
                Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
    return root ? optionalPart<T>(*root, objectName, options) : nullptr;
}

// The window's own language controller; every dialog and the main window
// have one of this name.
inline LanguageController* languageController(const QObject& window) {
    return part<LanguageController>(window, "dkLC", Qt::FindDirectChildrenOnly);
}
inline LanguageController* languageController(const QObject* window) {
    return part<LanguageController>(window, "dkLC", Qt::FindDirectChildrenOnly);
}
