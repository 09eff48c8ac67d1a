#pragma once

// The one observer of the document for the list views: it turns each
// announced change into the refreshes the equivalent edit has always made
// (grids refilled or rows written, usage bars, focus).

#include "document/databasedocument.h"

#include <QObject>

#include <array>

struct Database;
class GridView;
struct StepEffect;
class UsageBar;

class ViewRefresher : public QObject {
public:
    // grids in tab order (channels, transponders, satellites, LNBs); bars
    // for satellites, transponders and channels. Follows the document from
    // here on.
    ViewRefresher(DatabaseDocument& document, const std::array<GridView*, 4>& grids,
                  const std::array<UsageBar*, 3>& bars, QObject* parent = nullptr);

    // The row writers and refills.
    void FillLnbRow(int i);
    void FillSatRow(int i);
    void FillTpRow(int i);
    void FillChannelRow(int i);
    void RefillGrids();
    void RefillLnbGrid();
    void RefillSatGrid();
    void RefillTpGrid();
    void RefillChannelGrid();
    void UpdateUsageBars();

private:
    using Table = DatabaseDocument::Table;

    const Database& db() const { return m_document.database(); }
    GridView* gridOf(Table table) const;
    void fillRow(Table table, int index);
    void refillGrid(Table table);
    void documentChanged(const StepEffect& effect);
    void refillGrids(const StepEffect& effect);
    void writeRows(Table table, int first, int last, bool appended);
    void focusChangedRecord(const StepEffect& effect);

    DatabaseDocument& m_document;
    GridView* m_channelGrid;
    GridView* m_transponderGrid;
    GridView* m_satelliteGrid;
    GridView* m_lnbGrid;
    std::array<UsageBar*, 3> m_bars;
};
