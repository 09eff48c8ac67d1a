#include "editors/channeldialog.h"

#include "database/codetables.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "platform/profilefile.h"
#include "widgets/dialogparts.h"
#include "widgets/prompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

using namespace DialogParts;

namespace {

// The settings file's whole-number rules: optional sign, or hexadecimal
// after "$" or "0x". They give the default for a text they reject, so two
// different defaults tell a rejection apart.
std::optional<int> integerValue(const QString& text) {
    const int value = ParseProfileInteger(text, 0);
    if (value != 0 || ParseProfileInteger(text, 1) == 0)
        return value;
    return std::nullopt;
}

uint16_t low16(int value) {
    return uint16_t(uint32_t(value) & 0xFFFFu);
}

} // namespace

ChannelDialog::ChannelDialog(DatabaseDocument& document, Prompts& prompts, QWidget* parent)
    : RecordDialog(document, parent, QStringLiteral("F_Channels"),
                   QStringLiteral("Channel Details")),
      m_prompts(prompts) {
    buildControls();
}

void ChannelDialog::buildControls() {
    LabelRows rows(this, QSize(ControlWidth, RowHeight));
    auto comboBox = [this](const QString& name) {
        QComboBox* box = fixedList(name, this);
        box->setMaxVisibleItems(20);
        return box;
    };
    auto codeBox = [this](const QString& name) {
        CodeList* box = codeList(name, this);
        box->setMaxVisibleItems(20);
        return box;
    };
    auto numberEdit = [this](const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    };
    // Fixed item lists: translatable, and a new language keeps the selection.
    auto fixedItems = [this](QComboBox* box, const QStringList& items) {
        dkLC->registerItems(box->objectName() + QStringLiteral(".Properties.Items"), items,
                            [box](const QStringList& texts) { setItems(box, texts); });
    };

    cxSE_No = new IntSpinEdit(this);
    cxSE_No->setObjectName(QStringLiteral("cxSE_No"));
    cxSE_No->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cxSE_No->setRange(1, 1);
    cxCB_Satellite = comboBox(QStringLiteral("cxCB_Satellite"));
    cxCB_TP = comboBox(QStringLiteral("cxCB_TP"));
    cxTE_Channel = new QLineEdit(this);
    cxTE_Channel->setObjectName(QStringLiteral("cxTE_Channel"));
    cxTE_SID = numberEdit(QStringLiteral("cxTE_SID"));
    cxTE_VideoPID = numberEdit(QStringLiteral("cxTE_VideoPID"));
    cxTE_AudioPID = numberEdit(QStringLiteral("cxTE_AudioPID"));
    cxTE_PCRPID = numberEdit(QStringLiteral("cxTE_PCRPID"));
    cxCB_Radio = codeBox(QStringLiteral("cxCB_Radio"));
    cxCB_VideoCodec = codeBox(QStringLiteral("cxCB_VideoCodec"));
    cxCB_AudioCodec = codeBox(QStringLiteral("cxCB_AudioCodec"));
    fixedItems(cxCB_Radio, EditorItems::radio());
    fixedItems(cxCB_VideoCodec, EditorItems::videoCodec());
    fixedItems(cxCB_AudioCodec, EditorItems::audioCodec());

    rows.add(QStringLiteral("Label1"), QStringLiteral("No"), cxSE_No);
    rows.add(QStringLiteral("Label2"), QStringLiteral("Satellite"), cxCB_Satellite);
    rows.add(QStringLiteral("Label3"), QStringLiteral("Transponder"), cxCB_TP);
    rows.add(QStringLiteral("Label4"), QStringLiteral("Channel"), cxTE_Channel);
    rows.add(QStringLiteral("Label5"), QStringLiteral("SID"), cxTE_SID);
    rows.add(QStringLiteral("Label6"), QStringLiteral("Video PID"), cxTE_VideoPID);
    rows.add(QStringLiteral("Label7"), QStringLiteral("Audio PID"), cxTE_AudioPID);
    rows.add(QStringLiteral("Label8"), QStringLiteral("PCR PID"), cxTE_PCRPID);
    rows.add(QStringLiteral("Label9"), QStringLiteral("TV / Radio"), cxCB_Radio);
    rows.add(QStringLiteral("Label10"), QStringLiteral("Video Codec"), cxCB_VideoCodec);
    rows.add(QStringLiteral("Label11"), QStringLiteral("Audio Codec"), cxCB_AudioCodec);

    cxButton1 = layOutWithOk(rows.grid(), QStringLiteral("cxButton1")).button;

    connect(cxCB_Satellite, &QComboBox::currentIndexChanged, this,
            [this](int) { cxCB_SatellitePropertiesChange(); });
    connect(cxButton1, &QPushButton::clicked, this, &ChannelDialog::cxButton1Click);
}

void ChannelDialog::LoadRecord(int index) {
    EditChannelIndex = index;
    if (index < 0 || index >= m_db.ChannelCount)
        return;
    const TChannelRecord& r = m_db.ChannelList[size_t(index)];

    cxSE_No->setRange(1, qMax(1, int(m_db.ChannelCount)));
    cxSE_No->load(index + 1);

    // A transponder reference past the list names no satellite.
    int satellite = -1;
    if (r.TpIndex < m_db.TpCount && m_db.TpList[r.TpIndex].SatIndex < m_db.SatCount)
        satellite = m_db.TpList[r.TpIndex].SatIndex;
    {
        const QSignalBlocker block(cxCB_Satellite);
        fillNames(cxCB_Satellite, m_db.SatList, m_db.SatCount);
        cxCB_Satellite->setCurrentIndex(satellite);
    }
    // Rebuilt here even when the position is the one selected before: the
    // transponder table may have changed since.
    cxCB_SatellitePropertiesChange();
    for (size_t k = 0; k < m_tpChoices.size(); ++k) {
        if (m_tpChoices[k] == r.TpIndex) {
            cxCB_TP->setCurrentIndex(int(k));
            break;
        }
    }

    cxTE_Channel->setText(UnpackName(r.Name));
    cxTE_SID->setText(QString::number(r.Sid));
    cxTE_VideoPID->setText(QString::number(r.VideoPid));
    cxTE_AudioPID->setText(QString::number(r.AudioPid));
    cxTE_PCRPID->setText(QString::number(r.PcrPid));
    cxCB_Radio->loadCode(r.Radio);
    cxCB_VideoCodec->loadCode(r.VideoCodec);
    cxCB_AudioCodec->loadCode(r.AudioCodec);

    setRecordTitle("ChannelCaption", index);
}

void ChannelDialog::cxCB_SatellitePropertiesChange() {
    const int satellite = cxCB_Satellite->currentIndex();
    m_tpChoices.clear();
    QStringList labels;
    if (satellite >= 0) {
        for (int i = 0; i < m_db.TpCount; ++i) {
            if (m_db.TpList[size_t(i)].SatIndex == satellite) {
                labels << TpLabel(m_db, i);
                m_tpChoices.push_back(i);
            }
        }
    }
    const QSignalBlocker block(cxCB_TP);
    cxCB_TP->clear();
    cxCB_TP->addItems(labels);
    cxCB_TP->setCurrentIndex(-1); // the user picks one
}

void ChannelDialog::cxButton1Click() {
    const int index = EditChannelIndex;
    if (index < 0 || index >= m_db.ChannelCount) {
        accept();
        return;
    }
    // Every number is checked before anything is stored, so a wrong one
    // leaves the record, the grid and the modified state as they were.
    QLineEdit* const numberEdits[] = {cxTE_SID, cxTE_VideoPID, cxTE_AudioPID, cxTE_PCRPID};
    int numbers[4] = {};
    for (int n = 0; n < 4; ++n) {
        const std::optional<int> value = integerValue(numberEdits[n]->text());
        if (!value) {
            m_prompts.showError(
                this,
                QStringLiteral("'%1' is not a valid integer value").arg(numberEdits[n]->text()));
            numberEdits[n]->setFocus();
            numberEdits[n]->selectAll();
            return;
        }
        numbers[n] = *value;
    }

    TChannelRecord r = m_db.ChannelList[size_t(index)];
    // No transponder chosen (a satellite without any, or the user changed
    // the satellite and picked none): the channel keeps its transponder.
    const int tp = cxCB_TP->currentIndex();
    if (tp >= 0 && size_t(tp) < m_tpChoices.size())
        r.TpIndex = uint16_t(m_tpChoices[size_t(tp)]);
    PackName(cxTE_Channel->text(), r.Name);
    r.Sid = low16(numbers[0]);
    r.VideoPid = low16(numbers[1]);
    r.AudioPid = low16(numbers[2]);
    r.PcrPid = low16(numbers[3]);
    r.Radio = cxCB_Radio->storedCode();
    r.VideoCodec = cxCB_VideoCodec->storedCode();
    r.AudioCodec = cxCB_AudioCodec->storedCode();

    // An emptied "No" keeps the position.
    const int target = cxSE_No->cleanText().trimmed().isEmpty() ? index : cxSE_No->value() - 1;
    // A number outside the list keeps the position too.
    m_document.storeChannel(index, r, target);
    accept();
}
