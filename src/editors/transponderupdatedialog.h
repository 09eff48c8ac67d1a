#pragma once

// Transponders from a public list: the list comes from a file or from the
// installed scan tables; for a satellite the dialog shows what the list
// would change, row by row with a check box, and OK applies the checked
// rows in one step. In the other mode it makes a new satellite of the list.

#include "tplists/scantables.h"
#include "tplists/tpdiff.h"
#include "tplists/tplist.h"
#include "widgets/prompts.h"
#include "widgets/recorddialog.h"

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TransponderUpdateDialog : public RecordDialog {
    Q_OBJECT
public:
    TransponderUpdateDialog(DatabaseDocument& document, Prompts& prompts,
                            QWidget* parent = nullptr);

    // The difference for the satellite; the scan table at its orbit chosen.
    void LoadSatellite(int satIndex);
    // A new satellite of the list, LNB, DiSEqC and power from templateSatIndex.
    void LoadNewSatellite(int templateSatIndex);

    // Reads the list of the file as File... does; an error is shown and the
    // previous list stays. A read that takes longer than a moment shows its
    // progress with Cancel; a cancelled read keeps the previous list too.
    bool OpenList(const QString& path);

    // How a list file is read, on a worker thread (tests replace it).
    using ListReader =
        std::function<Result(const QString&, TpLists::TpListFile&, TpLists::ReadProgress*)>;
    void setListReader(ListReader reader) { m_reader = std::move(reader); }

    bool isNewSatelliteMode() const { return m_newSatellite; }
    // Instead of the installed scan tables (tests); used from the next load.
    void setScanTables(std::vector<TpLists::ScanTable> tables) { m_scanTables = std::move(tables); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // Check marks of the rows whose kind is in kinds (all for an empty
    // list) set to checked; the selected rows toggled.
    void checkRows(const std::vector<TpLists::TpChange>& kinds, bool checked);
    void toggleSelectedRows();
    void showTarget();
    // The satellite to update, or the template of a new one.
    void load(bool newSatellite, int satIndex);
    void registerTexts();
    void fillTables(uint16_t orbit, bool hasOrbit);
    void filterTables(const QString& text);
    void fileClicked();
    void tableChosen(QListWidgetItem* item);
    void fillListSatellites();
    void showDifference();
    void showRemovalWarning();
    void showOrbitWarning();
    void showNotes();
    // Reads off the window's thread; false when it failed or was cancelled
    // (cancelled is then set).
    Result readOffThread(const QString& path, TpLists::TpListFile& file, bool& cancelled);
    // The list satellite is more than a degree from the one updated.
    bool orbitDiffers() const;
    // Asks before what cannot be meant lightly; false to go back.
    bool confirmed();
    // The kinds and the summary in the current language.
    void relabel();
    void okClicked();
    const TpLists::TpSatellite* chosenSatellite() const;

    Prompts& m_prompts;
    bool m_newSatellite = false;
    int m_satIndex = -1;
    int m_templateSatIndex = -1;
    QString m_lastFileName;
    QString m_sourceName;
    TpLists::TpListFile m_list;
    TpLists::TpDiff m_diff;
    bool m_filling = false;
    bool m_reading = false;
    ListReader m_reader;
    // Found where the main window looks for them.
    std::vector<TpLists::ScanTable> m_scanTables;

    QLabel* m_sourceLabel = nullptr;             // cxL_Source
    QPushButton* m_fileButton = nullptr;         // cxButton_File
    QLineEdit* m_tableSearch = nullptr;          // cxTE_TableSearch
    QListWidget* m_tableList = nullptr;          // cxLB_Tables
    QComboBox* m_listSatellite = nullptr;        // cxCB_ListSatellite
    QLabel* m_listSatelliteLabel = nullptr;      // LabelListSatellite
    QSpinBox* m_tolerance = nullptr;             // cxSE_Tolerance
    QLabel* m_toleranceLabel = nullptr;          // LabelTolerance
    QTableWidget* m_diffTable = nullptr;         // cxGTV_TpDiff
    QLabel* m_summary = nullptr;                 // cxL_Summary
    QLabel* m_removalWarning = nullptr;          // cxL_RemovalWarning
    QLabel* m_orbitWarning = nullptr;            // cxL_OrbitWarning
    QLabel* m_target = nullptr;                  // cxL_Target
    QPushButton* m_checkAllButton = nullptr;     // cxButton_CheckAll
    QPushButton* m_checkNoneButton = nullptr;    // cxButton_CheckNone
    QPushButton* m_checkNewButton = nullptr;     // cxButton_CheckNew
    QPushButton* m_checkChangedButton = nullptr; // cxButton_CheckChanged
    QListWidget* m_notes = nullptr;              // cxLB_Notes
    QPushButton* m_okButton = nullptr;           // cxButton_OK
    QPushButton* m_cancelButton = nullptr;       // cxButton_Cancel

    // Translated texts.
    QString m_updateCaption, m_newCaption, m_noSource, m_removalText, m_newSatSummary;
    QString m_orbitText, m_orbitQuestion, m_removeAllQuestion, m_noTransponders, m_skippedText;
    QString m_readingText, m_targetText, m_freePortText, m_takenPortText;
    QStringList m_kinds;
    QString m_allFilter, m_scanFilter, m_enigmaFilter, m_iniFilter, m_fileTitle;
};
