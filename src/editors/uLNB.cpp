#include "editors/uLNB.h"

#include "database/codetables.h"
#include "database/names.h"
#include "editors/dialogparts.h"
#include "localisation/widgets/languagecontroller.h"
#include "mainwindow/uMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace DialogParts;

namespace {

constexpr int kMinFrequency = 500;
constexpr int kMaxFrequency = 45000;

// The selected position, or the loaded code when nothing is selected.
uint8_t codeOf(const QComboBox* box, uint8_t loaded) {
    return box->currentIndex() >= 0 ? uint8_t(box->currentIndex()) : loaded;
}

} // namespace

FrequencyEdit::FrequencyEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(kMinFrequency, kMaxFrequency);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Typing, stepping or any other new value ends the showing of the stored one.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_showingStored = false; });
    connect(this, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != qBound(minimum(), int(m_stored), maximum()))
            m_showingStored = false;
    });
}

void FrequencyEdit::setStoredValue(uint16_t value) {
    m_stored = value;
    m_showingStored = value < minimum() || value > maximum();
    setValue(value); // bounded; textFromValue shows an outside value as stored
}

uint16_t FrequencyEdit::storedValue() const {
    if (m_showingStored || cleanText().trimmed().isEmpty())
        return m_stored;
    return uint16_t(value());
}

void FrequencyEdit::setDisplayFormat(const QString& format) {
    const int zero = format.indexOf(QLatin1Char('0'));
    if (zero < 0) {
        setPrefix(QString());
        setSuffix(format.isEmpty() ? QString() : QLatin1Char(' ') + format);
        return;
    }
    setPrefix(format.left(zero));
    setSuffix(format.mid(zero + 1));
}

QString FrequencyEdit::textFromValue(int value) const {
    if (m_showingStored && value == qBound(minimum(), int(m_stored), maximum()))
        return QString::number(m_stored);
    return QSpinBox::textFromValue(value);
}

void FrequencyEdit::stepBy(int steps) {
    m_showingStored = false;
    QSpinBox::stepBy(steps);
}

TF_LNB::TF_LNB(Database& db, Tf_main& main)
    : RecordDialog(db, main, QStringLiteral("F_LNB"), QStringLiteral("LNB Details")) {
    buildControls();
}

void TF_LNB::buildControls() {
    LabelRows rows(this, QSize(ControlWidth, RowHeight));
    auto comboBox = [this](const QString& name, const QStringList& items) {
        QComboBox* box = fixedList(name, this);
        // Translatable items; a new language keeps the selection.
        dkLC->registerItems(name + QStringLiteral(".Properties.Items"), items,
                            [box](const QStringList& texts) { setItems(box, texts); });
        return box;
    };
    auto frequencyEdit = [this](const QString& name) {
        auto* edit = new FrequencyEdit(this);
        edit->setObjectName(name);
        dkLC->registerText(name + QStringLiteral(".Properties.DisplayFormat"),
                           QStringLiteral("0 MHz"),
                           [edit](const QString& t) { edit->setDisplayFormat(t); });
        return edit;
    };

    cxTE_LNB_Descr = new QLineEdit(this);
    cxTE_LNB_Descr->setObjectName(QStringLiteral("cxTE_LNB_Descr"));
    cxCB_LNB_Type = comboBox(QStringLiteral("cxCB_LNB_Type"), EditorItems::lnbType());
    cxCB_Circular = comboBox(QStringLiteral("cxCB_Circular"), EditorItems::circular());
    cxCB_LNB_Power = comboBox(QStringLiteral("cxCB_LNB_Power"), EditorItems::lnbPower());
    cxSE_SwitchF = frequencyEdit(QStringLiteral("cxSE_SwitchF"));
    cxSE_LO1F = frequencyEdit(QStringLiteral("cxSE_LO1F"));
    cxSE_LO2F = frequencyEdit(QStringLiteral("cxSE_LO2F"));
    cxSE_LO3F = frequencyEdit(QStringLiteral("cxSE_LO3F"));
    cxSE_LO4F = frequencyEdit(QStringLiteral("cxSE_LO4F"));

    rows.add(QStringLiteral("Label1"), QStringLiteral("LNB Name"), cxTE_LNB_Descr);
    rows.add(QStringLiteral("Label2"), QStringLiteral("LNB Type"), cxCB_LNB_Type);
    rows.add(QStringLiteral("Label3"), QStringLiteral("Circular"), cxCB_Circular);
    rows.add(QStringLiteral("Label4"), QStringLiteral("LNB Power"), cxCB_LNB_Power);
    m_frequencyLabels = {
        rows.add(QStringLiteral("Label5"), QStringLiteral("Switch Freq"), cxSE_SwitchF),
        rows.add(QStringLiteral("Label6"), QStringLiteral("LO1 Freq"), cxSE_LO1F),
        rows.add(QStringLiteral("Label7"), QStringLiteral("LO2 Freq"), cxSE_LO2F),
        rows.add(QStringLiteral("Label8"), QStringLiteral("LO3 Freq"), cxSE_LO3F),
        rows.add(QStringLiteral("Label9"), QStringLiteral("LO4 Freq"), cxSE_LO4F),
    };
    QWidget* const edits[] = {cxSE_SwitchF, cxSE_LO1F, cxSE_LO2F, cxSE_LO3F, cxSE_LO4F};
    for (int i = 0; i < 5; ++i) {
        keepPlaceWhenHidden(m_frequencyLabels[size_t(i)]);
        keepPlaceWhenHidden(edits[i]);
    }

    const OkFooter footer = layOutWithOk(rows.grid(), QStringLiteral("cxB_Update"));
    cxB_Update = footer.button;
    // Every control has a fixed size, so the dialog's size is known now;
    // hidden rows keep their room.
    fixSize();

    connect(cxCB_LNB_Type, &QComboBox::currentIndexChanged, this,
            [this](int) { cxCB_LNB_TypePropertiesChange(); });
    connect(cxB_Update, &QPushButton::clicked, this, &TF_LNB::cxB_UpdateClick);
    cxCB_LNB_TypePropertiesChange();
}

void TF_LNB::cxCB_LNB_TypePropertiesChange() {
    // Switch, LO1, LO2, LO3, LO4 for UNIVERSAL, MDU, and SINGLE or none.
    static const bool shown[3][5] = {{true, true, true, false, false},
                                     {true, true, true, true, true},
                                     {false, true, false, false, false}};
    const int type = cxCB_LNB_Type->currentIndex();
    const bool* rows = shown[type == 0 || type == 1 ? type : 2];
    FrequencyEdit* const edits[] = {cxSE_SwitchF, cxSE_LO1F, cxSE_LO2F, cxSE_LO3F, cxSE_LO4F};
    for (int i = 0; i < 5; ++i) {
        m_frequencyLabels[size_t(i)]->setVisible(rows[i]);
        edits[i]->setVisible(rows[i]);
    }
}

void TF_LNB::LoadRecord(int index) {
    EditLnbIndex = index;
    if (index < 0 || index >= m_db.LnbCount)
        return;
    const TLnbRecord& r = m_db.LnbList[size_t(index)];
    m_loadedType = r.LnbType;
    m_loadedCircular = r.Circular;
    m_loadedPower = r.Power;

    cxTE_LNB_Descr->setText(UnpackName(r.Name));
    cxCB_LNB_Type->setCurrentIndex(positionOf(r.LnbType, cxCB_LNB_Type));
    cxCB_LNB_TypePropertiesChange(); // also when the position did not change
    cxCB_Circular->setCurrentIndex(positionOf(r.Circular, cxCB_Circular));
    cxCB_LNB_Power->setCurrentIndex(positionOf(r.Power, cxCB_LNB_Power));
    cxSE_SwitchF->setStoredValue(r.SwitchFreq);
    cxSE_LO1F->setStoredValue(r.Lo1Freq);
    cxSE_LO2F->setStoredValue(r.Lo2Freq);
    cxSE_LO3F->setStoredValue(r.Lo3Freq);
    cxSE_LO4F->setStoredValue(r.Lo4Freq);

    const bool editable = r.Editable == 1;
    QWidget* const editors[] = {cxTE_LNB_Descr, cxCB_LNB_Type, cxCB_Circular,
                                cxCB_LNB_Power, cxSE_SwitchF,  cxSE_LO1F,
                                cxSE_LO2F,      cxSE_LO3F,     cxSE_LO4F};
    for (QWidget* w : editors)
        w->setEnabled(editable);
    cxB_Update->setEnabled(true);

    setRecordTitle("LNBCaption", index);
}

void TF_LNB::cxB_UpdateClick() {
    const int index = EditLnbIndex;
    if (index >= 0 && index < m_db.LnbCount && m_db.LnbList[size_t(index)].Editable == 1) {
        m_main.markModified();
        TLnbRecord& r = m_db.LnbList[size_t(index)];
        PackName(cxTE_LNB_Descr->text(), r.Name);
        r.LnbType = codeOf(cxCB_LNB_Type, m_loadedType);
        r.Circular = codeOf(cxCB_Circular, m_loadedCircular);
        r.Power = codeOf(cxCB_LNB_Power, m_loadedPower);
        r.SwitchFreq = cxSE_SwitchF->storedValue();
        r.Lo1Freq = cxSE_LO1F->storedValue();
        r.Lo2Freq = cxSE_LO2F->storedValue();
        r.Lo3Freq = cxSE_LO3F->storedValue();
        r.Lo4Freq = cxSE_LO4F->storedValue();
        refreshRow(m_main.cxGTV_LNB, index, &Tf_main::FillLnbRow);
    }
    accept();
}
