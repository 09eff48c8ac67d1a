// Channel commands of the main window.
#include "database/tableops.h"
#include "editors/uChannel.h"
#include "localisation/messages.h"
#include "mainwindow/uMain.h"

#include <QAction>
#include <QItemSelectionModel>

namespace {
// Record indexes of the selected rows, read range by range. The list delete
// removes the same channels in any order, and this stays linear when
// thousands of rows were picked one by one (asking the selection model for
// its selected rows tests every row against every range).
std::vector<int> selectedRecords(const GridView& grid) {
    const RowStore* store = grid.store();
    const GridProxy* proxy = grid.proxy();
    std::vector<char> seen(size_t(store->recordCount()), 0);
    std::vector<int> records;
    for (const QItemSelectionRange& range : grid.selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const int record = proxy->mapToSource(proxy->index(row, 0)).row();
            if (record >= 0 && size_t(record) < seen.size() && !seen[size_t(record)]) {
                seen[size_t(record)] = 1;
                records.push_back(record);
            }
        }
    }
    return records;
}
} // namespace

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
    const std::vector<int> selected = selectedRecords(*cxGTV_Channel);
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
