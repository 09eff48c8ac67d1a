// Transponder list reader, Enigma2 satellites.xml: see fuzztplist.h for what holds.

#include "fuzztplist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzTpList::run(data, size, TpLists::Format::Enigma2, "satellites.xml");
}
