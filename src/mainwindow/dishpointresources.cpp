#include "mainwindow/dishpointresources.h"

#include <QtGlobal>

static void initResourcesOnce() {
    Q_INIT_RESOURCE(dishpoint);
}

void InitDishpointResources() {
    static bool done = false;
    if (!done) {
        done = true;
        initResourcesOnce();
    }
}
