#pragma once

// The keyboard indicator of the status bar: CAPS, NUM and SCRL in bold
// while on, and INS or OVR, which the Insert key toggles.

#include <QLabel>

#include <memory>

class ApplicationEventFilter;
class QEvent;

class KeyboardIndicator : public QLabel {
public:
    explicit KeyboardIndicator(QWidget* parent = nullptr);
    ~KeyboardIndicator() override;

    // Follows the keys of every window from now on.
    void followKeys();
    void refresh();

private:
    void keyEvent(QObject* watched, QEvent* event);

    bool m_overwriteMode = false;
    std::unique_ptr<ApplicationEventFilter> m_filter;
};
