#pragma once

// The four list views on their pages, in tab order: channels, transponders,
// satellites, LNBs. The channel and TP views have column filters, and a
// column with a condition has a filtered header.

#include <QTabWidget>

#include <array>

class GridView;
class LanguageController;
class Prompts;

class ListPages : public QTabWidget {
public:
    // prompts: the column filters' dialogs.
    explicit ListPages(Prompts& prompts, QWidget* parent = nullptr);

    // In tab order.
    const std::array<GridView*, 4>& grids() const { return m_grids; }
    // The keys to the grid of the page in front.
    void focusCurrentGrid();

    // The tabs' and the columns' texts, under their language keys.
    void registerTexts(LanguageController& language);

private:
    std::array<GridView*, 4> m_grids{};
};
