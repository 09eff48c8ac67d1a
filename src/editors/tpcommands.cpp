// Transponder commands of the main window.
#include "mainwindow/uMain.h"

void Tf_main::pmTPsPopup() {}
void Tf_main::Insert2Click() {}
void Tf_main::Edit2Click() {}
void Tf_main::Delete1Click() {}
void Tf_main::cxGTV_TPCellDblClick() {}
