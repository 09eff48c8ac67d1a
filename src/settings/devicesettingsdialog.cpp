#include "settings/devicesettingsdialog.h"

#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "widgets/dialogparts.h"
#include "widgets/labelrows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>

namespace {

// Wider than the record dialogs' labels: the longest caption, in whatever
// language, sets the width of its column.
constexpr int SettingsLabelWidth = 118;
constexpr int SettingsControlWidth = 176;

// Item lists, position 0 first; the position is the stored code.
QStringList languageItems() {
    return {QStringLiteral("English"),   QStringLiteral(u"Türkçe"),  QStringLiteral("DEUTSCH"),
            QStringLiteral(u"FRANÇAIS"), QStringLiteral(u"Español"), QStringLiteral(u"Português"),
            QStringLiteral("Russian"),   QStringLiteral("Arabic"),   QStringLiteral("Nederlands"),
            QStringLiteral("Italiano"),  QStringLiteral("Serbian"),  QStringLiteral("Italian"),
            QStringLiteral("L13"),       QStringLiteral("L14"),      QStringLiteral("L15")};
}

QStringList autoLoopCountItems() {
    QStringList items;
    for (int n = 4; n <= 32; ++n)
        items << QString::number(n);
    return items;
}

// A level bar that takes the focus with Tab or a click like the lists, and
// whose keys and wheel go the way its value grows: Right and Up raise it,
// Left and Down lower it, the wheel turned up raises it.
class LevelBar : public QScrollBar {
public:
    explicit LevelBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
        setFocusPolicy(Qt::StrongFocus);
        // A scroll bar's controls are inverted (Up and the wheel up go
        // towards the start); a level is not a scroll position.
        setInvertedControls(false);
    }

protected:
    // One step a notch, the wheel turned up or right raising the level (a
    // scroll bar would move three lines, the other way).
    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        m_wheelTurn += qAbs(delta.y()) >= qAbs(delta.x()) ? delta.y() : delta.x();
        const int steps = m_wheelTurn / QWheelEvent::DefaultDeltasPerStep;
        m_wheelTurn -= steps * QWheelEvent::DefaultDeltasPerStep;
        setValue(value() + steps * singleStep());
        event->accept();
    }

private:
    int m_wheelTurn = 0; // eighths of a degree not yet a whole notch
};

} // namespace

using namespace DialogParts;

DeviceSettingsDialog::DeviceSettingsDialog(DatabaseDocument& document, QWidget* parent)
    : RecordDialog(document, parent, QStringLiteral("F_Settings"),
                   QStringLiteral("Device Settings")) {
    buildControls();
}

void DeviceSettingsDialog::buildControls() {
    LabelRows rows(this, QSize(SettingsControlWidth, RowHeight));
    QGridLayout* grid = rows.grid();
    grid->setColumnMinimumWidth(2, 10); // between the two columns
    for (int row = 0; row < 9; ++row)
        grid->setRowMinimumHeight(row, RowHeight); // rows 6 and 7 on the right stay empty

    int label = 0;
    auto addRow = [&](int column, int row, const QString& caption, QWidget* control) {
        QLabel* panel =
            rows.addAt(row, column * 3, QStringLiteral("Label%1").arg(++label), caption, control);
        panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        panel->setIndent(6);
        panel->setMinimumWidth(SettingsLabelWidth);
    };
    auto list = [&](const QString& name, const QStringList& items, bool translated) {
        CodeList* box = codeList(name, this);
        if (translated) {
            languageController()->registerItems(name + QStringLiteral(".Properties.Items"), items,
                                                [box](const QStringList& t) { setItems(box, t); });
        } else {
            box->addItems(items);
        }
        return box;
    };
    auto bar = [&](const QString& name) {
        auto* b = new LevelBar(this);
        b->setObjectName(name);
        b->setRange(0, LevelMaximum);
        b->setSingleStep(1);
        b->setPageStep(2);
        return b;
    };
    // A level bar with its value beside it, so the user sees the number.
    auto withValue = [&](QScrollBar* b) {
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* value = new QLabel(box);
        value->setObjectName(b->objectName() + QStringLiteral("_Value"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFixedWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 4);
        value->setNum(b->value());
        connect(b, &QScrollBar::valueChanged, value, qOverload<int>(&QLabel::setNum));
        row->addWidget(b, 1);
        row->addWidget(value);
        return box;
    };

    m_languageList = list(QStringLiteral("cxCB_Language"), languageItems(), true);
    addRow(0, 0, QStringLiteral("Language"), m_languageList);
    m_powerDisplayList =
        list(QStringLiteral("cxCB_PowerDisplay"),
             {QStringLiteral("dBm"), QStringLiteral("dBuV"), QStringLiteral("dbmV")}, true);
    addRow(0, 1, QStringLiteral("Power Display"), m_powerDisplayList);
    m_rfLevelList =
        list(QStringLiteral("cxCB_RfLevelAdj"),
             {QStringLiteral("0 dB"), QStringLiteral("+5 dB"), QStringLiteral("-5 dB")}, true);
    addRow(0, 2, QStringLiteral("RF Level Adj."), m_rfLevelList);
    // Plain numbers: the same in every language.
    m_autoLoopCountList = list(QStringLiteral("cxCB_AutoLoopCount"), autoLoopCountItems(), false);
    addRow(0, 3, QStringLiteral("Auto Loop Count"), m_autoLoopCountList);
    m_lnbBoostList =
        list(QStringLiteral("cxCB_LNBBoost"), {QStringLiteral("OFF"), QStringLiteral("ON")}, true);
    addRow(0, 4, QStringLiteral("LNB +1 V"), m_lnbBoostList);
    m_autoPowerOffList =
        list(QStringLiteral("cxCB_AutoPowerOff"),
             {QStringLiteral("OFF"), QStringLiteral("5 Min"), QStringLiteral("10 Min"),
              QStringLiteral("20 Min"), QStringLiteral("30 Min"), QStringLiteral("60 Min")},
             true);
    addRow(0, 5, QStringLiteral("Auto Power Off"), m_autoPowerOffList);
    m_osdDelayList =
        list(QStringLiteral("cxCB_OSDDelay"),
             {QStringLiteral("1 Sec"), QStringLiteral("2 Sec"), QStringLiteral("3 Sec"),
              QStringLiteral("4 Sec"), QStringLiteral("5 Sec"), QStringLiteral("10 Sec")},
             true);
    addRow(0, 6, QStringLiteral("OSD Delay"), m_osdDelayList);
    m_aspectList = list(
        QStringLiteral("cxCB_Aspect"),
        {QStringLiteral("AUTO"), QStringLiteral("16:9 WIDESCREEN"), QStringLiteral("4:3 NORMAL")},
        true);
    addRow(0, 7, QStringLiteral("Aspect Ratio"), m_aspectList);
    m_soundEffectsList =
        list(QStringLiteral("cxCB_SoundEffects"),
             {QStringLiteral("OFF"), QStringLiteral("Search Only"),
              QStringLiteral("Search + Short Sounds"), QStringLiteral("Search + Long Sounds")},
             true);
    addRow(0, 8, QStringLiteral("Sound Effects"), m_soundEffectsList);

    m_volumeBar = bar(QStringLiteral("sb_Volume"));
    addRow(1, 0, QStringLiteral("Volume"), withValue(m_volumeBar));
    m_brightnessBar = bar(QStringLiteral("sb_Brightness"));
    addRow(1, 1, QStringLiteral("Brightness"), withValue(m_brightnessBar));
    m_colorBar = bar(QStringLiteral("sb_Color"));
    addRow(1, 2, QStringLiteral("Color"), withValue(m_colorBar));
    m_contrastBar = bar(QStringLiteral("sb_contrast"));
    addRow(1, 3, QStringLiteral("Contrast"), withValue(m_contrastBar));
    m_transparencyBar = bar(QStringLiteral("sb_transparency"));
    addRow(1, 4, QStringLiteral("OSD Transp."), withValue(m_transparencyBar));
    m_dolbyList =
        list(QStringLiteral("cxCB_dolby"), {QStringLiteral("OFF"), QStringLiteral("ON")}, true);
    addRow(1, 7, QStringLiteral("DOLBY (lite)"), m_dolbyList);
    m_backlitList = list(QStringLiteral("cxCB_Backlit"),
                         {QStringLiteral("OFF"), QStringLiteral("5 Sec"), QStringLiteral("10 Sec"),
                          QStringLiteral("15 Sec"), QStringLiteral("30 Sec")},
                         true);
    addRow(1, 8, QStringLiteral("Backlit (pro)"), m_backlitList);

    m_okButton = layOutWithOk(grid, QStringLiteral("cxB_Update"), true).button;
    connect(m_okButton, &QPushButton::clicked, this, &DeviceSettingsDialog::okClicked);
}

std::array<CodeList*, 11> DeviceSettingsDialog::lists() const {
    return {m_languageList,     m_powerDisplayList, m_rfLevelList,  m_autoLoopCountList,
            m_lnbBoostList,     m_autoPowerOffList, m_osdDelayList, m_aspectList,
            m_soundEffectsList, m_dolbyList,        m_backlitList};
}

std::array<uint8_t*, 11> DeviceSettingsDialog::listFields(TDeviceSettings& s) {
    return {&s.Language,     &s.PowerDisplay, &s.RfLevelAdj, &s.AutoLoopCount,
            &s.LnbBoost,     &s.AutoPowerOff, &s.OsdDelay,   &s.Aspect,
            &s.SoundEffects, &s.Dolby,        &s.Backlit};
}

void DeviceSettingsDialog::loadSettings() {
    TDeviceSettings s = m_db.DeviceSettings;
    const auto boxes = lists();
    const auto fields = listFields(s);
    auto showList = [&](int i) { boxes[size_t(i)]->loadCode(*fields[size_t(i)]); };
    for (int i = 0; i < 9; ++i)
        showList(i);
    // A level above the bar's end shows at the end.
    m_volumeBar->setValue(s.Volume);
    m_brightnessBar->setValue(s.Brightness);
    m_colorBar->setValue(s.Color);
    m_contrastBar->setValue(s.Contrast);
    m_transparencyBar->setValue(s.Transparency);
    showList(9);
    showList(10);
}

void DeviceSettingsDialog::okClicked() {
    TDeviceSettings s = m_db.DeviceSettings;
    const auto boxes = lists();
    const auto fields = listFields(s);
    auto storeList = [&](int i) { *fields[size_t(i)] = boxes[size_t(i)]->storedCode(); };
    for (int i = 0; i < 9; ++i)
        storeList(i);
    s.Volume = uint8_t(m_volumeBar->value());
    s.Brightness = uint8_t(m_brightnessBar->value());
    s.Color = uint8_t(m_colorBar->value());
    s.Contrast = uint8_t(m_contrastBar->value());
    s.Transparency = uint8_t(m_transparencyBar->value());
    storeList(9);
    storeList(10);
    m_document.storeDeviceSettings(s);
    accept();
}

void DeviceSettingsDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        loadSettings(); // at every showing
    QDialog::showEvent(event);
}
