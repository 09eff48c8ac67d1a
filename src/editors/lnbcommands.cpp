// LNB commands of the main window.
#include "editors/uLNB.h"
#include "mainwindow/uMain.h"

// The only way into the LNB dialog; it opens for fixed entries too.
void Tf_main::cxGTV_LNBCellDblClick() {
    const int index = cxGTV_LNB->focusedRecordIndex();
    if (index < 0 || index >= m_db.LnbCount || !F_LNB)
        return;
    F_LNB->LoadRecord(index);
    F_LNB->exec();
}
