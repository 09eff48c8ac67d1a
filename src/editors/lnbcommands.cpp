// LNB commands of the main window.
#include "mainwindow/uMain.h"

void Tf_main::cxGTV_LNBCellDblClick() {}
