#pragma once

// The transponder dialog: one transponder record in its controls, written
// back (and moved, when its number changed) on OK.

#include "database/model.h"
#include "widgets/dialogparts.h"

class QFrame;
class QLineEdit;
class QPushButton;
class DatabaseDocument;

class TransponderDialog : public RecordDialog {
    Q_OBJECT
public:
    TransponderDialog(DatabaseDocument& document, QWidget* parent = nullptr);

    void LoadRecord(int index);
    void cxButton1Click();

    int EditTpIndex = -1;

    IntSpinEdit* cxSE_No = nullptr;
    QLineEdit* cxTE_Network = nullptr;
    CodeList* cxCB_Satellite = nullptr;
    IntSpinEdit* cxSE_Frequency = nullptr;
    IntSpinEdit* cxSE_SymbolRate = nullptr;
    CodeList* cxCB_Polarity = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* cxButton1 = nullptr;

    // Limits of a symbol rate the user typed.
    static constexpr int MinSymbolRate = 1000;
    static constexpr int MaxSymbolRate = 45000;
    static constexpr int MaxFrequency = 45000;

private:
    void buildControls();
    // The symbol rate to store: the loaded one while the user left it
    // alone, else what they typed within the limits.
    int symbolRateValue();
};
