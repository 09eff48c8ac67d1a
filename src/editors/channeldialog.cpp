#include "editors/channeldialog.h"

#include "database/codetables.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "platform/profilefile.h"
#include "widgets/dialogparts.h"
#include "widgets/labelrows.h"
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
        languageController()->registerItems(
            box->objectName() + QStringLiteral(".Properties.Items"), items,
            [box](const QStringList& texts) { setItems(box, texts); });
    };

    m_numberEdit = new IntSpinEdit(this);
    m_numberEdit->setObjectName(QStringLiteral("cxSE_No"));
    m_numberEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_numberEdit->setRange(1, 1);
    m_satelliteList = comboBox(QStringLiteral("cxCB_Satellite"));
    m_transponderList = comboBox(QStringLiteral("cxCB_TP"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("cxTE_Channel"));
    m_sidEdit = numberEdit(QStringLiteral("cxTE_SID"));
    m_videoPidEdit = numberEdit(QStringLiteral("cxTE_VideoPID"));
    m_audioPidEdit = numberEdit(QStringLiteral("cxTE_AudioPID"));
    m_pcrPidEdit = numberEdit(QStringLiteral("cxTE_PCRPID"));
    m_radioList = codeBox(QStringLiteral("cxCB_Radio"));
    m_videoCodecList = codeBox(QStringLiteral("cxCB_VideoCodec"));
    m_audioCodecList = codeBox(QStringLiteral("cxCB_AudioCodec"));
    fixedItems(m_radioList, EditorItems::radio());
    fixedItems(m_videoCodecList, EditorItems::videoCodec());
    fixedItems(m_audioCodecList, EditorItems::audioCodec());

    rows.add(QStringLiteral("Label1"), QStringLiteral("No"), m_numberEdit);
    rows.add(QStringLiteral("Label2"), QStringLiteral("Satellite"), m_satelliteList);
    rows.add(QStringLiteral("Label3"), QStringLiteral("Transponder"), m_transponderList);
    rows.add(QStringLiteral("Label4"), QStringLiteral("Channel"), m_nameEdit);
    rows.add(QStringLiteral("Label5"), QStringLiteral("SID"), m_sidEdit);
    rows.add(QStringLiteral("Label6"), QStringLiteral("Video PID"), m_videoPidEdit);
    rows.add(QStringLiteral("Label7"), QStringLiteral("Audio PID"), m_audioPidEdit);
    rows.add(QStringLiteral("Label8"), QStringLiteral("PCR PID"), m_pcrPidEdit);
    rows.add(QStringLiteral("Label9"), QStringLiteral("TV / Radio"), m_radioList);
    rows.add(QStringLiteral("Label10"), QStringLiteral("Video Codec"), m_videoCodecList);
    rows.add(QStringLiteral("Label11"), QStringLiteral("Audio Codec"), m_audioCodecList);

    m_okButton = layOutWithOk(rows.grid(), QStringLiteral("cxButton1")).button;

    connect(m_satelliteList, &QComboBox::currentIndexChanged, this,
            [this](int) { satelliteChanged(); });
    connect(m_okButton, &QPushButton::clicked, this, &ChannelDialog::okClicked);
}

void ChannelDialog::LoadRecord(int index) {
    m_channelIndex = index;
    if (index < 0 || index >= m_db.ChannelCount)
        return;
    const TChannelRecord& r = m_db.ChannelList[size_t(index)];

    m_numberEdit->setRange(1, qMax(1, int(m_db.ChannelCount)));
    m_numberEdit->load(index + 1);

    // A transponder reference past the list names no satellite.
    int satellite = -1;
    if (r.TpIndex < m_db.TpCount && m_db.TpList[r.TpIndex].SatIndex < m_db.SatCount)
        satellite = m_db.TpList[r.TpIndex].SatIndex;
    {
        const QSignalBlocker block(m_satelliteList);
        fillNames(m_satelliteList, m_db.SatList, m_db.SatCount);
        m_satelliteList->setCurrentIndex(satellite);
    }
    // Rebuilt here even when the position is the one selected before: the
    // transponder table may have changed since.
    satelliteChanged();
    for (size_t k = 0; k < m_tpChoices.size(); ++k) {
        if (m_tpChoices[k] == r.TpIndex) {
            m_transponderList->setCurrentIndex(int(k));
            break;
        }
    }

    m_nameEdit->setText(UnpackName(r.Name));
    m_sidEdit->setText(QString::number(r.Sid));
    m_videoPidEdit->setText(QString::number(r.VideoPid));
    m_audioPidEdit->setText(QString::number(r.AudioPid));
    m_pcrPidEdit->setText(QString::number(r.PcrPid));
    m_radioList->loadCode(r.Radio);
    m_videoCodecList->loadCode(r.VideoCodec);
    m_audioCodecList->loadCode(r.AudioCodec);

    setRecordTitle("ChannelCaption", index);
}

void ChannelDialog::satelliteChanged() {
    const int satellite = m_satelliteList->currentIndex();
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
    const QSignalBlocker block(m_transponderList);
    m_transponderList->clear();
    m_transponderList->addItems(labels);
    m_transponderList->setCurrentIndex(-1); // the user picks one
}

void ChannelDialog::okClicked() {
    const int index = m_channelIndex;
    if (index < 0 || index >= m_db.ChannelCount) {
        accept();
        return;
    }
    // Every number is checked before anything is stored, so a wrong one
    // leaves the record, the grid and the modified state as they were.
    QLineEdit* const numberEdits[] = {m_sidEdit, m_videoPidEdit, m_audioPidEdit, m_pcrPidEdit};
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
    const int tp = m_transponderList->currentIndex();
    if (tp >= 0 && size_t(tp) < m_tpChoices.size())
        r.TpIndex = uint16_t(m_tpChoices[size_t(tp)]);
    PackName(m_nameEdit->text(), r.Name);
    r.Sid = low16(numbers[0]);
    r.VideoPid = low16(numbers[1]);
    r.AudioPid = low16(numbers[2]);
    r.PcrPid = low16(numbers[3]);
    r.Radio = m_radioList->storedCode();
    r.VideoCodec = m_videoCodecList->storedCode();
    r.AudioCodec = m_audioCodecList->storedCode();

    // An emptied "No" keeps the position.
    const int target =
        m_numberEdit->cleanText().trimmed().isEmpty() ? index : m_numberEdit->value() - 1;
    // A number outside the list keeps the position too.
    m_document.storeChannel(index, r, target);
    accept();
}
