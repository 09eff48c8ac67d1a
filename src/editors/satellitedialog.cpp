#include "editors/satellitedialog.h"

#include "database/codetables.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "widgets/dialogparts.h"
#include "widgets/labelrows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

using namespace DialogParts;

uint16_t EncodeOrbit(double degrees, int direction) {
    // The spin box holds one decimal, as a binary double (19.2 * 10 is
    // 191.99999...). Whole hundredths first take that noise away; the
    // tenths are then rounded with an exact half going to the even one.
    const long long hundredths = std::llround(std::fabs(degrees) * 100.0);
    long long tenths = hundredths / 10;
    const long long rest = hundredths % 10;
    if (rest > 5 || (rest == 5 && tenths % 2 != 0))
        ++tenths;
    if (degrees < 0)
        tenths = -tenths;
    // An odd position is "E"; -1 (nothing chosen) counts as odd too.
    const long long word = tenths + ((direction & 1) != 0 ? 0x8000 : 0);
    return uint16_t(word & 0xFFFF);
}

SatelliteDialog::SatelliteDialog(DatabaseDocument& document, QWidget* parent)
    : RecordDialog(document, parent, QStringLiteral("F_SAT"), QStringLiteral("Satellite Details")) {
    buildControls();
}

void SatelliteDialog::buildControls() {
    LabelRows rows(this);

    m_numberEdit = new IntSpinEdit(this);
    m_numberEdit->setObjectName(QStringLiteral("cxSE_No"));
    m_numberEdit->setRange(1, 1);
    rows.add(QStringLiteral("Label1"), QStringLiteral("No"), m_numberEdit);

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("cxTE_SAT_Descr"));
    rows.add(QStringLiteral("Label2"), QStringLiteral("Satellite "), m_nameEdit);

    m_lnbList = codeList(QStringLiteral("cxCB_LNB"), this);
    rows.add(QStringLiteral("Label3"), QStringLiteral("LNB"), m_lnbList);

    m_lnbPowerList = codeList(QStringLiteral("cxCB_LNB_Power"), this);
    languageController()->registerItems(
        QStringLiteral("cxCB_LNB_Power.Properties.Items"), EditorItems::lnbPower(),
        [this](const QStringList& items) { setItems(m_lnbPowerList, items); });
    rows.add(QStringLiteral("Label4"), QStringLiteral("LNB Power"), m_lnbPowerList);

    m_orbitEdit = new RealSpinEdit(this);
    m_orbitEdit->setObjectName(QStringLiteral("cxSE_Orbit"));
    m_orbitEdit->setDecimals(1);
    m_orbitEdit->setRange(0.0, 180.0);
    m_orbitEdit->setSingleStep(0.1);
    m_orbitEdit->setFixedHeight(RowHeight);
    languageController()->registerText(
        QStringLiteral("cxSE_Orbit.Properties.DisplayFormat"), QStringLiteral("0.0 °"),
        [this](const QString& t) { m_orbitEdit->setDisplayFormat(t); });
    m_directionList = fixedList(QStringLiteral("cxCB_OrbitDir"), this);
    m_directionList->setFixedWidth(56);
    languageController()->registerItems(
        QStringLiteral("cxCB_OrbitDir.Properties.Items"), EditorItems::orbitDir(),
        [this](const QStringList& items) { setItems(m_directionList, items); });
    auto* orbit = new QWidget(this);
    orbit->setObjectName(QStringLiteral("orbitRow"));
    auto* orbitLayout = new QHBoxLayout(orbit);
    orbitLayout->setContentsMargins(0, 0, 0, 0);
    orbitLayout->setSpacing(6);
    orbitLayout->addWidget(m_orbitEdit, 1);
    orbitLayout->addWidget(m_directionList);
    rows.add(QStringLiteral("Label5"), QStringLiteral("Orbit"), orbit);

    m_diseqcTypeList = codeList(QStringLiteral("cxCB_DiseqcType"), this);
    languageController()->registerItems(
        QStringLiteral("cxCB_DiseqcType.Properties.Items"), EditorItems::diseqcType(),
        [this](const QStringList& items) { setItems(m_diseqcTypeList, items); });
    rows.add(QStringLiteral("Label6"), QStringLiteral("DiseqC Type"), m_diseqcTypeList);
    connect(m_diseqcTypeList, &QComboBox::currentIndexChanged, this,
            [this](int) { diseqcTypeChanged(); });

    m_diseqcPortList = codeList(QStringLiteral("cxCB_DiseqcPort"), this);
    m_diseqcPortLabel =
        rows.add(QStringLiteral("Label7"), QStringLiteral("DiseqC Port"), m_diseqcPortList);
    // Hidden for "NONE", the row keeps its place.
    keepPlaceWhenHidden(m_diseqcPortLabel);
    keepPlaceWhenHidden(m_diseqcPortList);

    m_okButton = layOutWithOk(rows.grid(), QStringLiteral("cxButton1")).button;
    connect(m_okButton, &QPushButton::clicked, this, &SatelliteDialog::okClicked);

    m_diseqcTypeList->setCurrentIndex(0);
    diseqcTypeChanged();
}

void SatelliteDialog::LoadRecord(int index) {
    m_satIndex = index;
    m_numberEdit->setRange(1, m_db.SatCount);
    m_numberEdit->load(index + 1);

    fillNames(m_lnbList, m_db.LnbList, m_db.LnbCount);
    const TSatRecord r = recordOrBlank(m_db.SatList, index);
    m_nameEdit->setText(UnpackName(r.Name));

    // A code past a list selects nothing (-1) and is stored back as it is.
    m_lnbList->loadCode(r.LnbIndex);
    {
        // The port list must fit the stored type even when the type is the
        // one already selected, so the rebuild runs once, here, either way.
        const QSignalBlocker block(m_diseqcTypeList);
        m_diseqcTypeList->loadCode(r.DiseqcType);
    }
    diseqcTypeChanged();
    m_diseqcPortList->loadCode(r.DiseqcPort);
    m_lnbPowerList->loadCode(r.LnbPower);

    m_orbitEdit->load((r.Orbit & 0x7FFF) / 10.0);
    m_directionList->setCurrentIndex(r.Orbit >> 15);

    setRecordTitle("SATCaption", index);
}

void SatelliteDialog::diseqcTypeChanged() {
    const int type = m_diseqcTypeList->currentIndex();
    int position = m_diseqcPortList->currentIndex();
    const QStringList ports = EditorItems::diseqcPort(type);
    m_diseqcPortList->clear();
    m_diseqcPortList->addItems(ports);
    if (position < 0 || position >= ports.size())
        position = 0;
    m_diseqcPortList->setCurrentIndex(position);
    const bool shown = type > 0;
    m_diseqcPortList->setVisible(shown);
    m_diseqcPortLabel->setVisible(shown);
}

void SatelliteDialog::okClicked() {
    const int cur = m_satIndex;
    if (cur < 0 || cur >= m_db.SatCount) {
        accept();
        return;
    }
    TSatRecord r = m_db.SatList[size_t(cur)];
    PackName(m_nameEdit->text(), r.Name);
    r.LnbIndex = m_lnbList->storedCode();
    r.DiseqcType = m_diseqcTypeList->storedCode();
    r.DiseqcPort = r.DiseqcType == 0 ? 0 : m_diseqcPortList->storedCode();
    r.LnbPower = m_lnbPowerList->storedCode();
    // A position beyond the spin box's limits is kept until it is edited.
    r.Orbit = EncodeOrbit(m_orbitEdit->fieldValue(), m_directionList->currentIndex());

    // Another number moves the satellite there.
    m_document.storeSatellite(cur, r, m_numberEdit->fieldValue() - 1);
    accept();
}
