#pragma once

#include "database/model.h"

#include <QString>

constexpr int MaxNameChars = 15;

// At most 15 characters, the rest of the 16 bytes zero; active code page.
void PackName(const QString& text, NameField& field);
// Up to the first zero byte, or all 16 bytes.
QString UnpackName(const NameField& field);
