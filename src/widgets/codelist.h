#pragma once

#include <QComboBox>

#include <cstdint>

// A list whose item positions are the codes of a field. A loaded code
// without an item shows nothing chosen. What OK stores: the loaded code,
// item or not, while the user left the list as it was loaded; else the
// chosen position, or 255 for nothing chosen.
class CodeList : public QComboBox {
public:
    explicit CodeList(QWidget* parent = nullptr) : QComboBox(parent) {}

    void loadCode(int code);
    uint8_t storedCode() const;

    // Read-only: shown as readable as an editable list, but neither keys,
    // the wheel nor a click change the choice.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_loadedCode = 0;
    int m_loadedPosition = -1;
    bool m_readOnly = false;
};
