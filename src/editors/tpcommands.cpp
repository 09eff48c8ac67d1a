// Transponder commands of the main window.
#include "database/tableops.h"
#include "editors/uTP.h"
#include "localisation/messages.h"
#include "mainwindow/uMain.h"

#include <QAction>

void Tf_main::pmTPsPopup() {
    const bool focused = cxGTV_TP->focusedRecordIndex() >= 0;
    Delete1->setEnabled(focused);
    Edit2->setEnabled(focused);
}

void Tf_main::Insert2Click() {
    if (m_db.TpCount >= MaxTransponders)
        return; // the usage bar already shows the list full
    markModified();
    const int i = m_db.TpCount;
    // Appended on the first satellite, whatever row is focused.
    m_db.TpList[size_t(i)] = TTpRecord{};
    ++m_db.TpCount;
    RowStore* store = cxGTV_TP->store();
    store->beginUpdate();
    store->setRecordCount(m_db.TpCount);
    FillTpRow(i);
    store->endUpdate();
    UpdateUsageBars();
    cxGTV_TP->focusRecord(i);
    if (!F_TP)
        return;
    F_TP->LoadRecord(i);
    F_TP->exec();
}

void Tf_main::Edit2Click() {
    const int i = cxGTV_TP->focusedRecordIndex();
    if (i < 0 || !F_TP)
        return;
    F_TP->LoadRecord(i);
    F_TP->exec();
}

void Tf_main::cxGTV_TPCellDblClick() {
    Edit2Click();
}

void Tf_main::Delete1Click() {
    const int i = cxGTV_TP->focusedRecordIndex();
    if (i < 0)
        return;
    // Line feed before carriage return, as the question always had it.
    const QString question = ConstText("DelTP1") + QStringLiteral("\n\r") + ConstText("DelTP2");
    if (!m_prompts.askYesNo(this, question))
        return;
    markModified();
    DeleteTransponder(m_db, i);
    RefillChannelGrid();
    RefillTpGrid();
    UpdateUsageBars();
}
