#pragma once

// A list file read on a worker thread while the window waits; a read that
// takes longer than a moment shows its progress with Cancel.

#include "base/result.h"
#include "tplists/tplist.h"

#include <QString>

#include <functional>

class QWidget;

namespace ListReadProgress {

// label names the file being read, cancelText the box's button. cancelled
// is set when the user stopped the read (its result is then a failure).
Result ReadOffThread(QWidget* parent, const QString& label, const QString& cancelText,
                     const std::function<Result(TpLists::ReadProgress*)>& read, bool& cancelled);

} // namespace ListReadProgress
