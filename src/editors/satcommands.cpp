// Satellite commands of the main window.
#include "database/tableops.h"
#include "editors/uSAT.h"
#include "localisation/messages.h"
#include "mainwindow/uMain.h"

#include <QAction>

void Tf_main::pmSatellitesPopup() {
    const bool focused = cxGTV_SAT->focusedRecordIndex() >= 0;
    DeleteSatelitte1->setEnabled(focused);
    Edit1->setEnabled(focused);
}

void Tf_main::Insert1Click() {
    if (m_db.SatCount >= MaxSatellites)
        return; // the usage bar already shows the list full
    markModified();
    const int i = m_db.SatCount;
    m_db.SatList[size_t(i)] = TSatRecord{};
    ++m_db.SatCount;
    RowStore* store = cxGTV_SAT->store();
    store->beginUpdate();
    store->setRecordCount(m_db.SatCount);
    FillSatRow(i);
    store->endUpdate();
    cxGTV_SAT->focusRecord(i);
    UpdateUsageBars();
    if (!F_SAT)
        return;
    F_SAT->LoadRecord(i);
    F_SAT->exec();
}

void Tf_main::Edit1Click() {
    const int i = cxGTV_SAT->focusedRecordIndex();
    if (i < 0 || !F_SAT)
        return;
    F_SAT->LoadRecord(i);
    F_SAT->exec();
}

void Tf_main::cxGTV_SATCellDblClick() {
    Edit1Click();
}

void Tf_main::DeleteSatelitte1Click() {
    const int i = cxGTV_SAT->focusedRecordIndex();
    if (i < 0)
        return;
    // Line feed before carriage return, as the question always had it.
    const QString question = ConstText("DelSat1") + QStringLiteral("\n\r") + ConstText("DelSat2");
    if (!m_prompts.askYesNo(this, question))
        return;
    markModified();
    DeleteSatellite(m_db, i);
    RefillChannelGrid();
    RefillTpGrid();
    RefillSatGrid();
    UpdateUsageBars();
}
