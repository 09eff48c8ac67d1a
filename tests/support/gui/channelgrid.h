#pragma once

// A channel grid on its own, column filters on, filled from a database and
// shown: for tests of the grid's header and filter windows.

#include "mainwindow/gridview.h"
#include "support/gui/scriptedprompts.h"

struct Database;
class FilterHeader;

struct ChannelGrid {
    ScriptedPrompts prompts;
    GridView view;

    explicit ChannelGrid(const Database& db);
    FilterHeader* header() const;
};
