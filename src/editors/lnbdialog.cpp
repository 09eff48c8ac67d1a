#include "editors/lnbdialog.h"

#include "database/codetables.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "widgets/dialogparts.h"
#include "widgets/labelrows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace DialogParts;

LnbDialog::LnbDialog(DatabaseDocument& document, QWidget* parent)
    : RecordDialog(document, parent, QStringLiteral("F_LNB"), QStringLiteral("LNB Details")) {
    buildControls();
}

void LnbDialog::buildControls() {
    LabelRows rows(this, QSize(ControlWidth, RowHeight));
    auto comboBox = [this](const QString& name, const QStringList& items) {
        CodeList* box = codeList(name, this);
        // Translatable items; a new language keeps the selection.
        languageController()->registerItems(
            name + QStringLiteral(".Properties.Items"), items,
            [box](const QStringList& texts) { setItems(box, texts); });
        return box;
    };
    auto frequencyEdit = [this](const QString& name) {
        auto* edit = new FrequencyEdit(this);
        edit->setObjectName(name);
        languageController()->registerText(name + QStringLiteral(".Properties.DisplayFormat"),
                                           QStringLiteral("0 MHz"),
                                           [edit](const QString& t) { edit->setDisplayFormat(t); });
        return edit;
    };

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("cxTE_LNB_Descr"));
    m_typeList = comboBox(QStringLiteral("cxCB_LNB_Type"), EditorItems::lnbType());
    m_circularList = comboBox(QStringLiteral("cxCB_Circular"), EditorItems::circular());
    m_powerList = comboBox(QStringLiteral("cxCB_LNB_Power"), EditorItems::lnbPower());
    m_switchFrequencyEdit = frequencyEdit(QStringLiteral("cxSE_SwitchF"));
    m_lo1FrequencyEdit = frequencyEdit(QStringLiteral("cxSE_LO1F"));
    m_lo2FrequencyEdit = frequencyEdit(QStringLiteral("cxSE_LO2F"));
    m_lo3FrequencyEdit = frequencyEdit(QStringLiteral("cxSE_LO3F"));
    m_lo4FrequencyEdit = frequencyEdit(QStringLiteral("cxSE_LO4F"));

    rows.add(QStringLiteral("Label1"), QStringLiteral("LNB Name"), m_nameEdit);
    rows.add(QStringLiteral("Label2"), QStringLiteral("LNB Type"), m_typeList);
    rows.add(QStringLiteral("Label3"), QStringLiteral("Circular"), m_circularList);
    rows.add(QStringLiteral("Label4"), QStringLiteral("LNB Power"), m_powerList);
    m_frequencyLabels = {
        rows.add(QStringLiteral("Label5"), QStringLiteral("Switch Freq"), m_switchFrequencyEdit),
        rows.add(QStringLiteral("Label6"), QStringLiteral("LO1 Freq"), m_lo1FrequencyEdit),
        rows.add(QStringLiteral("Label7"), QStringLiteral("LO2 Freq"), m_lo2FrequencyEdit),
        rows.add(QStringLiteral("Label8"), QStringLiteral("LO3 Freq"), m_lo3FrequencyEdit),
        rows.add(QStringLiteral("Label9"), QStringLiteral("LO4 Freq"), m_lo4FrequencyEdit),
    };
    QWidget* const edits[] = {m_switchFrequencyEdit, m_lo1FrequencyEdit, m_lo2FrequencyEdit,
                              m_lo3FrequencyEdit, m_lo4FrequencyEdit};
    for (int i = 0; i < 5; ++i) {
        keepPlaceWhenHidden(m_frequencyLabels[size_t(i)]);
        keepPlaceWhenHidden(edits[i]);
    }

    m_okButton = layOutWithOk(rows.grid(), QStringLiteral("cxB_Update")).button;

    connect(m_typeList, &QComboBox::currentIndexChanged, this, [this](int) { typeChanged(); });
    connect(m_okButton, &QPushButton::clicked, this, &LnbDialog::okClicked);
    typeChanged();
}

void LnbDialog::typeChanged() {
    // Switch, LO1, LO2, LO3, LO4 for UNIVERSAL, MDU, and SINGLE or none.
    static const bool shown[3][5] = {{true, true, true, false, false},
                                     {true, true, true, true, true},
                                     {false, true, false, false, false}};
    const int type = m_typeList->currentIndex();
    const bool* rows = shown[type == 0 || type == 1 ? type : 2];
    FrequencyEdit* const edits[] = {m_switchFrequencyEdit, m_lo1FrequencyEdit, m_lo2FrequencyEdit,
                                    m_lo3FrequencyEdit, m_lo4FrequencyEdit};
    for (int i = 0; i < 5; ++i) {
        m_frequencyLabels[size_t(i)]->setVisible(rows[i]);
        edits[i]->setVisible(rows[i]);
    }
}

void LnbDialog::LoadRecord(int index) {
    m_lnbIndex = index;
    if (index < 0 || index >= m_db.LnbCount)
        return;
    const TLnbRecord& r = m_db.LnbList[size_t(index)];

    m_nameEdit->setText(UnpackName(r.Name));
    m_typeList->loadCode(r.LnbType);
    typeChanged(); // also when the position did not change
    m_circularList->loadCode(r.Circular);
    m_powerList->loadCode(r.Power);
    m_switchFrequencyEdit->load(r.SwitchFreq);
    m_lo1FrequencyEdit->load(r.Lo1Freq);
    m_lo2FrequencyEdit->load(r.Lo2Freq);
    m_lo3FrequencyEdit->load(r.Lo3Freq);
    m_lo4FrequencyEdit->load(r.Lo4Freq);

    const bool editable = r.Editable == 1;
    QWidget* const editors[] = {m_nameEdit,
                                m_typeList,
                                m_circularList,
                                m_powerList,
                                m_switchFrequencyEdit,
                                m_lo1FrequencyEdit,
                                m_lo2FrequencyEdit,
                                m_lo3FrequencyEdit,
                                m_lo4FrequencyEdit};
    // A fixed entry is there to be read: its values stay sharp.
    for (QWidget* w : editors)
        setReadOnlyLook(w, !editable);
    m_okButton->setEnabled(true);

    setRecordTitle("LNBCaption", index);
}

void LnbDialog::okClicked() {
    const int index = m_lnbIndex;
    if (index >= 0 && index < m_db.LnbCount && m_db.LnbList[size_t(index)].Editable == 1) {
        TLnbRecord r = m_db.LnbList[size_t(index)];
        PackName(m_nameEdit->text(), r.Name);
        r.LnbType = m_typeList->storedCode();
        r.Circular = m_circularList->storedCode();
        r.Power = m_powerList->storedCode();
        r.SwitchFreq = uint16_t(m_switchFrequencyEdit->fieldValue());
        r.Lo1Freq = uint16_t(m_lo1FrequencyEdit->fieldValue());
        r.Lo2Freq = uint16_t(m_lo2FrequencyEdit->fieldValue());
        r.Lo3Freq = uint16_t(m_lo3FrequencyEdit->fieldValue());
        r.Lo4Freq = uint16_t(m_lo4FrequencyEdit->fieldValue());
        m_document.storeLnb(index, r);
    }
    accept();
}
