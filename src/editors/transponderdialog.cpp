#include "editors/transponderdialog.h"

#include "database/codetables.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace DialogParts;

TransponderDialog::TransponderDialog(DatabaseDocument& document, QWidget* parent)
    : RecordDialog(document, parent, QStringLiteral("F_TP"), QStringLiteral("TP Details")) {
    buildControls();
}

void TransponderDialog::buildControls() {
    LabelRows rows(this);
    auto spin = [this](const QString& name, const QString& format) {
        auto* box = new IntSpinEdit(this);
        box->setObjectName(name);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dkLC->registerText(name + QStringLiteral(".Properties.DisplayFormat"), format,
                           [box](const QString& t) { box->setDisplayFormat(t); });
        return box;
    };

    cxSE_No = new IntSpinEdit(this);
    cxSE_No->setObjectName(QStringLiteral("cxSE_No"));
    cxSE_No->setRange(1, 1);
    rows.add(QStringLiteral("Label1"), QStringLiteral("No"), cxSE_No);

    cxTE_Network = new QLineEdit(this);
    cxTE_Network->setObjectName(QStringLiteral("cxTE_Network"));
    rows.add(QStringLiteral("Label2"), QStringLiteral("Network"), cxTE_Network);

    cxCB_Satellite = codeList(QStringLiteral("cxCB_Satellite"), this);
    rows.add(QStringLiteral("Label3"), QStringLiteral("Satellite"), cxCB_Satellite);

    cxSE_Frequency = spin(QStringLiteral("cxSE_Frequency"), QStringLiteral("0 MHz"));
    cxSE_Frequency->setRange(0, MaxFrequency);
    rows.add(QStringLiteral("Label4"), QStringLiteral("Frequency"), cxSE_Frequency);

    // The lower limit of the symbol rate box is 1000, or the loaded value
    // when that is below (a new transponder holds 0): a stored rate below
    // 1000 is shown and stored as it is. Once the user changes the value,
    // it is held within 1000 .. 45000 (on leaving the box and on OK).
    cxSE_SymbolRate = spin(QStringLiteral("cxSE_SymbolRate"), QStringLiteral("0 KB"));
    cxSE_SymbolRate->setRange(MinSymbolRate, MaxSymbolRate);
    rows.add(QStringLiteral("Label5"), QStringLiteral("Symbol Rate"), cxSE_SymbolRate);
    connect(cxSE_SymbolRate, &QAbstractSpinBox::editingFinished, this, [this] {
        const int v = symbolRateValue();
        if (v != cxSE_SymbolRate->value())
            cxSE_SymbolRate->setValue(v);
    });

    cxCB_Polarity = codeList(QStringLiteral("cxCB_Polarity"), this);
    dkLC->registerItems(QStringLiteral("cxCB_Polarity.Properties.Items"), EditorItems::polarity(),
                        [this](const QStringList& items) { setItems(cxCB_Polarity, items); });
    rows.add(QStringLiteral("Label6"), QStringLiteral("Polarity"), cxCB_Polarity);

    const OkFooter footer = layOutWithOk(rows.grid(), QStringLiteral("cxButton1"));
    Bevel1 = footer.bevel;
    cxButton1 = footer.button;
    connect(cxButton1, &QPushButton::clicked, this, &TransponderDialog::cxButton1Click);
}

void TransponderDialog::LoadRecord(int index) {
    EditTpIndex = index;
    cxSE_No->setRange(1, m_db.TpCount);
    cxSE_No->load(index + 1);

    fillNames(cxCB_Satellite, m_db.SatList, m_db.SatCount);
    const TTpRecord r = recordOrBlank(m_db.TpList, index);
    cxTE_Network->setText(UnpackName(r.Network));
    // A code past the list selects nothing (-1) and is stored back as it is.
    cxCB_Satellite->loadCode(r.SatIndex);

    cxSE_Frequency->load(r.Frequency);
    cxSE_SymbolRate->setMinimum(std::min<int>(MinSymbolRate, r.SymbolRate));
    cxSE_SymbolRate->load(r.SymbolRate);
    cxCB_Polarity->loadCode(r.Polarity);

    setRecordTitle("TPCaption", index);
}

int TransponderDialog::symbolRateValue() {
    const int loaded = cxSE_SymbolRate->loadedValue();
    const int v = cxSE_SymbolRate->fieldValue();
    if (v == loaded)
        return v;
    return std::clamp(v, int(MinSymbolRate), int(MaxSymbolRate));
}

void TransponderDialog::cxButton1Click() {
    const int cur = EditTpIndex;
    if (cur < 0 || cur >= m_db.TpCount) {
        accept();
        return;
    }
    TTpRecord r = m_db.TpList[size_t(cur)];
    PackName(cxTE_Network->text(), r.Network);
    r.SatIndex = cxCB_Satellite->storedCode();
    r.Frequency = uint16_t(cxSE_Frequency->fieldValue());
    r.SymbolRate = uint16_t(symbolRateValue());
    r.Polarity = cxCB_Polarity->storedCode();

    // Another number moves the transponder there.
    m_document.storeTransponder(cur, r, cxSE_No->fieldValue() - 1);
    accept();
}
