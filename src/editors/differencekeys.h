#pragma once

// The keys of the update windows, whose difference the user goes through
// row by row: Space or Enter on the rows toggles the selected ones, and no
// button is the default, so a plain Enter neither applies nor discards the
// choices; Ctrl+Enter applies.

class QKeyEvent;

namespace DifferenceKeys {

bool TogglesRows(const QKeyEvent* key);

enum class Enter { None, Apply, Ignore };
Enter EnterOf(const QKeyEvent* key);

} // namespace DifferenceKeys
