#include "editors/lnbdialog.h"

#include "database/codetables.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "widgets/dialogparts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace DialogParts;

FrequencyEdit::FrequencyEdit(QWidget* parent) : IntSpinEdit(parent) {
    setRange(500, 45000);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

LnbDialog::LnbDialog(DatabaseDocument& document, QWidget* parent)
    : RecordDialog(document, parent, QStringLiteral("F_LNB"), QStringLiteral("LNB Details")) {
    buildControls();
}

void LnbDialog::buildControls() {
    LabelRows rows(this, QSize(ControlWidth, RowHeight));
    auto comboBox = [this](const QString& name, const QStringList& items) {
        CodeList* box = codeList(name, this);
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

    cxB_Update = layOutWithOk(rows.grid(), QStringLiteral("cxB_Update")).button;

    connect(cxCB_LNB_Type, &QComboBox::currentIndexChanged, this,
            [this](int) { cxCB_LNB_TypePropertiesChange(); });
    connect(cxB_Update, &QPushButton::clicked, this, &LnbDialog::cxB_UpdateClick);
    cxCB_LNB_TypePropertiesChange();
}

void LnbDialog::cxCB_LNB_TypePropertiesChange() {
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

void LnbDialog::LoadRecord(int index) {
    EditLnbIndex = index;
    if (index < 0 || index >= m_db.LnbCount)
        return;
    const TLnbRecord& r = m_db.LnbList[size_t(index)];

    cxTE_LNB_Descr->setText(UnpackName(r.Name));
    cxCB_LNB_Type->loadCode(r.LnbType);
    cxCB_LNB_TypePropertiesChange(); // also when the position did not change
    cxCB_Circular->loadCode(r.Circular);
    cxCB_LNB_Power->loadCode(r.Power);
    cxSE_SwitchF->load(r.SwitchFreq);
    cxSE_LO1F->load(r.Lo1Freq);
    cxSE_LO2F->load(r.Lo2Freq);
    cxSE_LO3F->load(r.Lo3Freq);
    cxSE_LO4F->load(r.Lo4Freq);

    const bool editable = r.Editable == 1;
    QWidget* const editors[] = {cxTE_LNB_Descr, cxCB_LNB_Type, cxCB_Circular,
                                cxCB_LNB_Power, cxSE_SwitchF,  cxSE_LO1F,
                                cxSE_LO2F,      cxSE_LO3F,     cxSE_LO4F};
    for (QWidget* w : editors)
        w->setEnabled(editable);
    cxB_Update->setEnabled(true);

    setRecordTitle("LNBCaption", index);
}

void LnbDialog::cxB_UpdateClick() {
    const int index = EditLnbIndex;
    if (index >= 0 && index < m_db.LnbCount && m_db.LnbList[size_t(index)].Editable == 1) {
        TLnbRecord r = m_db.LnbList[size_t(index)];
        PackName(cxTE_LNB_Descr->text(), r.Name);
        r.LnbType = cxCB_LNB_Type->storedCode();
        r.Circular = cxCB_Circular->storedCode();
        r.Power = cxCB_LNB_Power->storedCode();
        r.SwitchFreq = uint16_t(cxSE_SwitchF->fieldValue());
        r.Lo1Freq = uint16_t(cxSE_LO1F->fieldValue());
        r.Lo2Freq = uint16_t(cxSE_LO2F->fieldValue());
        r.Lo3Freq = uint16_t(cxSE_LO3F->fieldValue());
        r.Lo4Freq = uint16_t(cxSE_LO4F->fieldValue());
        m_document.storeLnb(index, r);
    }
    accept();
}
