#include "editors/frequencyedit.h"

FrequencyEdit::FrequencyEdit(QWidget* parent) : IntSpinEdit(parent) {
    setRange(500, 45000);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
