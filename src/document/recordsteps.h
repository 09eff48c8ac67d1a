#pragma once

// Inserts and a dialog's OK: a record added at its position, or stored
// and moved to its new number; the device settings stored.

#include "database/model.h"

#include <memory>

class UndoStep;

namespace UndoSteps {

std::unique_ptr<UndoStep> insertSatellite(const TSatRecord& record, int position);
std::unique_ptr<UndoStep> insertTransponder(const TTpRecord& record, int position);
std::unique_ptr<UndoStep> insertChannel(const TChannelRecord& record, int position);

std::unique_ptr<UndoStep> storeSatellite(int index, const TSatRecord& before,
                                         const TSatRecord& after, int to);
std::unique_ptr<UndoStep> storeTransponder(int index, const TTpRecord& before,
                                           const TTpRecord& after, int to);
std::unique_ptr<UndoStep> storeChannel(int index, const TChannelRecord& before,
                                       const TChannelRecord& after, int to);
std::unique_ptr<UndoStep> storeLnb(int index, const TLnbRecord& before, const TLnbRecord& after);
std::unique_ptr<UndoStep> storeDeviceSettings(const TDeviceSettings& before,
                                              const TDeviceSettings& after);

} // namespace UndoSteps
