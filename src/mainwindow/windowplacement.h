#pragma once

// Where the main window stands: the size from the ini, centred on the
// screen at its first showing, and placed again once if the window manager
// adds the frame only later, until the user acts.

#include <QMargins>
#include <QObject>
#include <QSize>

#include <memory>

class ApplicationEventFilter;
class QEvent;
class QPoint;
class QWidget;

class WindowPlacement : public QObject {
public:
    explicit WindowPlacement(QWidget& window);
    ~WindowPlacement() override;

    // The outer geometry the ini keeps; the size clamped to the screen.
    void restore(const QPoint& topLeft, const QSize& outerSize);
    // The window's first showing: centred, then waiting for its real frame.
    void firstShown();
    void windowMoved();
    // Sees the window's first exposure and the user's first action.
    void followEvents();

private:
    QMargins frameMargins() const;
    void placeCentred();
    void placeAgainWithRealFrame();
    void placementEvent(QObject* watched, QEvent* event);

    QWidget& m_window;
    QSize m_restoredSize;     // outer size from the ini, clamped to the screen
    QMargins m_placedMargins; // the frame placeCentred() reckoned with
    bool m_awaitingFrame = false;
    std::unique_ptr<ApplicationEventFilter> m_filter;
};
