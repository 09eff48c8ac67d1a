#pragma once

// A database the check finds nothing in, and problems as short strings
// for readable comparisons.

#include "check/checkrules.h"
#include "database/model.h"

#include <QStringList>

#include <vector>

// Two satellites on working LNBs, each with transponders and named
// channels: nothing to find.
void FillConsistent(Database& db);
// "RepeatedTP 3>0" etc.: kind, list:index and >other when there is one.
QStringList DescribedProblems(const std::vector<CheckProblem>& problems);
