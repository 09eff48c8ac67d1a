#pragma once

// Random databases for round-trip and differential tests.

#include "database/model.h"

#include <memory>
#include <random>

struct RandomDbOptions {
    int maxSatellites = 12;
    int maxTransponders = 60;
    int maxChannels = 200;
    // Share of references that point past their table (dangling), and of
    // the 255 / 65535 markers, in percent.
    int danglingPercent = 5;
    int markerPercent = 3;
};

std::unique_ptr<Database> NewDatabase();
std::unique_ptr<Database> RandomDatabase(std::mt19937& rng, const RandomDbOptions& options = {});
