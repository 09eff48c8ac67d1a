#include "mainwindow/ribbonkeys.h"

#include "mainwindow/applicationeventfilter.h"
#include "mainwindow/ribbonbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

// The letter as the keys give it, in lower case: the İ of Turkish is the
// key of i.
QChar letterKey(QChar c) {
    return QString(c).toLower().at(0);
}

// A letter that keeps its key through upper and lower case: not the
// dotless ı, whose key is that of i.
bool typable(QChar c) {
    const QChar key = letterKey(c);
    return c.isLetter() && key.toUpper().toLower() == key;
}

bool wordInitial(const QString& caption, int i) {
    if (i == 0)
        return true;
    const QChar before = caption.at(i - 1);
    return !before.isLetterOrNumber() && before != QLatin1Char('\'');
}

Qt::KeyboardModifiers modifiersOf(const QKeyEvent& key) {
    return key.modifiers() & ~Qt::KeypadModifier;
}

} // namespace

RibbonKeys::RibbonKeys(QWidget& window, const QList<RibbonButton*>& commands)
    : QObject(&window), m_window(window), m_commands(commands) {
    for (RibbonButton* command : m_commands) {
        if (QMenu* menu = command->menu())
            connect(menu, &QMenu::aboutToHide, this, [this, menu] { menuClosing(menu); });
    }
    connect(qApp, &QApplication::focusChanged, this, &RibbonKeys::showMnemonics);
}

RibbonKeys::~RibbonKeys() = default;

void RibbonKeys::setColumn(RibbonButton* upper, RibbonButton* lower) {
    m_upper = upper;
    m_lower = lower;
}

QList<int> RibbonKeys::chooseMnemonics(const QStringList& captions) {
    QString used;
    QList<int> chosen;
    for (const QString& caption : captions) {
        int pick = -1;
        for (int pass = 0; pass < 2 && pick < 0; ++pass) {
            for (int i = 0; i < caption.size() && pick < 0; ++i) {
                const QChar c = caption.at(i);
                if (typable(c) && !used.contains(letterKey(c)) &&
                    (pass == 1 || wordInitial(caption, i)))
                    pick = i;
            }
        }
        if (pick >= 0)
            used += letterKey(caption.at(pick));
        chosen << pick;
    }
    return chosen;
}

void RibbonKeys::chooseMnemonics() {
    QStringList captions;
    for (const RibbonButton* command : m_commands)
        captions << command->text();
    const QList<int> chosen = chooseMnemonics(captions);
    for (int i = 0; i < m_commands.size(); ++i)
        m_commands.at(i)->setMnemonic(chosen.at(i));
}

void RibbonKeys::followKeys() {
    m_filter = std::make_unique<ApplicationEventFilter>(
        [this](QObject* watched, QEvent* event) { return filter(watched, event); });
}

bool RibbonKeys::filter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Alt may be let go in a dialog or a menu the command opened.
        if (key.key() == Qt::Key_Alt) {
            m_altHeld = event->type() == QEvent::KeyPress;
            showMnemonics();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        if (watched == m_openMenu && key.key() == Qt::Key_Escape)
            m_menuEscaped = true;
        // The main window's own keys, once, where they arrive: not a
        // dialog's or a menu's.
        QWidget* focus = m_window.focusWidget();
        if (watched != (focus ? focus : &m_window))
            return false;
        return keyPressed(key);
    }
    case QEvent::WindowDeactivate:
        if (watched == &m_window) {
            m_altHeld = false;
            showMnemonics();
        }
        return false;
    default:
        return false;
    }
}

bool RibbonKeys::keyPressed(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = modifiersOf(key);
    RibbonButton* focused = focusedCommand();
    if (modifiers == Qt::AltModifier || (focused && modifiers == Qt::NoModifier)) {
        if (RibbonButton* command = commandOf(key)) {
            start(command);
            return true;
        }
    }
    if (key.key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        if (focused)
            leave();
        else
            enter();
        return true;
    }
    if (!focused)
        return false;
    const int at = int(m_commands.indexOf(focused));
    auto moveTo = [](RibbonButton* to) {
        if (to)
            to->setFocus(Qt::TabFocusReason);
    };
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Backtab:
        moveTo(nextEnabled(at - 1, -1));
        return true;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        moveTo(nextEnabled(at + 1, 1));
        return true;
    case Qt::Key_Home:
        moveTo(nextEnabled(0, 1));
        return true;
    case Qt::Key_End:
        moveTo(nextEnabled(int(m_commands.size()) - 1, -1));
        return true;
    case Qt::Key_Down:
        if (focused->menu()) {
            openMenu(focused);
            return true;
        }
        if (focused == m_upper && m_lower && m_lower->isEnabled())
            moveTo(m_lower);
        return true;
    case Qt::Key_Up:
        if (focused == m_lower && m_upper && m_upper->isEnabled())
            moveTo(m_upper);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        start(focused);
        return true;
    case Qt::Key_Escape:
        leave();
        return true;
    default:
        return false;
    }
}

RibbonButton* RibbonKeys::focusedCommand() const {
    auto* focus = qobject_cast<RibbonButton*>(m_window.focusWidget());
    return m_commands.contains(focus) ? focus : nullptr;
}

RibbonButton* RibbonKeys::commandOf(const QKeyEvent& key) const {
    QChar typed;
    if (key.key() >= Qt::Key_Space && key.key() <= 0xffff)
        typed = letterKey(QChar(key.key()));
    const QChar text = key.text().size() == 1 ? letterKey(key.text().at(0)) : QChar();
    if (!typed.isLetter() && !text.isLetter())
        return nullptr;
    for (RibbonButton* command : m_commands) {
        const QChar letter = command->mnemonicLetter();
        if (!letter.isNull() && (letter == typed || letter == text))
            return command;
    }
    return nullptr;
}

RibbonButton* RibbonKeys::nextEnabled(int from, int step) const {
    const int count = int(m_commands.size());
    for (int n = 0, i = from; n < count; ++n, i += step) {
        RibbonButton* command = m_commands.at(((i % count) + count) % count);
        if (command->isEnabled() && command->isVisible())
            return command;
    }
    return nullptr;
}

void RibbonKeys::enter() {
    RibbonButton* first = nextEnabled(0, 1);
    if (!first)
        return;
    m_returnFocus = m_window.focusWidget();
    first->setFocus(Qt::TabFocusReason);
    showMnemonics();
}

void RibbonKeys::leave() {
    if (!focusedCommand())
        return;
    if (m_returnFocus && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    else
        focusedCommand()->clearFocus();
    showMnemonics();
}

void RibbonKeys::start(RibbonButton* command) {
    if (!command->isEnabled())
        return;
    if (command->menu() && command->popupMode() == QToolButton::InstantPopup) {
        openMenu(command);
        return;
    }
    // The keys go back first: a dialog the command opens gives them back
    // there.
    leave();
    command->click();
}

void RibbonKeys::openMenu(RibbonButton* command) {
    QMenu* menu = command->menu();
    m_openMenu = menu;
    m_menuCommand = command;
    m_menuFromRibbon = focusedCommand() == command;
    m_menuEscaped = false;
    menu->popup(command->mapToGlobal(QPoint(0, command->height())));
    // Opened by the keys, it starts on its first item.
    for (QAction* item : menu->actions()) {
        if (item->isEnabled() && !item->isSeparator() && item->isVisible()) {
            menu->setActiveAction(item);
            break;
        }
    }
}

// Esc closes a drop-down back to its command in the ribbon; a chosen item
// runs with the keys back where they were.
void RibbonKeys::menuClosing(QMenu* menu) {
    if (menu != m_openMenu)
        return;
    m_openMenu = nullptr;
    if (m_menuEscaped && m_menuFromRibbon && m_menuCommand)
        m_menuCommand->setFocus(Qt::OtherFocusReason);
    else
        leave();
}

void RibbonKeys::showMnemonics() {
    const bool shown = m_altHeld || focusedCommand();
    for (RibbonButton* command : m_commands)
        command->setMnemonicShown(shown);
}
