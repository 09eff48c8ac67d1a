#pragma once

// The device settings dialog: the meter's settings block in two columns of
// lists and level bars, written back on OK.

#include "database/model.h"
#include "editors/dialogparts.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class Tf_main;

class TF_Settings : public RecordDialog {
    Q_OBJECT
public:
    TF_Settings(Database& db, Tf_main& main);

    // Every control from its field (run at each showing).
    void FormShow();
    // OK: marks the database modified, stores every control, closes.
    void cxB_UpdateClick();

    // Left column.
    QComboBox* cxCB_Language = nullptr;
    QComboBox* cxCB_PowerDisplay = nullptr;
    QComboBox* cxCB_RfLevelAdj = nullptr;
    QComboBox* cxCB_AutoLoopCount = nullptr;
    QComboBox* cxCB_LNBBoost = nullptr;
    QComboBox* cxCB_AutoPowerOff = nullptr;
    QComboBox* cxCB_OSDDelay = nullptr;
    QComboBox* cxCB_Aspect = nullptr;
    QComboBox* cxCB_SoundEffects = nullptr;
    // Right column (rows 6 and 7 empty).
    QScrollBar* sb_Volume = nullptr;
    QScrollBar* sb_Brightness = nullptr;
    QScrollBar* sb_Color = nullptr;
    QScrollBar* sb_contrast = nullptr;
    QScrollBar* sb_transparency = nullptr;
    QComboBox* cxCB_dolby = nullptr;
    QComboBox* cxCB_Backlit = nullptr;

    QFrame* Bevel1 = nullptr;
    QPushButton* cxB_Update = nullptr;

    static constexpr int LevelMaximum = 20;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // The eleven lists in field order, with the codes they were shown with.
    std::array<QComboBox*, 11> lists() const;
    std::array<uint8_t*, 11> listFields();

    // Code of each list at the last showing: what it stores while nothing
    // is selected (a code beyond the list's last item).
    std::array<uint8_t, 11> m_shownCodes{};
};
