#pragma once

// The LNB dialog: shows any LNB entry, edits only the user LNBs.

#include "database/model.h"
#include "editors/dialogparts.h"

#include <QSpinBox>

#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tf_main;

// An LNB frequency in MHz, 500 to 45000. A stored value outside that range
// is shown as it is and given back unchanged until the user changes it; an
// emptied editor gives back the stored value as well.
class FrequencyEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit FrequencyEdit(QWidget* parent = nullptr);

    void setStoredValue(uint16_t value);
    // What "OK" stores.
    uint16_t storedValue() const;
    // "0 MHz": the number in place of the 0.
    void setDisplayFormat(const QString& format);

protected:
    QString textFromValue(int value) const override;
    void stepBy(int steps) override;

private:
    uint16_t m_stored = 0;
    bool m_showingStored = false; // out of range and not changed by the user
};

class TF_LNB : public RecordDialog {
    Q_OBJECT
public:
    TF_LNB(Database& db, Tf_main& main);

    // Fills the dialog from LnbList[index] for the next showing.
    void LoadRecord(int index);
    // Shows the frequency rows the selected type uses.
    void cxCB_LNB_TypePropertiesChange();
    // OK: stores a user LNB, closes for any.
    void cxB_UpdateClick();

    int EditLnbIndex = -1;

    QLineEdit* cxTE_LNB_Descr = nullptr;
    QComboBox* cxCB_LNB_Type = nullptr;
    QComboBox* cxCB_Circular = nullptr;
    QComboBox* cxCB_LNB_Power = nullptr;
    FrequencyEdit* cxSE_SwitchF = nullptr;
    FrequencyEdit* cxSE_LO1F = nullptr;
    FrequencyEdit* cxSE_LO2F = nullptr;
    FrequencyEdit* cxSE_LO3F = nullptr;
    FrequencyEdit* cxSE_LO4F = nullptr;
    QPushButton* cxB_Update = nullptr;

private:
    void buildControls();

    // Labels of the five frequency rows, switch frequency first.
    std::array<QLabel*, 5> m_frequencyLabels{};
    // Codes as loaded: a code without an item is stored back as it was.
    uint8_t m_loadedType = 0;
    uint8_t m_loadedCircular = 0;
    uint8_t m_loadedPower = 0;
};
