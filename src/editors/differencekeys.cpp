#include "editors/differencekeys.h"

#include <QKeyEvent>

namespace DifferenceKeys {

namespace {
bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
} // namespace

bool TogglesRows(const QKeyEvent* key) {
    return key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Space || isEnter(key));
}

Enter EnterOf(const QKeyEvent* key) {
    if (!isEnter(key))
        return Enter::None;
    return (key->modifiers() & Qt::ControlModifier) ? Enter::Apply : Enter::Ignore;
}

} // namespace DifferenceKeys
