#pragma once

// One concern's look at every event of the application, as long as the
// filter lives. The last one made sees an event first.

#include <QObject>

#include <functional>

class QEvent;

class ApplicationEventFilter : public QObject {
public:
    // handler returns true to stop the event there.
    using Handler = std::function<bool(QObject* watched, QEvent* event)>;

    ApplicationEventFilter(Handler handler, QObject* parent = nullptr);
    ~ApplicationEventFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};
