#include "editors/transponderdialog.h"

#include "database/codetables.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "widgets/dialogparts.h"
#include "widgets/labelrows.h"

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
        languageController()->registerText(name + QStringLiteral(".Properties.DisplayFormat"),
                                           format,
                                           [box](const QString& t) { box->setDisplayFormat(t); });
        return box;
    };

    m_numberEdit = new IntSpinEdit(this);
    m_numberEdit->setObjectName(QStringLiteral("cxSE_No"));
    m_numberEdit->setRange(1, 1);
    rows.add(QStringLiteral("Label1"), QStringLiteral("No"), m_numberEdit);

    m_networkEdit = new QLineEdit(this);
    m_networkEdit->setObjectName(QStringLiteral("cxTE_Network"));
    rows.add(QStringLiteral("Label2"), QStringLiteral("Network"), m_networkEdit);

    m_satelliteList = codeList(QStringLiteral("cxCB_Satellite"), this);
    rows.add(QStringLiteral("Label3"), QStringLiteral("Satellite"), m_satelliteList);

    m_frequencyEdit = spin(QStringLiteral("cxSE_Frequency"), QStringLiteral("0 MHz"));
    m_frequencyEdit->setRange(0, MaxFrequency);
    rows.add(QStringLiteral("Label4"), QStringLiteral("Frequency"), m_frequencyEdit);

    // The lower limit of the symbol rate box is 1000, or the loaded value
    // when that is below (a new transponder holds 0): a stored rate below
    // 1000 is shown and stored as it is. Once the user changes the value,
    // it is held within 1000 .. 45000 (on leaving the box and on OK).
    m_symbolRateEdit = spin(QStringLiteral("cxSE_SymbolRate"), QStringLiteral("0 KB"));
    m_symbolRateEdit->setRange(MinSymbolRate, MaxSymbolRate);
    rows.add(QStringLiteral("Label5"), QStringLiteral("Symbol Rate"), m_symbolRateEdit);
    connect(m_symbolRateEdit, &QAbstractSpinBox::editingFinished, this, [this] {
        const int v = symbolRateValue();
        if (v != m_symbolRateEdit->value())
            m_symbolRateEdit->setValue(v);
    });

    m_polarityList = codeList(QStringLiteral("cxCB_Polarity"), this);
    languageController()->registerItems(
        QStringLiteral("cxCB_Polarity.Properties.Items"), EditorItems::polarity(),
        [this](const QStringList& items) { setItems(m_polarityList, items); });
    rows.add(QStringLiteral("Label6"), QStringLiteral("Polarity"), m_polarityList);

    m_okButton = layOutWithOk(rows.grid(), QStringLiteral("cxButton1")).button;
    connect(m_okButton, &QPushButton::clicked, this, &TransponderDialog::okClicked);
}

void TransponderDialog::LoadRecord(int index) {
    m_tpIndex = index;
    m_numberEdit->setRange(1, m_db.TpCount);
    m_numberEdit->load(index + 1);

    fillNames(m_satelliteList, m_db.SatList, m_db.SatCount);
    const TTpRecord r = recordOrBlank(m_db.TpList, index);
    m_networkEdit->setText(UnpackName(r.Network));
    // A code past the list selects nothing (-1) and is stored back as it is.
    m_satelliteList->loadCode(r.SatIndex);

    m_frequencyEdit->load(r.Frequency);
    m_symbolRateEdit->setMinimum(std::min<int>(MinSymbolRate, r.SymbolRate));
    m_symbolRateEdit->load(r.SymbolRate);
    m_polarityList->loadCode(r.Polarity);

    setRecordTitle("TPCaption", index);
}

int TransponderDialog::symbolRateValue() {
    const int loaded = m_symbolRateEdit->loadedValue();
    const int v = m_symbolRateEdit->fieldValue();
    if (v == loaded)
        return v;
    return std::clamp(v, int(MinSymbolRate), int(MaxSymbolRate));
}

void TransponderDialog::okClicked() {
    const int cur = m_tpIndex;
    if (cur < 0 || cur >= m_db.TpCount) {
        accept();
        return;
    }
    TTpRecord r = m_db.TpList[size_t(cur)];
    PackName(m_networkEdit->text(), r.Network);
    r.SatIndex = m_satelliteList->storedCode();
    r.Frequency = uint16_t(m_frequencyEdit->fieldValue());
    r.SymbolRate = uint16_t(symbolRateValue());
    r.Polarity = m_polarityList->storedCode();

    // Another number moves the transponder there.
    m_document.storeTransponder(cur, r, m_numberEdit->fieldValue() - 1);
    accept();
}
