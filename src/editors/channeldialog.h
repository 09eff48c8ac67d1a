#pragma once

// The channel dialog: one channel's transponder, name, SID and PIDs, type
// and codecs, and its position in the channel list.

#include "database/model.h"
#include "widgets/codelist.h"
#include "widgets/recorddialog.h"
#include "widgets/spinedit.h"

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
    // The ChannelList index loaded last.
    int editedIndex() const { return m_channelIndex; }

    // Entry k is the TpList index of the transponder shown at position k.
    const std::vector<int32_t>& transponderChoices() const { return m_tpChoices; }

private:
    void buildControls();
    // The satellite selection changed: that satellite's transponders, none
    // selected.
    void satelliteChanged();
    // OK: checks the numbers, stores, moves or refreshes the row, closes.
    void okClicked();

    Prompts& m_prompts;
    std::vector<int32_t> m_tpChoices;
    int m_channelIndex = -1;

    IntSpinEdit* m_numberEdit = nullptr;    // cxSE_No
    QComboBox* m_satelliteList = nullptr;   // cxCB_Satellite
    QComboBox* m_transponderList = nullptr; // cxCB_TP
    QLineEdit* m_nameEdit = nullptr;        // cxTE_Channel
    QLineEdit* m_sidEdit = nullptr;         // cxTE_SID
    QLineEdit* m_videoPidEdit = nullptr;    // cxTE_VideoPID
    QLineEdit* m_audioPidEdit = nullptr;    // cxTE_AudioPID
    QLineEdit* m_pcrPidEdit = nullptr;      // cxTE_PCRPID
    CodeList* m_radioList = nullptr;        // cxCB_Radio
    CodeList* m_videoCodecList = nullptr;   // cxCB_VideoCodec
    CodeList* m_audioCodecList = nullptr;   // cxCB_AudioCodec
    QPushButton* m_okButton = nullptr;      // cxButton1
};
