#pragma once

// The device settings dialog: the meter's settings block in two columns of
// lists and level bars, written back on OK.

#include "database/model.h"
#include "widgets/dialogparts.h"

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class DatabaseDocument;

class DeviceSettingsDialog : public RecordDialog {
    Q_OBJECT
public:
    DeviceSettingsDialog(DatabaseDocument& document, QWidget* parent = nullptr);

    // Every control from its field (run at each showing).
    void FormShow();
    // OK: stores every control, closes.
    void cxB_UpdateClick();

    // Left column.
    CodeList* cxCB_Language = nullptr;
    CodeList* cxCB_PowerDisplay = nullptr;
    CodeList* cxCB_RfLevelAdj = nullptr;
    CodeList* cxCB_AutoLoopCount = nullptr;
    CodeList* cxCB_LNBBoost = nullptr;
    CodeList* cxCB_AutoPowerOff = nullptr;
    CodeList* cxCB_OSDDelay = nullptr;
    CodeList* cxCB_Aspect = nullptr;
    CodeList* cxCB_SoundEffects = nullptr;
    // Right column (rows 6 and 7 empty).
    QScrollBar* sb_Volume = nullptr;
    QScrollBar* sb_Brightness = nullptr;
    QScrollBar* sb_Color = nullptr;
    QScrollBar* sb_contrast = nullptr;
    QScrollBar* sb_transparency = nullptr;
    CodeList* cxCB_dolby = nullptr;
    CodeList* cxCB_Backlit = nullptr;

    QFrame* Bevel1 = nullptr;
    QPushButton* cxB_Update = nullptr;

    static constexpr int LevelMaximum = 20;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // The eleven lists in field order.
    std::array<CodeList*, 11> lists() const;
    // The same eleven fields of s.
    static std::array<uint8_t*, 11> listFields(TDeviceSettings& s);
};
