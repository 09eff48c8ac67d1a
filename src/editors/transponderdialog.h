#pragma once

// The transponder dialog: one transponder record in its controls, written
// back (and moved, when its number changed) on OK.

#include "database/model.h"
#include "widgets/codelist.h"
#include "widgets/recorddialog.h"
#include "widgets/spinedit.h"

class QLineEdit;
class QPushButton;
class DatabaseDocument;

class TransponderDialog : public RecordDialog {
    Q_OBJECT
public:
    TransponderDialog(DatabaseDocument& document, QWidget* parent = nullptr);

    void LoadRecord(int index);
    // The TpList index loaded last.
    int editedIndex() const { return m_tpIndex; }

    // Limits of a symbol rate the user typed.
    static constexpr int MinSymbolRate = 1000;
    static constexpr int MaxSymbolRate = 45000;
    static constexpr int MaxFrequency = 45000;

private:
    void buildControls();
    // The symbol rate to store: the loaded one while the user left it
    // alone, else what they typed within the limits.
    int symbolRateValue();
    void okClicked();

    int m_tpIndex = -1;

    IntSpinEdit* m_numberEdit = nullptr;     // cxSE_No
    QLineEdit* m_networkEdit = nullptr;      // cxTE_Network
    CodeList* m_satelliteList = nullptr;     // cxCB_Satellite
    IntSpinEdit* m_frequencyEdit = nullptr;  // cxSE_Frequency
    IntSpinEdit* m_symbolRateEdit = nullptr; // cxSE_SymbolRate
    CodeList* m_polarityList = nullptr;      // cxCB_Polarity
    QPushButton* m_okButton = nullptr;       // cxButton1
};
