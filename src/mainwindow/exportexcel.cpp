// Export to Excel of the main window.
#include "mainwindow/uMain.h"

void Tf_main::aExportExcelExecute() {}
