// Channel list reader, the channel files of dvbv5-scan: see fuzzchlist.h
// for what holds.

#include "fuzzchlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzChList::run(data, size, TpLists::ChFormat::DvbV5);
}
