#include "mainwindow/applicationeventfilter.h"

#include <QCoreApplication>

#include <utility>

ApplicationEventFilter::ApplicationEventFilter(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)) {
    qApp->installEventFilter(this);
}

ApplicationEventFilter::~ApplicationEventFilter() {
    qApp->removeEventFilter(this);
}

bool ApplicationEventFilter::eventFilter(QObject* watched, QEvent* event) {
    return m_handler(watched, event);
}
