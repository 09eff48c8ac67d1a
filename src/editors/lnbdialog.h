#pragma once

// The LNB dialog: shows any LNB entry, edits only the user LNBs.

#include "database/model.h"
#include "widgets/dialogparts.h"

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class DatabaseDocument;

// An LNB frequency in MHz, 500 to 45000. A stored value outside that range
// is shown as it is and given back unchanged until the user changes it; an
// emptied editor gives back the stored value as well.
class FrequencyEdit : public IntSpinEdit {
public:
    explicit FrequencyEdit(QWidget* parent = nullptr);
};

class LnbDialog : public RecordDialog {
    Q_OBJECT
public:
    LnbDialog(DatabaseDocument& document, QWidget* parent = nullptr);

    // Fills the dialog from LnbList[index] for the next showing.
    void LoadRecord(int index);
    // Shows the frequency rows the selected type uses.
    void cxCB_LNB_TypePropertiesChange();
    // OK: stores a user LNB, closes for any.
    void cxB_UpdateClick();

    int EditLnbIndex = -1;

    QLineEdit* cxTE_LNB_Descr = nullptr;
    CodeList* cxCB_LNB_Type = nullptr;
    CodeList* cxCB_Circular = nullptr;
    CodeList* cxCB_LNB_Power = nullptr;
    FrequencyEdit* cxSE_SwitchF = nullptr;
    FrequencyEdit* cxSE_LO1F = nullptr;
    FrequencyEdit* cxSE_LO2F = nullptr;
    FrequencyEdit* cxSE_LO3F = nullptr;
    FrequencyEdit* cxSE_LO4F = nullptr;
    QPushButton* cxB_Update = nullptr;

private:
    void buildControls();

    // Labels of the five frequency rows, switch frequency first.
    std::array<QLabel*, 5> m_frequencyLabels{};
};
