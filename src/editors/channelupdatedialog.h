#pragma once

// Channels from a public channel list (lamedb, channels.conf, dvbv5): the
// dialog shows what the list's services at the satellite's orbit would
// change, grouped by transponder with a check box per row, and OK applies
// the checked rows in one step.

#include "tplists/chdiff.h"
#include "tplists/chlist.h"
#include "widgets/prompts.h"
#include "widgets/recorddialog.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

class ChannelUpdateDialog : public RecordDialog {
    Q_OBJECT
public:
    ChannelUpdateDialog(DatabaseDocument& document, Prompts& prompts, QWidget* parent = nullptr);

    // Afresh for the satellite: no list chosen, the choices as they start.
    void LoadSatellite(int satIndex);

    // Reads the list as File... does; an error is shown and the previous
    // list stays, as it does when a slow read is cancelled.
    bool OpenList(const QString& path);

    // How a list file is read, on a worker thread (tests replace it).
    using ListReader =
        std::function<Result(const QString&, TpLists::ChListFile&, TpLists::ReadProgress*)>;
    void setListReader(ListReader reader) { m_reader = std::move(reader); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void registerTexts();
    void fileClicked();
    void fillOrbits();
    void showDifference();
    // Texts of the kinds and groups, the summary and the notes.
    void relabel();
    void showTarget();
    void showOrbitWarning();
    void itemChanged(QTreeWidgetItem* item);
    void toggleSelectedRows();
    bool orbitDiffers() const;
    // The orbit the services are taken from; false for none chosen.
    bool chosenOrbit(uint16_t& orbit) const;
    bool listReady() const;
    TpLists::ChDiffTransponder* group(int at);
    QString orbitItemText(const TpLists::ChOrbit& orbit) const;
    // What a changed row changes, in the current language.
    QString changesText(const TpLists::ChDiffRow& row) const;
    void okClicked();

    Prompts& m_prompts;
    int m_satIndex = -1;
    QString m_lastFileName;
    QString m_sourceName;
    TpLists::ChListFile m_list;
    std::vector<TpLists::ChOrbit> m_orbits;
    TpLists::ChDiff m_diff;
    bool m_filling = false;
    bool m_reading = false;
    ListReader m_reader;

    QLabel* m_sourceLabel = nullptr;         // cxL_Source
    QPushButton* m_fileButton = nullptr;     // cxButton_File
    QLabel* m_listSatelliteLabel = nullptr;  // LabelListSatellite
    QComboBox* m_listSatellite = nullptr;    // cxCB_ListSatellite
    QLabel* m_servicesLabel = nullptr;       // LabelServices
    QCheckBox* m_tv = nullptr;               // cxCB_Tv
    QCheckBox* m_radio = nullptr;            // cxCB_Radio
    QCheckBox* m_data = nullptr;             // cxCB_Data
    QCheckBox* m_free = nullptr;             // cxCB_Free
    QCheckBox* m_scrambled = nullptr;        // cxCB_Scrambled
    QCheckBox* m_withPids = nullptr;         // cxCB_WithPids
    QLabel* m_perTransponderLabel = nullptr; // LabelPerTransponder
    QSpinBox* m_perTransponder = nullptr;    // cxSE_PerTransponder
    QCheckBox* m_addTransponders = nullptr;  // cxCB_AddTransponders
    QCheckBox* m_removeMissing = nullptr;    // cxCB_RemoveMissing
    QLabel* m_target = nullptr;              // cxL_Target
    QLabel* m_orbitWarning = nullptr;        // cxL_OrbitWarning
    QTreeWidget* m_diffTree = nullptr;       // cxGTV_ChDiff
    QLabel* m_summary = nullptr;             // cxL_Summary
    QListWidget* m_notes = nullptr;          // cxLB_Notes
    QPushButton* m_okButton = nullptr;       // cxButton_OK
    QPushButton* m_cancelButton = nullptr;   // cxButton_Cancel

    // Translated texts.
    QString m_caption, m_targetText, m_noSource, m_orbitText, m_orbitQuestion, m_orbitItem;
    QString m_lackingText, m_readingText, m_choosePlaceholder;
    QStringList m_kinds;
    enum FieldCaption {
        CaptionName,
        CaptionVideoPid,
        CaptionAudioPid,
        CaptionPcrPid,
        CaptionScrambled,
        CaptionRadio,
        CaptionVideoCodec,
        CaptionAudioCodec,
        FieldCaptionCount
    };
    std::array<QString, FieldCaptionCount> m_fieldCaptions;
    QString m_fileTitle, m_allFilter, m_enigmaFilter, m_vdrFilter, m_dvbv5Filter;
};
