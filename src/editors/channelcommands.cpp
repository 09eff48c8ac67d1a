// Channel commands of the main window.
#include "database/tableops.h"
#include "editors/uChannel.h"
#include "localisation/messages.h"
#include "mainwindow/uMain.h"

#include <QAction>

void Tf_main::pmChannelsPopup() {
    const bool focused = cxGTV_Channel->focusedRecordIndex() >= 0;
    Insert3->setEnabled(true);
    Edit3->setEnabled(focused);
    Delete2->setEnabled(focused);
}

void Tf_main::Insert3Click() {
    if (m_db.ChannelCount >= MaxChannels)
        return;
    markModified();
    const int index = m_db.ChannelCount;
    TChannelRecord record; // transponder 0, empty name, all numbers 0
    record.AudioCodec = 1; // "MPEG"
    m_db.ChannelList[size_t(index)] = record;
    m_db.ChannelCount = uint16_t(index + 1);
    RowStore* store = cxGTV_Channel->store();
    store->beginUpdate();
    store->setRecordCount(m_db.ChannelCount);
    FillChannelRow(index);
    store->endUpdate();
    UpdateUsageBars();
    cxGTV_Channel->focusRecord(index);
    if (!F_Channels)
        return;
    F_Channels->LoadRecord(index);
    F_Channels->exec();
}

void Tf_main::Edit3Click() {
    const int index = cxGTV_Channel->focusedRecordIndex();
    if (index < 0 || index >= m_db.ChannelCount || !F_Channels)
        return;
    F_Channels->LoadRecord(index);
    F_Channels->exec();
}

void Tf_main::Delete2Click() {
    const std::vector<int> selected = cxGTV_Channel->selectedRecordIndexes();
    if (selected.empty())
        return;
    if (!m_prompts.askYesNo(this, ConstText("DelChan1")))
        return;
    const int position = cxGTV_Channel->focusedDisplayRow();
    DeleteChannels(m_db, selected);
    markModified();
    RefillChannelGrid();
    UpdateUsageBars();
    cxGTV_Channel->clearRecordSelection();
    // Past the new end of the list the last row takes the focus.
    if (position >= 0)
        cxGTV_Channel->focusDisplayRow(position);
}

void Tf_main::cxGTV_ChannelCellDblClick() {
    Edit3Click();
}
