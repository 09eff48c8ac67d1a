#include "editors/satellitedialog.h"

#include "database/codetables.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"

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

    cxSE_No = new IntSpinEdit(this);
    cxSE_No->setObjectName(QStringLiteral("cxSE_No"));
    cxSE_No->setRange(1, 1);
    rows.add(QStringLiteral("Label1"), QStringLiteral("No"), cxSE_No);

    cxTE_SAT_Descr = new QLineEdit(this);
    cxTE_SAT_Descr->setObjectName(QStringLiteral("cxTE_SAT_Descr"));
    rows.add(QStringLiteral("Label2"), QStringLiteral("Satellite "), cxTE_SAT_Descr);

    cxCB_LNB = codeList(QStringLiteral("cxCB_LNB"), this);
    rows.add(QStringLiteral("Label3"), QStringLiteral("LNB"), cxCB_LNB);

    cxCB_LNB_Power = codeList(QStringLiteral("cxCB_LNB_Power"), this);
    dkLC->registerItems(QStringLiteral("cxCB_LNB_Power.Properties.Items"), EditorItems::lnbPower(),
                        [this](const QStringList& items) { setItems(cxCB_LNB_Power, items); });
    rows.add(QStringLiteral("Label4"), QStringLiteral("LNB Power"), cxCB_LNB_Power);

    cxSE_Orbit = new RealSpinEdit(this);
    cxSE_Orbit->setObjectName(QStringLiteral("cxSE_Orbit"));
    cxSE_Orbit->setDecimals(1);
    cxSE_Orbit->setRange(0.0, 180.0);
    cxSE_Orbit->setSingleStep(0.1);
    cxSE_Orbit->setFixedHeight(RowHeight);
    dkLC->registerText(QStringLiteral("cxSE_Orbit.Properties.DisplayFormat"),
                       QStringLiteral("0.0 °"),
                       [this](const QString& t) { cxSE_Orbit->setDisplayFormat(t); });
    cxCB_OrbitDir = fixedList(QStringLiteral("cxCB_OrbitDir"), this);
    cxCB_OrbitDir->setFixedWidth(56);
    dkLC->registerItems(QStringLiteral("cxCB_OrbitDir.Properties.Items"), EditorItems::orbitDir(),
                        [this](const QStringList& items) { setItems(cxCB_OrbitDir, items); });
    auto* orbit = new QWidget(this);
    orbit->setObjectName(QStringLiteral("orbitRow"));
    auto* orbitLayout = new QHBoxLayout(orbit);
    orbitLayout->setContentsMargins(0, 0, 0, 0);
    orbitLayout->setSpacing(6);
    orbitLayout->addWidget(cxSE_Orbit, 1);
    orbitLayout->addWidget(cxCB_OrbitDir);
    rows.add(QStringLiteral("Label5"), QStringLiteral("Orbit"), orbit);

    cxCB_DiseqcType = codeList(QStringLiteral("cxCB_DiseqcType"), this);
    dkLC->registerItems(QStringLiteral("cxCB_DiseqcType.Properties.Items"),
                        EditorItems::diseqcType(),
                        [this](const QStringList& items) { setItems(cxCB_DiseqcType, items); });
    rows.add(QStringLiteral("Label6"), QStringLiteral("DiseqC Type"), cxCB_DiseqcType);
    connect(cxCB_DiseqcType, &QComboBox::currentIndexChanged, this,
            [this](int) { cxCB_DiseqcTypePropertiesChange(); });

    cxCB_DiseqcPort = codeList(QStringLiteral("cxCB_DiseqcPort"), this);
    Label7 = rows.add(QStringLiteral("Label7"), QStringLiteral("DiseqC Port"), cxCB_DiseqcPort);
    // Hidden for "NONE", the row keeps its place.
    keepPlaceWhenHidden(Label7);
    keepPlaceWhenHidden(cxCB_DiseqcPort);

    const OkFooter footer = layOutWithOk(rows.grid(), QStringLiteral("cxButton1"));
    Bevel1 = footer.bevel;
    cxButton1 = footer.button;
    connect(cxButton1, &QPushButton::clicked, this, &SatelliteDialog::cxButton1Click);

    cxCB_DiseqcType->setCurrentIndex(0);
    cxCB_DiseqcTypePropertiesChange();
}

void SatelliteDialog::LoadRecord(int index) {
    EditSatIndex = index;
    cxSE_No->setRange(1, m_db.SatCount);
    cxSE_No->load(index + 1);

    fillNames(cxCB_LNB, m_db.LnbList, m_db.LnbCount);
    const TSatRecord r = recordOrBlank(m_db.SatList, index);
    cxTE_SAT_Descr->setText(UnpackName(r.Name));

    // A code past a list selects nothing (-1) and is stored back as it is.
    cxCB_LNB->loadCode(r.LnbIndex);
    {
        // The port list must fit the stored type even when the type is the
        // one already selected, so the rebuild runs once, here, either way.
        const QSignalBlocker block(cxCB_DiseqcType);
        cxCB_DiseqcType->loadCode(r.DiseqcType);
    }
    cxCB_DiseqcTypePropertiesChange();
    cxCB_DiseqcPort->loadCode(r.DiseqcPort);
    cxCB_LNB_Power->loadCode(r.LnbPower);

    cxSE_Orbit->load((r.Orbit & 0x7FFF) / 10.0);
    cxCB_OrbitDir->setCurrentIndex(r.Orbit >> 15);

    setRecordTitle("SATCaption", index);
}

void SatelliteDialog::cxCB_DiseqcTypePropertiesChange() {
    const int type = cxCB_DiseqcType->currentIndex();
    int position = cxCB_DiseqcPort->currentIndex();
    const QStringList ports = EditorItems::diseqcPort(type);
    cxCB_DiseqcPort->clear();
    cxCB_DiseqcPort->addItems(ports);
    if (position < 0 || position >= ports.size())
        position = 0;
    cxCB_DiseqcPort->setCurrentIndex(position);
    const bool shown = type > 0;
    cxCB_DiseqcPort->setVisible(shown);
    Label7->setVisible(shown);
}

void SatelliteDialog::cxButton1Click() {
    const int cur = EditSatIndex;
    if (cur < 0 || cur >= m_db.SatCount) {
        accept();
        return;
    }
    TSatRecord r = m_db.SatList[size_t(cur)];
    PackName(cxTE_SAT_Descr->text(), r.Name);
    r.LnbIndex = cxCB_LNB->storedCode();
    r.DiseqcType = cxCB_DiseqcType->storedCode();
    r.DiseqcPort = r.DiseqcType == 0 ? 0 : cxCB_DiseqcPort->storedCode();
    r.LnbPower = cxCB_LNB_Power->storedCode();
    // A position beyond the spin box's limits is kept until it is edited.
    r.Orbit = EncodeOrbit(cxSE_Orbit->fieldValue(), cxCB_OrbitDir->currentIndex());

    // Another number moves the satellite there.
    m_document.storeSatellite(cur, r, cxSE_No->fieldValue() - 1);
    accept();
}
