#pragma once

// Registers the icons and artwork of the GUI library (a static library's
// resources are not registered by themselves).
void InitDishpointResources();
