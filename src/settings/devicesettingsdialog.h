#pragma once

// The device settings dialog: the meter's settings block in two columns of
// lists and level bars, written back on OK.

#include "database/model.h"
#include "widgets/codelist.h"
#include "widgets/recorddialog.h"

#include <array>

class QLabel;
class QPushButton;
class QScrollBar;
class DatabaseDocument;

class DeviceSettingsDialog : public RecordDialog {
    Q_OBJECT
public:
    DeviceSettingsDialog(DatabaseDocument& document, QWidget* parent = nullptr);

    static constexpr int LevelMaximum = 20;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // Every control from its field (run at each showing).
    void loadSettings();
    // OK: stores every control, closes.
    void okClicked();

    // Left column.
    CodeList* m_languageList = nullptr;      // cxCB_Language
    CodeList* m_powerDisplayList = nullptr;  // cxCB_PowerDisplay
    CodeList* m_rfLevelList = nullptr;       // cxCB_RfLevelAdj
    CodeList* m_autoLoopCountList = nullptr; // cxCB_AutoLoopCount
    CodeList* m_lnbBoostList = nullptr;      // cxCB_LNBBoost
    CodeList* m_autoPowerOffList = nullptr;  // cxCB_AutoPowerOff
    CodeList* m_osdDelayList = nullptr;      // cxCB_OSDDelay
    CodeList* m_aspectList = nullptr;        // cxCB_Aspect
    CodeList* m_soundEffectsList = nullptr;  // cxCB_SoundEffects
    // Right column (rows 6 and 7 empty).
    QScrollBar* m_volumeBar = nullptr;       // sb_Volume
    QScrollBar* m_brightnessBar = nullptr;   // sb_Brightness
    QScrollBar* m_colorBar = nullptr;        // sb_Color
    QScrollBar* m_contrastBar = nullptr;     // sb_contrast
    QScrollBar* m_transparencyBar = nullptr; // sb_transparency
    CodeList* m_dolbyList = nullptr;         // cxCB_dolby
    CodeList* m_backlitList = nullptr;       // cxCB_Backlit
    QPushButton* m_okButton = nullptr;       // cxB_Update
    // The eleven lists in field order.
    std::array<CodeList*, 11> lists() const;
    // The same eleven fields of s.
    static std::array<uint8_t*, 11> listFields(TDeviceSettings& s);
};
