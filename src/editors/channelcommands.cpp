// Channel commands of the main window.
#include "mainwindow/uMain.h"

void Tf_main::pmChannelsPopup() {}
void Tf_main::Insert3Click() {}
void Tf_main::Edit3Click() {}
void Tf_main::Delete2Click() {}
void Tf_main::cxGTV_ChannelCellDblClick() {}
