// Satellite commands of the main window.
#include "mainwindow/uMain.h"

void Tf_main::pmSatellitesPopup() {}
void Tf_main::Insert1Click() {}
void Tf_main::Edit1Click() {}
void Tf_main::DeleteSatelitte1Click() {}
void Tf_main::cxGTV_SATCellDblClick() {}
