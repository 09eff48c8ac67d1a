#pragma once

// Deterministic databases for the screenshots, the manual, the tests and the
// benchmarks. Both are the same on every run and every machine: names are
// packed through code page 1252 whatever the active code page is.

#include "database/model.h"

#include <memory>

// A realistic meter database: a dozen satellites at their real orbital
// positions, the usual LNB types, about 300 transponders, about 1000
// channels, three recorded spectrum slots and plausible device settings.
// Every reference names an existing record.
std::unique_ptr<Database> MakeDemoDatabase();

// Every editable list at the editors' limits (248 satellites, 6000
// transponders, 10000 channels), all 35 LNBs, 101 encrypt entries and all
// 8 spectrum slots filled. Every reference names an existing record.
std::unique_ptr<Database> MakeFullDatabase();
