#pragma once

// The ribbon by keyboard. Each command has a letter of its translated
// caption, underlined while Alt is held: Alt and the letter start it from
// anywhere in the window. F10 takes the keys into the ribbon (and back):
// there the arrows, Tab, Home and End move between the commands, Enter or
// Space starts one, the letter alone does too, Down opens a drop-down (as
// Space does where the button is nothing but its drop-down), and Esc goes
// back to where the keys were.

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class ApplicationEventFilter;
class QKeyEvent;
class QMenu;
class QWidget;
class RibbonButton;

class RibbonKeys : public QObject {
public:
    // commands in the ribbon's order; window: the one whose keys they are.
    RibbonKeys(QWidget& window, const QList<RibbonButton*>& commands);
    ~RibbonKeys() override;

    // Two commands stacked in one column: Up and Down move between them.
    void setColumn(RibbonButton* upper, RibbonButton* lower);
    // Each command's letter anew from its caption, as translated now.
    void chooseMnemonics();
    // The position of each caption's letter, -1 where none is left: word
    // initials first, then the other letters, no letter twice.
    static QList<int> chooseMnemonics(const QStringList& captions);
    // From here on the keys are seen before any widget's own.
    void followKeys();

private:
    bool filter(QObject* watched, QEvent* event);
    bool keyPressed(const QKeyEvent& key);
    RibbonButton* focusedCommand() const;
    RibbonButton* commandOf(const QKeyEvent& key) const;
    // The next enabled command from index `from` in steps of step.
    RibbonButton* nextEnabled(int from, int step) const;
    void enter();
    void leave();
    void start(RibbonButton* command);
    void openMenu(RibbonButton* command);
    void menuClosing(QMenu* menu);
    void showMnemonics();

    QWidget& m_window;
    QList<RibbonButton*> m_commands;
    RibbonButton* m_upper = nullptr;
    RibbonButton* m_lower = nullptr;
    bool m_altHeld = false;
    // Where the keys were before F10.
    QPointer<QWidget> m_returnFocus;
    // A drop-down the keys opened, the command it belongs to, and whether
    // Esc closed it.
    QPointer<QMenu> m_openMenu;
    QPointer<RibbonButton> m_menuCommand;
    bool m_menuFromRibbon = false;
    bool m_menuEscaped = false;
    std::unique_ptr<ApplicationEventFilter> m_filter;
};
