#pragma once

// A channel grid on its own, column filters on, filled from a database and
// shown: for tests of the grid's header and filter windows.

#include "support/gui/scriptedprompts.h"
#include "widgets/grid/gridview.h"

struct Database;
class FilterHeader;

struct ChannelGrid {
    ScriptedPrompts prompts;
    GridView view;

    explicit ChannelGrid(const Database& db);
    FilterHeader* header() const;
};
