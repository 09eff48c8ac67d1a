#pragma once

// DiSEqC switch ports: with TONE BURST, DISEQC 1.0 and DISEQC 1.1 a port
// names one input of the switch, so two satellites on one port of one type
// reach the same dish. The motor and Unicable types name no such input.

#include "database/model.h"

#include <cstdint>

bool IsSwitchType(int type);
// 2, 4 or 16; 0 for the other types.
int SwitchPortCount(int type);
// The port as the switch reads it: the bits its type uses.
int SwitchPortOf(int type, uint8_t port);
// The first port of the type that no satellite of that type uses; -1 when
// each one is taken or the type has no switch ports.
int FirstFreeSwitchPort(const Database& db, int type);
