#pragma once

// The channel dialog: one channel's transponder, name, SID and PIDs, type
// and codecs, and its position in the channel list.

#include "database/model.h"
#include "widgets/dialogparts.h"

#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class DatabaseDocument;
class Prompts;

class ChannelDialog : public RecordDialog {
    Q_OBJECT
public:
    // prompts shows the error of a number that is not one.
    ChannelDialog(DatabaseDocument& document, Prompts& prompts, QWidget* parent = nullptr);

    // Fills the dialog from ChannelList[index] for the next showing.
    void LoadRecord(int index);
    // The satellite selection changed: that satellite's transponders, none
    // selected.
    void cxCB_SatellitePropertiesChange();
    // OK: checks the numbers, stores, moves or refreshes the row, closes.
    void cxButton1Click();

    // Entry k is the TpList index of the transponder shown at position k.
    const std::vector<int32_t>& transponderChoices() const { return m_tpChoices; }

    int EditChannelIndex = -1;

    IntSpinEdit* cxSE_No = nullptr;
    QComboBox* cxCB_Satellite = nullptr;
    QComboBox* cxCB_TP = nullptr;
    QLineEdit* cxTE_Channel = nullptr;
    QLineEdit* cxTE_SID = nullptr;
    QLineEdit* cxTE_VideoPID = nullptr;
    QLineEdit* cxTE_AudioPID = nullptr;
    QLineEdit* cxTE_PCRPID = nullptr;
    CodeList* cxCB_Radio = nullptr;
    CodeList* cxCB_VideoCodec = nullptr;
    CodeList* cxCB_AudioCodec = nullptr;
    QPushButton* cxButton1 = nullptr;

private:
    void buildControls();

    Prompts& m_prompts;
    std::vector<int32_t> m_tpChoices;
};
