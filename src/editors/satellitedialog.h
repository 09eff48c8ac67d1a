#pragma once

// The satellite dialog: one satellite record in its controls, written back
// (and moved, when its number changed) on OK.

#include "database/model.h"
#include "widgets/codelist.h"
#include "widgets/recorddialog.h"
#include "widgets/spinedit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class DatabaseDocument;

// Orbit word: the position in tenths of a degree, an exact half to the even
// tenth, with bit 15 set for an odd direction position (1 "E").
uint16_t EncodeOrbit(double degrees, int direction);

class SatelliteDialog : public RecordDialog {
    Q_OBJECT
public:
    SatelliteDialog(DatabaseDocument& document, QWidget* parent = nullptr);

    void LoadRecord(int index);
    // The SatList index loaded last.
    int editedIndex() const { return m_satIndex; }

private:
    void buildControls();
    // The port list fits the selected DiSEqC type, hidden for none.
    void diseqcTypeChanged();
    void okClicked();

    int m_satIndex = -1;

    IntSpinEdit* m_numberEdit = nullptr;  // cxSE_No
    QLineEdit* m_nameEdit = nullptr;      // cxTE_SAT_Descr
    CodeList* m_lnbList = nullptr;        // cxCB_LNB
    CodeList* m_lnbPowerList = nullptr;   // cxCB_LNB_Power
    RealSpinEdit* m_orbitEdit = nullptr;  // cxSE_Orbit
    QComboBox* m_directionList = nullptr; // cxCB_OrbitDir
    CodeList* m_diseqcTypeList = nullptr; // cxCB_DiseqcType
    CodeList* m_diseqcPortList = nullptr; // cxCB_DiseqcPort
    QLabel* m_diseqcPortLabel = nullptr;  // Label7, hidden with its list
    QPushButton* m_okButton = nullptr;    // cxButton1
};
