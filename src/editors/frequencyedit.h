#pragma once

#include "widgets/spinedit.h"

// An LNB frequency in MHz, 500 to 45000. A stored value outside that range
// is shown as it is and given back unchanged until the user changes it; an
// emptied editor gives back the stored value as well.
class FrequencyEdit : public IntSpinEdit {
public:
    explicit FrequencyEdit(QWidget* parent = nullptr);
};
