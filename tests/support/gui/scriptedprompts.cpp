#include "support/gui/scriptedprompts.h"

bool ScriptedPrompts::askYesNo(QWidget*, const QString& text) {
    asked.append({QStringLiteral("question"), text, {}, {}});
    return !answers.isEmpty() && answers.dequeue();
}

Prompts::Answer ScriptedPrompts::askYesNoCancel(QWidget*, const QString& text) {
    asked.append({QStringLiteral("question"), text, {}, {}, true});
    if (!choices.isEmpty())
        return choices.dequeue();
    return !answers.isEmpty() && answers.dequeue() ? Answer::Yes : Answer::No;
}

void ScriptedPrompts::showMessage(QWidget*, const QString& text) {
    asked.append({QStringLiteral("message"), text, {}, {}});
}

void ScriptedPrompts::showError(QWidget*, const QString& text) {
    asked.append({QStringLiteral("error"), text, {}, {}});
}

namespace {
QString answerFile(QQueue<QString>& names, QString& lastFileName) {
    const QString name = names.isEmpty() ? QString() : names.dequeue();
    if (!name.isEmpty())
        lastFileName = name;
    return name;
}
} // namespace

QString ScriptedPrompts::openFileName(QWidget*, const FileDialogSpec& dialogSpec,
                                      QString& lastFileName) {
    asked.append({QStringLiteral("open"), dialogSpec.title, dialogSpec, lastFileName});
    return answerFile(fileNames, lastFileName);
}

QString ScriptedPrompts::saveFileName(QWidget*, const FileDialogSpec& dialogSpec,
                                      QString& lastFileName) {
    asked.append({QStringLiteral("save"), dialogSpec.title, dialogSpec, lastFileName});
    return answerFile(fileNames, lastFileName);
}

QStringList ScriptedPrompts::kinds() const {
    QStringList result;
    for (const auto& a : asked)
        result << a.kind;
    return result;
}

QStringList ScriptedPrompts::texts(const QString& kind) const {
    QStringList result;
    for (const auto& a : asked) {
        if (a.kind == kind)
            result << a.text;
    }
    return result;
}
