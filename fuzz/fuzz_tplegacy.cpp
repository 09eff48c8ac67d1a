// Transponder list reader, Linux DVB scan tables (legacy format): see fuzztplist.h for what holds.

#include "fuzztplist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzTpList::run(data, size, TpLists::Format::DvbLegacy, "Astra-19.2E");
}
