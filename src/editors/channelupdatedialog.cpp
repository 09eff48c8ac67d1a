#include "editors/channelupdatedialog.h"

#include "database/codetables.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "editors/differencekeys.h"
#include "editors/listreadprogress.h"
#include "localisation/languagecontroller.h"
#include "localisation/pluralforms.h"
#include "widgets/dialogparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

using namespace TpLists;

namespace {
enum Column { KindColumn, SidColumn, NameColumn, PidsColumn, ChangesColumn, ColumnCount };

// Which group an item stands for: k for transponders[k], -1 - k for
// lacking[k]; on a row item, the row's position in its group.
constexpr int GroupRole = Qt::UserRole;
constexpr int RowRole = Qt::UserRole + 1;

QString pidsText(const TChannelRecord& c) {
    return QStringLiteral("%1 / %2 / %3").arg(c.VideoPid).arg(c.AudioPid).arg(c.PcrPid);
}

QString transponderText(const ChDiffTransponder& t) {
    return QStringLiteral("%1 %2 %3")
        .arg(t.frequency)
        .arg(PolarityText(t.polarity))
        .arg(t.symbolRate);
}
} // namespace

ChannelUpdateDialog::ChannelUpdateDialog(DatabaseDocument& document, Prompts& prompts,
                                         QWidget* parent)
    : RecordDialog(document, parent, QStringLiteral("F_ChUpdate"),
                   QStringLiteral("Update Channels")),
      m_prompts(prompts),
      m_reader([](const QString& path, ChListFile& file, ReadProgress* progress) {
          return ReadChList(path, file, progress);
      }) {
    buildControls();
    registerTexts();
}

void ChannelUpdateDialog::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(8);

    auto* source = new QHBoxLayout;
    m_sourceLabel = new QLabel(this);
    m_sourceLabel->setObjectName(QStringLiteral("cxL_Source"));
    m_sourceLabel->setTextFormat(Qt::PlainText);
    m_sourceLabel->setMinimumWidth(200);
    m_fileButton = new QPushButton(this);
    m_fileButton->setObjectName(QStringLiteral("cxButton_File"));
    m_fileButton->setAutoDefault(false);
    connect(m_fileButton, &QPushButton::clicked, this, &ChannelUpdateDialog::fileClicked);
    source->addWidget(m_sourceLabel, 1);
    source->addWidget(m_fileButton);
    layout->addLayout(source);

    auto* options = new QGridLayout;
    options->setHorizontalSpacing(8);
    options->setVerticalSpacing(4);
    m_listSatelliteLabel = DialogParts::labelPanel(QStringLiteral("LabelListSatellite"), this);
    m_listSatellite = DialogParts::fixedList(QStringLiteral("cxCB_ListSatellite"), this);
    m_listSatellite->setFixedHeight(DialogParts::RowHeight);
    m_listSatellite->setMinimumWidth(DialogParts::ControlWidth);
    connect(m_listSatellite, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_filling)
            showDifference();
    });
    options->addWidget(m_listSatelliteLabel, 0, 0);
    options->addWidget(m_listSatellite, 0, 1, 1, 2, Qt::AlignLeft);

    const auto choice = [this](const char* name, bool on) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QLatin1String(name));
        box->setChecked(on);
        connect(box, &QCheckBox::toggled, this, [this](bool) {
            if (!m_filling)
                showDifference();
        });
        return box;
    };
    m_servicesLabel = DialogParts::labelPanel(QStringLiteral("LabelServices"), this);
    m_tv = choice("cxCB_Tv", true);
    m_radio = choice("cxCB_Radio", true);
    m_data = choice("cxCB_Data", true);
    m_free = choice("cxCB_Free", true);
    m_scrambled = choice("cxCB_Scrambled", true);
    m_withPids = choice("cxCB_WithPids", false);
    m_addTransponders = choice("cxCB_AddTransponders", false);
    m_removeMissing = choice("cxCB_RemoveMissing", false);
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(12);
    for (QCheckBox* box : {m_tv, m_radio, m_data, m_free, m_scrambled, m_withPids})
        kinds->addWidget(box);
    kinds->addStretch(1);
    options->addWidget(m_servicesLabel, 1, 0);
    options->addLayout(kinds, 1, 1, 1, 2);

    m_perTransponderLabel = DialogParts::labelPanel(QStringLiteral("LabelPerTransponder"), this);
    m_perTransponder = new QSpinBox(this);
    m_perTransponder->setObjectName(QStringLiteral("cxSE_PerTransponder"));
    // 0 is any number: the meter needs only a few to know a satellite.
    m_perTransponder->setRange(0, 999);
    m_perTransponder->setAlignment(Qt::AlignRight);
    m_perTransponder->setFixedSize(90, DialogParts::RowHeight);
    connect(m_perTransponder, &QSpinBox::valueChanged, this, [this](int) {
        if (!m_filling)
            showDifference();
    });
    auto* more = new QHBoxLayout;
    more->setSpacing(12);
    more->addWidget(m_perTransponder);
    more->addWidget(m_addTransponders);
    more->addWidget(m_removeMissing);
    more->addStretch(1);
    options->addWidget(m_perTransponderLabel, 2, 0);
    options->addLayout(more, 2, 1, 1, 2);
    options->setColumnStretch(2, 1);
    layout->addLayout(options);

    m_target = new QLabel(this);
    m_target->setObjectName(QStringLiteral("cxL_Target"));
    m_target->setTextFormat(Qt::PlainText);
    m_target->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(m_target);

    m_orbitWarning = new QLabel(this);
    m_orbitWarning->setObjectName(QStringLiteral("cxL_OrbitWarning"));
    m_orbitWarning->setWordWrap(true);
    m_orbitWarning->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    m_orbitWarning->hide();
    layout->addWidget(m_orbitWarning);

    m_diffTree = new QTreeWidget(this);
    m_diffTree->setObjectName(QStringLiteral("cxGTV_ChDiff"));
    m_diffTree->setColumnCount(ColumnCount);
    m_diffTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_diffTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_diffTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_diffTree->setUniformRowHeights(true);
    m_diffTree->setTabKeyNavigation(false);
    // Space and Enter toggle the selected rows.
    m_diffTree->installEventFilter(this);
    QHeaderView* header = m_diffTree->header();
    header->setStretchLastSection(true);
    header->resizeSection(KindColumn, 150);
    header->resizeSection(SidColumn, 60);
    header->resizeSection(NameColumn, 190);
    header->resizeSection(PidsColumn, 110);
    connect(m_diffTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!m_filling && column == KindColumn)
            itemChanged(item);
    });
    layout->addWidget(m_diffTree, 1);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("cxL_Summary"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    // The reader's and the difference's notes: lines skipped, services
    // without PIDs, names that lost characters.
    m_notes = new QListWidget(this);
    m_notes->setObjectName(QStringLiteral("cxLB_Notes"));
    m_notes->setFixedHeight(58);
    m_notes->setTextElideMode(Qt::ElideMiddle);
    m_notes->hide();
    layout->addWidget(m_notes);

    layout->addWidget(DialogParts::bevel(QStringLiteral("Bevel1"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_okButton = DialogParts::okButton(QStringLiteral("cxButton_OK"), this);
    m_cancelButton = DialogParts::okButton(QStringLiteral("cxButton_Cancel"), this);
    // A plain Enter toggles rows; Ctrl+Enter is OK.
    for (QPushButton* b : {m_okButton, m_cancelButton}) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    connect(m_okButton, &QPushButton::clicked, this, &ChannelUpdateDialog::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);

    QWidget* const order[] = {
        m_fileButton,    m_listSatellite, m_tv,       m_radio,          m_data,
        m_free,          m_scrambled,     m_withPids, m_perTransponder, m_addTransponders,
        m_removeMissing, m_diffTree,      m_notes,    m_okButton,       m_cancelButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Resizable; the size stays for the next opening.
    setMinimumSize(720, 480);
    resize(780, 560);
    setSizeGripEnabled(true);
}

void ChannelUpdateDialog::registerTexts() {
    auto text = [this](const QString& key, const QString& english, QString* target,
                       const std::function<void()>& after = {}) {
        languageController()->registerText(key, english, [target, after](const QString& t) {
            *target = t;
            if (after)
                after();
        });
    };
    auto widgetText = [this](auto* w, const QString& english) {
        languageController()->registerText(w->objectName() + QStringLiteral(".Caption"), english,
                                           [w](const QString& t) { w->setText(t); });
    };
    const auto retitle = [this] { showTarget(); };
    const auto refresh = [this] { relabel(); };
    text(QStringLiteral("F_ChUpdate.Caption"), QStringLiteral("Update Channels"), &m_caption,
         retitle);
    text(QStringLiteral("Target.Caption"), QStringLiteral("Update the channels of %1 (%2)"),
         &m_targetText, retitle);
    text(QStringLiteral("NoSource.Caption"), QStringLiteral("No list chosen"), &m_noSource, [this] {
        if (m_sourceName.isEmpty())
            m_sourceLabel->setText(m_noSource);
    });
    text(QStringLiteral("OrbitWarning.Caption"),
         QStringLiteral("The services chosen are those at %1, the satellite is at %2: they may "
                        "be another satellite's."),
         &m_orbitText, [this] { showOrbitWarning(); });
    text(QStringLiteral("OrbitQuestion.Caption"),
         QStringLiteral("The services chosen are those at %1, the satellite is at %2. Update the "
                        "satellite's channels from them all the same?"),
         &m_orbitQuestion);
    text(QStringLiteral("OrbitItem.Caption"), QStringLiteral("%1: %2 {2:service|services}"),
         &m_orbitItem, [this] {
             for (int i = 0; i < m_listSatellite->count() && size_t(i) < m_orbits.size(); ++i)
                 m_listSatellite->setItemText(i, orbitItemText(m_orbits[size_t(i)]));
         });
    text(QStringLiteral("ChooseOrbit.Caption"), QStringLiteral("Choose the list's satellite"),
         &m_choosePlaceholder,
         [this] { m_listSatellite->setPlaceholderText(m_choosePlaceholder); });
    text(QStringLiteral("Lacking.Caption"), QStringLiteral("%1, a transponder the satellite lacks"),
         &m_lackingText, refresh);
    text(QStringLiteral("Reading.Caption"), QStringLiteral("Reading %1..."), &m_readingText);
    widgetText(m_fileButton, QStringLiteral("File..."));
    widgetText(m_listSatelliteLabel, QStringLiteral("Satellite"));
    widgetText(m_servicesLabel, QStringLiteral("Services"));
    widgetText(m_tv, QStringLiteral("TV"));
    widgetText(m_radio, QStringLiteral("Radio"));
    widgetText(m_data, QStringLiteral("Data"));
    widgetText(m_free, QStringLiteral("Free"));
    widgetText(m_scrambled, QStringLiteral("Scrambled"));
    widgetText(m_withPids, QStringLiteral("Only with PIDs"));
    widgetText(m_perTransponderLabel, QStringLiteral("Per transponder"));
    widgetText(m_addTransponders, QStringLiteral("Add lacking transponders"));
    widgetText(m_removeMissing, QStringLiteral("Remove those not in the list"));
    widgetText(m_okButton, QStringLiteral("OK"));
    widgetText(m_cancelButton, QStringLiteral("Cancel"));
    languageController()->registerText(
        QStringLiteral("cxSE_PerTransponder.Properties.SpecialValue"), QStringLiteral("any"),
        [this](const QString& t) { m_perTransponder->setSpecialValueText(t); });
    languageController()->registerItems(QStringLiteral("cxGTV_ChDiff.Kinds"),
                                        {QStringLiteral("New"), QStringLiteral("Changed"),
                                         QStringLiteral("Unchanged"),
                                         QStringLiteral("Not in the list")},
                                        [this, refresh](const QStringList& items) {
                                            m_kinds = items;
                                            refresh();
                                        });
    // The changed fields, worded as the compare window words them.
    const struct {
        const char* key;
        const char* english;
    } fieldCaptions[FieldCaptionCount] = {
        {"sFieldName", "Channel Name"},      {"sFieldVideoPid", "Video PID"},
        {"sFieldAudioPid", "Audio PID"},     {"sFieldPcrPid", "PCR PID"},
        {"sFieldScrambled", "Scrambled"},    {"sFieldRadio", "TV / Radio"},
        {"sFieldVideoCodec", "Video Codec"}, {"sFieldAudioCodec", "Audio Codec"},
    };
    for (int f = 0; f < FieldCaptionCount; ++f)
        text(QLatin1String(fieldCaptions[f].key), QLatin1String(fieldCaptions[f].english),
             &m_fieldCaptions[size_t(f)], refresh);
    languageController()->registerItems(
        QStringLiteral("cxGTV_ChDiff.Columns"),
        {QStringLiteral("Change"), QStringLiteral("SID"), QStringLiteral("Name"),
         QStringLiteral("Video / Audio / PCR"), QStringLiteral("Changes")},
        [this](const QStringList& items) { m_diffTree->setHeaderLabels(items); });
    text(QStringLiteral("odChList.Title"), QStringLiteral("Open Channel List"), &m_fileTitle);
    text(QStringLiteral("odChList.Filter"), QStringLiteral("All channel lists"), &m_allFilter);
    text(QStringLiteral("odChList.FilterEnigma2"), QStringLiteral("Enigma2 service lists"),
         &m_enigmaFilter);
    text(QStringLiteral("odChList.FilterVdr"), QStringLiteral("VDR channel lists"), &m_vdrFilter);
    text(QStringLiteral("odChList.FilterDvbV5"), QStringLiteral("dvbv5-scan channel files"),
         &m_dvbv5Filter);
}

void ChannelUpdateDialog::LoadSatellite(int satIndex) {
    m_satIndex = satIndex;
    // Every opening starts afresh; only the last folder is kept.
    m_filling = true;
    m_list = {};
    m_orbits.clear();
    m_sourceName.clear();
    m_sourceLabel->setText(m_noSource);
    for (QCheckBox* box : {m_tv, m_radio, m_data, m_free, m_scrambled})
        box->setChecked(true);
    for (QCheckBox* box : {m_withPids, m_addTransponders, m_removeMissing})
        box->setChecked(false);
    m_perTransponder->setValue(0);
    m_filling = false;
    showTarget();
    fillOrbits();
}

void ChannelUpdateDialog::fileClicked() {
    FileDialogSpec dialog;
    dialog.title = m_fileTitle;
    dialog.filterDescription = m_allFilter;
    // lamedb and lamedb5 have no extension.
    dialog.pattern = QStringLiteral("*");
    dialog.moreFilters = {m_enigmaFilter + QStringLiteral(" (lamedb lamedb5)"),
                          m_vdrFilter + QStringLiteral(" (*.conf)"),
                          m_dvbv5Filter + QStringLiteral(" (*.conf *.channel)")};
    const QString path = m_prompts.openFileName(this, dialog, m_lastFileName);
    if (!path.isEmpty())
        OpenList(path);
}

bool ChannelUpdateDialog::OpenList(const QString& path) {
    // The progress box runs events: no second read meanwhile.
    if (m_reading)
        return false;
    m_reading = true;
    ChListFile file;
    bool cancelled = false;
    const Result r = ListReadProgress::ReadOffThread(
        this, m_readingText.arg(QFileInfo(path).fileName()), m_cancelButton->text(),
        [&](ReadProgress* progress) { return m_reader(path, file, progress); }, cancelled);
    m_reading = false;
    if (cancelled)
        return false;
    if (!r) {
        m_prompts.showError(this, r.error);
        return false;
    }
    m_list = std::move(file);
    m_sourceName = QFileInfo(path).fileName();
    m_sourceLabel->setText(m_sourceName);
    fillOrbits();
    // On to the rows, where Space toggles them.
    if (m_diffTree->topLevelItemCount() > 0) {
        m_diffTree->setCurrentItem(m_diffTree->topLevelItem(0));
        m_diffTree->setFocus();
    }
    return true;
}

QString ChannelUpdateDialog::orbitItemText(const ChOrbit& orbit) const {
    return CountedText(m_orbitItem, {OrbitText(orbit.orbit), QString::number(orbit.services)});
}

void ChannelUpdateDialog::fillOrbits() {
    m_filling = true;
    m_orbits = ChOrbits(m_list);
    m_listSatellite->clear();
    int at = -1;
    int nearest = OrbitSlack + 1;
    const bool valid = m_satIndex >= 0 && m_satIndex < m_db.SatCount;
    for (size_t i = 0; i < m_orbits.size(); ++i) {
        m_listSatellite->addItem(orbitItemText(m_orbits[i]));
        const int distance =
            valid ? OrbitDistance(m_orbits[i].orbit, m_db.SatList[size_t(m_satIndex)].Orbit)
                  : OrbitSlack + 1;
        if (distance < nearest) {
            nearest = distance;
            at = int(i);
        }
    }
    // Another orbit only by the user's own choice.
    m_listSatellite->setCurrentIndex(at);
    // A file that names no orbit (dvbv5) has nothing to choose.
    m_listSatellite->setVisible(!m_orbits.empty());
    m_listSatelliteLabel->setVisible(!m_orbits.empty());
    m_filling = false;
    showDifference();
}

bool ChannelUpdateDialog::chosenOrbit(uint16_t& orbit) const {
    const int at = m_listSatellite->currentIndex();
    if (at < 0 || size_t(at) >= m_orbits.size())
        return false;
    orbit = m_orbits[size_t(at)].orbit;
    return true;
}

bool ChannelUpdateDialog::listReady() const {
    uint16_t orbit = 0;
    return !m_sourceName.isEmpty() && m_satIndex >= 0 && m_satIndex < m_db.SatCount &&
           (m_orbits.empty() || chosenOrbit(orbit));
}

void ChannelUpdateDialog::showDifference() {
    m_diff = {};
    if (listReady()) {
        ChDiffOptions options;
        options.hasOrbit = chosenOrbit(options.orbit);
        options.filter.tv = m_tv->isChecked();
        options.filter.radio = m_radio->isChecked();
        options.filter.data = m_data->isChecked();
        options.filter.free = m_free->isChecked();
        options.filter.scrambled = m_scrambled->isChecked();
        options.filter.withPidsOnly = m_withPids->isChecked();
        options.filter.perTransponder = m_perTransponder->value();
        options.addTransponders = m_addTransponders->isChecked();
        options.removeMissing = m_removeMissing->isChecked();
        m_diff = DiffChannels(m_db, m_satIndex, m_list, options);
    }
    m_filling = true;
    m_diffTree->clear();
    const auto addGroup = [this](const ChDiffTransponder& t, int code) {
        auto* top = new QTreeWidgetItem(m_diffTree);
        top->setData(KindColumn, GroupRole, code);
        top->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                      (code < 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
        if (code < 0)
            top->setCheckState(KindColumn, t.checked ? Qt::Checked : Qt::Unchecked);
        // Why a lacking transponder is left unchecked, as the transponder
        // update says it.
        if (t.doubts != DoubtNone) {
            TpDiffRow doubt;
            doubt.doubts = t.doubts;
            doubt.polarity = t.polarity;
            doubt.newFrequency = doubt.oldFrequency = t.frequency;
            doubt.newSymbolRate = doubt.oldSymbolRate = t.symbolRate;
            doubt.repeatsFrequency = t.repeatsFrequency;
            doubt.repeatsSymbolRate = t.repeatsSymbolRate;
            top->setIcon(KindColumn,
                         m_diffTree->style()->standardIcon(QStyle::SP_MessageBoxWarning));
            top->setToolTip(KindColumn, DoubtText(doubt));
        }
        top->setFirstColumnSpanned(true);
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const ChDiffRow& row = t.rows[r];
            auto* item = new QTreeWidgetItem(top);
            item->setData(KindColumn, RowRole, int(r));
            const bool checkable = row.kind != ChChange::Unchanged;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                           (checkable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
            // An unchanged row's box stays empty: it has nothing to apply.
            item->setCheckState(KindColumn, row.checked ? Qt::Checked : Qt::Unchecked);
            const TChannelRecord& shown = row.kind == ChChange::Missing ? row.before : row.after;
            item->setText(SidColumn, QString::number(shown.Sid));
            item->setTextAlignment(SidColumn, Qt::AlignRight | Qt::AlignVCenter);
            const QString oldName = UnpackName(row.before.Name);
            const QString newName = UnpackName(row.after.Name);
            item->setText(NameColumn, row.kind == ChChange::Changed && oldName != newName
                                          ? QStringLiteral("%1 \u2192 %2").arg(oldName, newName)
                                          : UnpackName(shown.Name));
            item->setText(PidsColumn, pidsText(shown));
        }
    };
    for (size_t k = 0; k < m_diff.transponders.size(); ++k)
        addGroup(m_diff.transponders[k], int(k));
    for (size_t k = 0; k < m_diff.lacking.size(); ++k)
        addGroup(m_diff.lacking[k], -1 - int(k));
    m_diffTree->expandAll();
    m_filling = false;
    relabel();
    showOrbitWarning();
    m_okButton->setEnabled(listReady());
}

ChDiffTransponder* ChannelUpdateDialog::group(int at) {
    if (at >= 0 && size_t(at) < m_diff.transponders.size())
        return &m_diff.transponders[size_t(at)];
    const int k = -1 - at;
    if (k >= 0 && size_t(k) < m_diff.lacking.size())
        return &m_diff.lacking[size_t(k)];
    return nullptr;
}

QString ChannelUpdateDialog::changesText(const ChDiffRow& row) const {
    const TChannelRecord& a = row.before;
    const TChannelRecord& b = row.after;
    QStringList parts;
    const auto part = [&](unsigned field, FieldCaption caption, const QString& before,
                          const QString& after) {
        if (row.fields & field)
            parts << QStringLiteral("%1 %2 \u2192 %3")
                         .arg(m_fieldCaptions[size_t(caption)], before, after);
    };
    const auto quoted = [](const NameField& name) {
        return QLatin1Char('\'') + UnpackName(name) + QLatin1Char('\'');
    };
    part(FieldName, CaptionName, quoted(a.Name), quoted(b.Name));
    part(FieldVideoPid, CaptionVideoPid, QString::number(a.VideoPid), QString::number(b.VideoPid));
    part(FieldAudioPid, CaptionAudioPid, QString::number(a.AudioPid), QString::number(b.AudioPid));
    part(FieldPcrPid, CaptionPcrPid, QString::number(a.PcrPid), QString::number(b.PcrPid));
    part(FieldScrambled, CaptionScrambled, ScrambledText(a.Scrambled), ScrambledText(b.Scrambled));
    part(FieldRadio, CaptionRadio, RadioText(a.Radio), RadioText(b.Radio));
    part(FieldVideoCodec, CaptionVideoCodec, VideoCodecText(a.VideoCodec),
         VideoCodecText(b.VideoCodec));
    part(FieldAudioCodec, CaptionAudioCodec, AudioCodecText(a.AudioCodec),
         AudioCodecText(b.AudioCodec));
    return parts.join(QLatin1String(", "));
}

void ChannelUpdateDialog::relabel() {
    if (m_filling)
        return;
    m_filling = true;
    for (int g = 0; g < m_diffTree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* top = m_diffTree->topLevelItem(g);
        const ChDiffTransponder* t = group(top->data(KindColumn, GroupRole).toInt());
        if (!t)
            continue;
        const QString name = transponderText(*t);
        top->setText(KindColumn, t->transponder < 0 ? m_lackingText.arg(name) : name);
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem* item = top->child(c);
            const size_t r = size_t(item->data(KindColumn, RowRole).toInt());
            const int kind = r < t->rows.size() ? int(t->rows[r].kind) : 0;
            item->setText(KindColumn, kind < m_kinds.size() ? m_kinds.at(kind) : QString());
            if (r < t->rows.size() && t->rows[r].kind == ChChange::Changed) {
                const QString changes = changesText(t->rows[r]);
                item->setText(ChangesColumn, changes);
                item->setToolTip(ChangesColumn, changes);
            }
        }
    }
    m_filling = false;
    m_summary->setText(listReady() ? ChDiffSummary(m_diff) : QString());
    QStringList notes = m_list.notes.shown();
    if (listReady())
        notes << ChDiffNotes(m_diff);
    m_notes->clear();
    m_notes->addItems(notes);
    for (int i = 0; i < m_notes->count(); ++i)
        m_notes->item(i)->setToolTip(m_notes->item(i)->text());
    m_notes->setVisible(!notes.isEmpty());
}

void ChannelUpdateDialog::itemChanged(QTreeWidgetItem* item) {
    const bool checked = item->checkState(KindColumn) == Qt::Checked;
    if (QTreeWidgetItem* top = item->parent()) {
        ChDiffTransponder* t = group(top->data(KindColumn, GroupRole).toInt());
        const size_t r = size_t(item->data(KindColumn, RowRole).toInt());
        if (t && r < t->rows.size())
            t->rows[r].checked = checked;
    } else if (ChDiffTransponder* t = group(item->data(KindColumn, GroupRole).toInt())) {
        t->checked = checked;
    }
    m_summary->setText(ChDiffSummary(m_diff));
}

void ChannelUpdateDialog::toggleSelectedRows() {
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItem* item : m_diffTree->selectedItems()) {
        if (item->flags() & Qt::ItemIsUserCheckable)
            items.push_back(item);
    }
    if (items.empty())
        return;
    // All of them checked when any is not, else all unchecked.
    bool anyUnchecked = false;
    for (const QTreeWidgetItem* item : items)
        anyUnchecked = anyUnchecked || item->checkState(KindColumn) != Qt::Checked;
    for (QTreeWidgetItem* item : items)
        item->setCheckState(KindColumn, anyUnchecked ? Qt::Checked : Qt::Unchecked);
}

bool ChannelUpdateDialog::orbitDiffers() const {
    uint16_t orbit = 0;
    return chosenOrbit(orbit) && m_satIndex >= 0 && m_satIndex < m_db.SatCount &&
           OrbitDistance(orbit, m_db.SatList[size_t(m_satIndex)].Orbit) > OrbitSlack;
}

void ChannelUpdateDialog::showOrbitWarning() {
    const bool differs = orbitDiffers();
    if (differs) {
        uint16_t orbit = 0;
        chosenOrbit(orbit);
        m_orbitWarning->setText(
            m_orbitText.arg(OrbitText(orbit), OrbitText(m_db.SatList[size_t(m_satIndex)].Orbit)));
    }
    m_orbitWarning->setVisible(differs);
}

void ChannelUpdateDialog::showTarget() {
    if (m_satIndex < 0 || m_satIndex >= m_db.SatCount) {
        setWindowTitle(m_caption);
        m_target->hide();
        return;
    }
    const TSatRecord& sat = m_db.SatList[size_t(m_satIndex)];
    const QString text = m_targetText.arg(UnpackName(sat.Name), OrbitText(sat.Orbit));
    setWindowTitle(text);
    m_target->setText(text);
    m_target->show();
}

bool ChannelUpdateDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_diffTree && event->type() == QEvent::KeyPress &&
        DifferenceKeys::TogglesRows(static_cast<QKeyEvent*>(event))) {
        toggleSelectedRows();
        return true;
    }
    return RecordDialog::eventFilter(watched, event);
}

void ChannelUpdateDialog::keyPressEvent(QKeyEvent* event) {
    switch (DifferenceKeys::EnterOf(event)) {
    case DifferenceKeys::Enter::Apply:
        if (m_okButton->isEnabled())
            okClicked();
        return;
    case DifferenceKeys::Enter::Ignore:
        return;
    case DifferenceKeys::Enter::None:
        break;
    }
    RecordDialog::keyPressEvent(event);
}

void ChannelUpdateDialog::okClicked() {
    if (!listReady())
        return;
    if (orbitDiffers()) {
        uint16_t orbit = 0;
        chosenOrbit(orbit);
        if (!m_prompts.askYesNo(
                this, m_orbitQuestion.arg(OrbitText(orbit),
                                          OrbitText(m_db.SatList[size_t(m_satIndex)].Orbit))))
            return;
    }
    const Result r = m_document.applyChannelUpdate(m_satIndex, PlanFromDiff(m_diff));
    // A refusal changed nothing: the user may uncheck rows and try again.
    if (!r) {
        m_prompts.showError(this, r.error);
        return;
    }
    accept();
}
