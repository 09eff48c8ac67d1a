#include "support/gui/channelgrid.h"

#include "mainwindow/listviews.h"
#include "widgets/grid/filterheader.h"

#include <QTest>

ChannelGrid::ChannelGrid(const Database& db)
    : view(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true) {
    view.enableColumnFilters(prompts);
    RefillChannelStore(*view.store(), db);
    view.resize(900, 400);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        qWarning("grid not exposed");
}

FilterHeader* ChannelGrid::header() const {
    return qobject_cast<FilterHeader*>(view.horizontalHeader());
}
