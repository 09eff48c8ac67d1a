#pragma once

// Two small databases for the comparison and the copy: the same satellites
// in another order, transponders interleaved differently, records only on
// one side, fields that differ. Names through the active code page.

#include "database/model.h"

NameField TestName(const char* text);

// Astra and Hot Bird with interleaved transponders.
void FillHere(Database& db);
// Hot Bird, Thor (on an LNB that FillHere lacks) and Astra; Astra's
// 11778 V 1 MHz off, a 12012 on the other polarisation, Hot Bird's 11766
// with another symbol rate, ZDF renamed and more channels.
void FillThere(Database& db);
