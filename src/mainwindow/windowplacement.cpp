#include "mainwindow/windowplacement.h"

#include "mainwindow/applicationeventfilter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

WindowPlacement::WindowPlacement(QWidget& window) : QObject(&window), m_window(window) {}

WindowPlacement::~WindowPlacement() = default;

void WindowPlacement::restore(const QPoint& topLeft, const QSize& outerSize) {
    m_window.move(topLeft);
    // The stored size is the outer one; the frame is known only once the
    // window exists, so placeCentred() fits it. Clamping here already keeps a
    // damaged size from ever reaching the window system.
    m_restoredSize = outerSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_restoredSize = m_restoredSize.boundedTo(screen->availableGeometry().size());
    m_window.resize(m_restoredSize.expandedTo(m_window.minimumSize()));
}

void WindowPlacement::firstShown() {
    placeCentred();
    m_awaitingFrame = true;
}

void WindowPlacement::windowMoved() {
    placeAgainWithRealFrame();
}

void WindowPlacement::followEvents() {
    m_filter = std::make_unique<ApplicationEventFilter>([this](QObject* watched, QEvent* event) {
        placementEvent(watched, event);
        return false;
    });
}

QMargins WindowPlacement::frameMargins() const {
    const QWindow* window = m_window.windowHandle();
    return window ? window->frameMargins() : QMargins();
}

void WindowPlacement::placeCentred() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The outer window, title bar included, is centred in the area the
    // desktop leaves free, and never larger than it unless the minimum size
    // says so; then its top-left corner stays on the screen.
    const QRect area = screen->availableGeometry();
    m_placedMargins = frameMargins();
    const QSize frameExtra(m_placedMargins.left() + m_placedMargins.right(),
                           m_placedMargins.top() + m_placedMargins.bottom());
    const QSize outer = m_restoredSize.boundedTo(area.size());
    const QSize client = (outer - frameExtra).expandedTo(m_window.minimumSize());
    m_window.resize(client);
    const QSize placed = client + frameExtra;
    m_window.move(area.x() + qMax(0, (area.width() - placed.width()) / 2),
                  area.y() + qMax(0, (area.height() - placed.height()) / 2));
}

void WindowPlacement::placeAgainWithRealFrame() {
    // Some window managers add the frame only once the window is mapped:
    // place it again, once, with the frame it really has.
    if (m_awaitingFrame && m_window.windowState() == Qt::WindowNoState &&
        frameMargins() != m_placedMargins) {
        m_awaitingFrame = false;
        placeCentred();
    }
}

// Until the user acts, the first exposure with the real frame places the
// window again.
void WindowPlacement::placementEvent(QObject* watched, QEvent* event) {
    if (!m_awaitingFrame)
        return;
    if (event->type() == QEvent::Expose && watched == m_window.windowHandle())
        placeAgainWithRealFrame();
    // Once the user acts, the window stays where it is.
    else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        m_awaitingFrame = false;
}
