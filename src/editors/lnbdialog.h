#pragma once

// The LNB dialog: shows any LNB entry, edits only the user LNBs.

#include "database/model.h"
#include "editors/frequencyedit.h"
#include "widgets/codelist.h"
#include "widgets/recorddialog.h"

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class DatabaseDocument;

class LnbDialog : public RecordDialog {
    Q_OBJECT
public:
    LnbDialog(DatabaseDocument& document, QWidget* parent = nullptr);

    // Fills the dialog from LnbList[index] for the next showing.
    void LoadRecord(int index);
    // The LnbList index loaded last.
    int editedIndex() const { return m_lnbIndex; }

private:
    void buildControls();
    // Shows the frequency rows the selected type uses.
    void typeChanged();
    // OK: stores a user LNB, closes for any.
    void okClicked();

    int m_lnbIndex = -1;

    QLineEdit* m_nameEdit = nullptr;                // cxTE_LNB_Descr
    CodeList* m_typeList = nullptr;                 // cxCB_LNB_Type
    CodeList* m_circularList = nullptr;             // cxCB_Circular
    CodeList* m_powerList = nullptr;                // cxCB_LNB_Power
    FrequencyEdit* m_switchFrequencyEdit = nullptr; // cxSE_SwitchF
    FrequencyEdit* m_lo1FrequencyEdit = nullptr;    // cxSE_LO1F
    FrequencyEdit* m_lo2FrequencyEdit = nullptr;    // cxSE_LO2F
    FrequencyEdit* m_lo3FrequencyEdit = nullptr;    // cxSE_LO3F
    FrequencyEdit* m_lo4FrequencyEdit = nullptr;    // cxSE_LO4F
    QPushButton* m_okButton = nullptr;              // cxB_Update

    // Labels of the five frequency rows, switch frequency first.
    std::array<QLabel*, 5> m_frequencyLabels{};
};
