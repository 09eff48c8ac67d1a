#pragma once

// The satellite dialog: one satellite record in its controls, written back
// (and moved, when its number changed) on OK.

#include "database/model.h"
#include "widgets/dialogparts.h"

class QComboBox;
class QFrame;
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
    void cxCB_DiseqcTypePropertiesChange();
    void cxButton1Click();

    int EditSatIndex = -1;

    IntSpinEdit* cxSE_No = nullptr;
    QLineEdit* cxTE_SAT_Descr = nullptr;
    CodeList* cxCB_LNB = nullptr;
    CodeList* cxCB_LNB_Power = nullptr;
    RealSpinEdit* cxSE_Orbit = nullptr;
    QComboBox* cxCB_OrbitDir = nullptr;
    CodeList* cxCB_DiseqcType = nullptr;
    CodeList* cxCB_DiseqcPort = nullptr;
    QLabel* Label7 = nullptr; // "DiseqC Port", hidden with its list
    QFrame* Bevel1 = nullptr;
    QPushButton* cxButton1 = nullptr;

private:
    void buildControls();
};
