#include "editors/transponderupdatedialog.h"

#include "database/codetables.h"
#include "database/diseqc.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "editors/differencekeys.h"
#include "editors/listreadprogress.h"
#include "localisation/languagecontroller.h"
#include "localisation/pluralforms.h"
#include "widgets/dialogparts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

using namespace TpLists;

namespace {
enum Column {
    KindColumn,
    PolarityColumn,
    FrequencyColumn,
    SymbolRateColumn,
    ChannelsColumn,
    ColumnCount
};

QTableWidgetItem* cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The list's value, or the transponder's; "old → new" where they differ.
QString valueText(const TpDiffRow& row, int oldValue, int newValue) {
    if (row.kind == TpChange::New)
        return QString::number(newValue);
    if (row.kind == TpChange::Missing || oldValue == newValue)
        return QString::number(oldValue);
    return QStringLiteral("%1 \u2192 %2").arg(oldValue).arg(newValue);
}
} // namespace

TransponderUpdateDialog::TransponderUpdateDialog(DatabaseDocument& document, Prompts& prompts,
                                                 QWidget* parent)
    : RecordDialog(document, parent, QStringLiteral("F_TpUpdate"),
                   QStringLiteral("Update Transponders")),
      m_prompts(prompts),
      m_reader([](const QString& path, TpListFile& file, ReadProgress* progress) {
          return ReadTpList(path, file, progress);
      }) {
    m_scanTables = InstalledScanTables();
    buildControls();
    registerTexts();
}

void TransponderUpdateDialog::buildControls() {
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
    connect(m_fileButton, &QPushButton::clicked, this, &TransponderUpdateDialog::fileClicked);
    source->addWidget(m_sourceLabel, 1);
    source->addWidget(m_fileButton);
    layout->addLayout(source);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    auto* tables = new QVBoxLayout;
    m_tableSearch = new QLineEdit(this);
    m_tableSearch->setObjectName(QStringLiteral("cxTE_TableSearch"));
    m_tableSearch->setClearButtonEnabled(true);
    m_tableList = new QListWidget(this);
    m_tableList->setObjectName(QStringLiteral("cxLB_Tables"));
    m_tableList->setFixedWidth(190);
    m_tableSearch->setFixedWidth(190);
    connect(m_tableSearch, &QLineEdit::textChanged, this, &TransponderUpdateDialog::filterTables);
    connect(m_tableSearch, &QLineEdit::returnPressed, this, [this] {
        for (int i = 0; i < m_tableList->count(); ++i) {
            if (!m_tableList->item(i)->isHidden()) {
                m_tableList->setCurrentRow(i);
                return;
            }
        }
    });
    connect(m_tableList, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { tableChosen(item); });
    tables->addWidget(m_tableSearch);
    tables->addWidget(m_tableList, 1);
    middle->addLayout(tables);
    // Without the scan tables there is only the file button.
    m_tableSearch->setVisible(!m_scanTables.empty());
    m_tableList->setVisible(!m_scanTables.empty());

    auto* right = new QVBoxLayout;
    auto* options = new QGridLayout;
    options->setHorizontalSpacing(8);
    m_listSatelliteLabel = DialogParts::labelPanel(QStringLiteral("LabelListSatellite"), this);
    m_listSatellite = DialogParts::fixedList(QStringLiteral("cxCB_ListSatellite"), this);
    m_listSatellite->setFixedHeight(DialogParts::RowHeight);
    m_listSatellite->setMinimumWidth(DialogParts::ControlWidth);
    connect(m_listSatellite, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_filling)
            showDifference();
    });
    m_toleranceLabel = DialogParts::labelPanel(QStringLiteral("LabelTolerance"), this);
    m_tolerance = new QSpinBox(this);
    m_tolerance->setObjectName(QStringLiteral("cxSE_Tolerance"));
    m_tolerance->setRange(0, 50);
    m_tolerance->setValue(DefaultTolerance);
    m_tolerance->setSuffix(QStringLiteral(" MHz"));
    m_tolerance->setAlignment(Qt::AlignRight);
    m_tolerance->setFixedSize(90, DialogParts::RowHeight);
    connect(m_tolerance, &QSpinBox::valueChanged, this, [this](int) {
        if (!m_filling)
            showDifference();
    });
    options->addWidget(m_listSatelliteLabel, 0, 0);
    options->addWidget(m_listSatellite, 0, 1);
    options->addWidget(m_toleranceLabel, 1, 0);
    options->addWidget(m_tolerance, 1, 1, Qt::AlignLeft);
    options->setColumnStretch(1, 1);
    right->addLayout(options);

    // The satellite the update changes, named where the difference is.
    m_target = new QLabel(this);
    m_target->setObjectName(QStringLiteral("cxL_Target"));
    m_target->setTextFormat(Qt::PlainText);
    m_target->setStyleSheet(QStringLiteral("font-weight: bold;"));
    right->addWidget(m_target);

    m_orbitWarning = new QLabel(this);
    m_orbitWarning->setObjectName(QStringLiteral("cxL_OrbitWarning"));
    m_orbitWarning->setWordWrap(true);
    m_orbitWarning->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    m_orbitWarning->hide();
    right->addWidget(m_orbitWarning);

    m_diffTable = new QTableWidget(0, ColumnCount, this);
    m_diffTable->setObjectName(QStringLiteral("cxGTV_TpDiff"));
    m_diffTable->verticalHeader()->hide();
    m_diffTable->verticalHeader()->setDefaultSectionSize(20);
    m_diffTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_diffTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control; Space and Enter toggle the
    // selected rows.
    m_diffTable->setTabKeyNavigation(false);
    m_diffTable->installEventFilter(this);
    // The words take what they need, the numbers share the rest.
    QHeaderView* header = m_diffTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(KindColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(PolarityColumn, QHeaderView::ResizeToContents);
    connect(m_diffTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() != KindColumn)
            return;
        const size_t row = size_t(item->row());
        if (row < m_diff.rows.size())
            m_diff.rows[row].checked = item->checkState() == Qt::Checked;
        showRemovalWarning();
        if (m_newSatellite)
            m_okButton->setEnabled(m_diff.anyChecked());
    });
    right->addWidget(m_diffTable, 1);
    auto* checkButtons = new QHBoxLayout;
    checkButtons->setSpacing(6);
    const auto checkButton = [&](const char* name, const std::vector<TpChange>& kinds,
                                 bool checked) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, kinds, checked] { checkRows(kinds, checked); });
        checkButtons->addWidget(button);
        return button;
    };
    m_checkAllButton = checkButton("cxButton_CheckAll", {}, true);
    m_checkNoneButton = checkButton("cxButton_CheckNone", {}, false);
    m_checkNewButton = checkButton("cxButton_CheckNew", {TpChange::New}, true);
    m_checkChangedButton = checkButton("cxButton_CheckChanged", {TpChange::Changed}, true);
    checkButtons->addStretch(1);
    right->addLayout(checkButtons);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("cxL_Summary"));
    m_summary->setWordWrap(true);
    m_removalWarning = new QLabel(this);
    m_removalWarning->setObjectName(QStringLiteral("cxL_RemovalWarning"));
    m_removalWarning->setWordWrap(true);
    m_removalWarning->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    DialogParts::keepPlaceWhenHidden(m_removalWarning);
    // The reader's notes on the chosen satellite: lines skipped, values
    // changed, duplicates.
    m_notes = new QListWidget(this);
    m_notes->setObjectName(QStringLiteral("cxLB_Notes"));
    m_notes->setFixedHeight(58);
    m_notes->setTextElideMode(Qt::ElideMiddle);
    m_notes->hide();
    right->addWidget(m_summary);
    right->addWidget(m_notes);
    right->addWidget(m_removalWarning);
    middle->addLayout(right, 1);
    layout->addLayout(middle, 1);

    layout->addWidget(DialogParts::bevel(QStringLiteral("Bevel1"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_okButton = DialogParts::okButton(QStringLiteral("cxButton_OK"), this);
    m_cancelButton = DialogParts::okButton(QStringLiteral("cxButton_Cancel"), this);
    m_cancelButton->setDefault(false);
    m_cancelButton->setAutoDefault(false);
    // Enter in the search field chooses a table; it must not apply the
    // update as well.
    m_okButton->setDefault(false);
    m_okButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &TransponderUpdateDialog::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);
    // The search first, where typing finds a table; without the tables the
    // first field shown is "File...".
    QWidget* const order[] = {
        m_tableSearch, m_tableList,      m_fileButton,      m_listSatellite,  m_tolerance,
        m_diffTable,   m_checkAllButton, m_checkNoneButton, m_checkNewButton, m_checkChangedButton,
        m_notes,       m_okButton,       m_cancelButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Resizable; the size stays for the next opening.
    setMinimumSize(720, 480);
    resize(780, 560);
    setSizeGripEnabled(true);
}

void TransponderUpdateDialog::registerTexts() {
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
    text(QStringLiteral("F_TpUpdate.Caption"), QStringLiteral("Update Transponders"),
         &m_updateCaption, retitle);
    text(QStringLiteral("NewSatellite.Caption"), QStringLiteral("New Satellite from List"),
         &m_newCaption, retitle);
    text(QStringLiteral("NoSource.Caption"), QStringLiteral("No list chosen"), &m_noSource, [this] {
        if (m_sourceName.isEmpty())
            m_sourceLabel->setText(m_noSource);
    });
    // Texts only: the user's check marks stay.
    const auto refresh = [this] { relabel(); };
    text(QStringLiteral("RemovalWarning.Caption"),
         QStringLiteral("The checked removals delete %1 {1:channel|channels}."), &m_removalText,
         [this] { showRemovalWarning(); });
    text(QStringLiteral("NewSatSummary.Caption"),
         QStringLiteral("%1: %2 {2:transponder|transponders}"), &m_newSatSummary, refresh);
    text(QStringLiteral("OrbitWarning.Caption"),
         QStringLiteral("This list is for %1, the satellite is at %2: it may be another "
                        "satellite's."),
         &m_orbitText, [this] { showOrbitWarning(); });
    text(QStringLiteral("OrbitQuestion.Caption"),
         QStringLiteral("The list is for %1, the satellite is at %2. Update the satellite from "
                        "it all the same?"),
         &m_orbitQuestion);
    text(QStringLiteral("RemoveAllQuestion.Caption"),
         QStringLiteral("The checked rows remove every transponder of %1 (%2 "
                        "{2:transponder|transponders}, %3 {3:channel|channels}). Remove them?"),
         &m_removeAllQuestion);
    text(QStringLiteral("NoTransponders.Caption"), QStringLiteral("%1 holds no transponders."),
         &m_noTransponders, refresh);
    text(QStringLiteral("SkippedLines.Caption"),
         QStringLiteral("%1 unreadable {1:line|lines} of the list skipped."), &m_skippedText,
         refresh);
    text(QStringLiteral("Reading.Caption"), QStringLiteral("Reading %1..."), &m_readingText);
    text(QStringLiteral("NewSatPort.Caption"),
         QStringLiteral("It goes on %1, %2, the first port no other satellite uses."),
         &m_freePortText, refresh);
    text(QStringLiteral("NewSatPortTaken.Caption"),
         QStringLiteral("Every %1 port is taken: it shares %2 with the template."),
         &m_takenPortText, refresh);
    text(QStringLiteral("Target.Caption"), QStringLiteral("Update the transponders of %1 (%2)"),
         &m_targetText, [this] { showTarget(); });
    widgetText(m_checkAllButton, QStringLiteral("Check All"));
    widgetText(m_checkNoneButton, QStringLiteral("Check None"));
    widgetText(m_checkNewButton, QStringLiteral("Check New"));
    widgetText(m_checkChangedButton, QStringLiteral("Check Changed"));
    widgetText(m_fileButton, QStringLiteral("File..."));
    widgetText(m_listSatelliteLabel, QStringLiteral("Satellite"));
    widgetText(m_toleranceLabel, QStringLiteral("Tolerance"));
    widgetText(m_okButton, QStringLiteral("OK"));
    widgetText(m_cancelButton, QStringLiteral("Cancel"));
    languageController()->registerText(
        QStringLiteral("cxTE_TableSearch.Properties.Placeholder"),
        QStringLiteral("Search the scan tables"),
        [this](const QString& t) { m_tableSearch->setPlaceholderText(t); });
    languageController()->registerItems(QStringLiteral("cxGTV_TpDiff.Kinds"),
                                        {QStringLiteral("New"), QStringLiteral("Changed"),
                                         QStringLiteral("Unchanged"),
                                         QStringLiteral("Not in the list")},
                                        [this, refresh](const QStringList& items) {
                                            m_kinds = items;
                                            refresh();
                                        });
    languageController()->registerItems(
        QStringLiteral("cxGTV_TpDiff.Columns"),
        {QStringLiteral("Change"), QStringLiteral("Pol."), QStringLiteral("Frequency"),
         QStringLiteral("Symbol Rate"), QStringLiteral("Channels")},
        [this](const QStringList& items) { m_diffTable->setHorizontalHeaderLabels(items); });
    text(QStringLiteral("odTpList.Title"), QStringLiteral("Open Transponder List"), &m_fileTitle);
    text(QStringLiteral("odTpList.Filter"), QStringLiteral("All transponder lists"), &m_allFilter);
    text(QStringLiteral("odTpList.FilterScan"), QStringLiteral("DVB scan tables"), &m_scanFilter);
    text(QStringLiteral("odTpList.FilterEnigma2"), QStringLiteral("Enigma2 satellite lists"),
         &m_enigmaFilter);
    text(QStringLiteral("odTpList.FilterIni"), QStringLiteral("Transponder .ini files"),
         &m_iniFilter);
}

void TransponderUpdateDialog::LoadSatellite(int satIndex) {
    load(false, satIndex);
}

void TransponderUpdateDialog::LoadNewSatellite(int templateSatIndex) {
    load(true, templateSatIndex);
}

void TransponderUpdateDialog::load(bool newSatellite, int satIndex) {
    m_newSatellite = newSatellite;
    m_satIndex = newSatellite ? -1 : satIndex;
    m_templateSatIndex = newSatellite ? satIndex : -1;
    showTarget();
    m_toleranceLabel->setVisible(!newSatellite);
    m_tolerance->setVisible(!newSatellite);
    // Every opening starts afresh; only the last folder is kept.
    m_filling = true;
    m_tolerance->setValue(DefaultTolerance);
    m_filling = false;
    const bool valid = satIndex >= 0 && satIndex < m_db.SatCount;
    fillTables(valid ? m_db.SatList[size_t(satIndex)].Orbit : 0, valid);
    m_diffTable->scrollToTop();
}

void TransponderUpdateDialog::fillTables(uint16_t orbit, bool hasOrbit) {
    m_filling = true;
    m_list = {};
    m_sourceName.clear();
    m_sourceLabel->setText(m_noSource);
    m_tableSearch->clear();
    m_tableList->clear();
    for (const ScanTable& t : m_scanTables) {
        auto* item = new QListWidgetItem(t.name, m_tableList);
        item->setData(Qt::UserRole, t.path);
    }
    m_tableSearch->setVisible(!m_scanTables.empty());
    m_tableList->setVisible(!m_scanTables.empty());
    m_filling = false;
    const int at = hasOrbit ? TableAtOrbit(m_scanTables, orbit) : -1;
    if (at >= 0) {
        m_tableList->setCurrentRow(at); // reads it
        m_tableList->scrollToItem(m_tableList->currentItem(), QAbstractItemView::PositionAtCenter);
    } else {
        m_tableList->setCurrentRow(-1);
        fillListSatellites();
    }
}

void TransponderUpdateDialog::filterTables(const QString& text) {
    const QString wanted = text.trimmed();
    for (int i = 0; i < m_tableList->count(); ++i) {
        QListWidgetItem* item = m_tableList->item(i);
        item->setHidden(!wanted.isEmpty() && !item->text().contains(wanted, Qt::CaseInsensitive));
    }
    // A difference whose table the search hides is no longer the one in
    // view: OK must not apply it.
    QListWidgetItem* current = m_tableList->currentItem();
    if (current && current->isHidden()) {
        m_filling = true;
        m_tableList->setCurrentRow(-1);
        m_list = {};
        m_sourceName.clear();
        m_sourceLabel->setText(m_noSource);
        m_filling = false;
        fillListSatellites();
    }
}

void TransponderUpdateDialog::tableChosen(QListWidgetItem* item) {
    if (m_filling || !item)
        return;
    OpenList(item->data(Qt::UserRole).toString());
}

void TransponderUpdateDialog::fileClicked() {
    FileDialogSpec dialog;
    dialog.title = m_fileTitle;
    dialog.filterDescription = m_allFilter;
    // The scan tables' files have no extension.
    dialog.pattern = QStringLiteral("*");
    dialog.moreFilters = {m_scanFilter + QStringLiteral(" (*)"),
                          m_enigmaFilter + QStringLiteral(" (*.xml)"),
                          m_iniFilter + QStringLiteral(" (*.ini)")};
    const QString path = m_prompts.openFileName(this, dialog, m_lastFileName);
    if (path.isEmpty())
        return;
    if (OpenList(path)) {
        m_filling = true;
        m_tableList->setCurrentRow(-1);
        m_filling = false;
    }
}

Result TransponderUpdateDialog::readOffThread(const QString& path, TpListFile& file,
                                              bool& cancelled) {
    return ListReadProgress::ReadOffThread(
        this, m_readingText.arg(QFileInfo(path).fileName()), m_cancelButton->text(),
        [&](ReadProgress* progress) { return m_reader(path, file, progress); }, cancelled);
}

bool TransponderUpdateDialog::OpenList(const QString& path) {
    // The progress box runs events: no second read meanwhile.
    if (m_reading)
        return false;
    m_reading = true;
    TpListFile file;
    bool cancelled = false;
    const Result r = readOffThread(path, file, cancelled);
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
    fillListSatellites();
    return true;
}

void TransponderUpdateDialog::fillListSatellites() {
    m_filling = true;
    m_listSatellite->clear();
    QStringList names;
    for (const TpSatellite& s : m_list.satellites) {
        QString name = s.name;
        if (s.hasOrbit)
            name += QStringLiteral(" (") + OrbitText(s.orbit) + QLatin1Char(')');
        names << name;
    }
    m_listSatellite->addItems(names);
    int at = 0;
    const int orbitOf = m_newSatellite ? m_templateSatIndex : m_satIndex;
    if (orbitOf >= 0 && orbitOf < m_db.SatCount && m_list.satellites.size() > 1)
        at = qMax(0, SatelliteAtOrbit(m_list, m_db.SatList[size_t(orbitOf)].Orbit));
    m_listSatellite->setCurrentIndex(m_list.satellites.empty() ? -1 : at);
    // Only a list of several satellites needs the choice.
    const bool several = m_list.satellites.size() > 1;
    m_listSatellite->setVisible(several);
    m_listSatelliteLabel->setVisible(several);
    m_filling = false;
    showDifference();
}

const TpSatellite* TransponderUpdateDialog::chosenSatellite() const {
    const int at = m_listSatellite->currentIndex();
    if (at < 0 || size_t(at) >= m_list.satellites.size())
        return nullptr;
    return &m_list.satellites[size_t(at)];
}

void TransponderUpdateDialog::showDifference() {
    m_filling = true;
    m_diffTable->setRowCount(0);
    const TpSatellite* list = chosenSatellite();
    m_diff = {};
    if (list && m_newSatellite)
        m_diff = NewSatelliteRows(m_db, m_templateSatIndex, *list);
    else if (list)
        m_diff = DiffTransponders(m_db, m_satIndex, *list, m_tolerance->value());
    const QIcon doubtIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon noteIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    m_diffTable->setRowCount(int(m_diff.rows.size()));
    int row = 0;
    for (const TpDiffRow& r : m_diff.rows) {
        QTableWidgetItem* kind = cell(QString(), false);
        kind->setFlags(kind->flags() | Qt::ItemIsUserCheckable);
        kind->setCheckState(r.checked ? Qt::Checked : Qt::Unchecked);
        m_diffTable->setItem(row, KindColumn, kind);
        m_diffTable->setItem(row, PolarityColumn, cell(PolarityText(r.polarity), false));
        m_diffTable->setItem(row, FrequencyColumn,
                             cell(valueText(r, r.oldFrequency, r.newFrequency), true));
        m_diffTable->setItem(row, SymbolRateColumn,
                             cell(valueText(r, r.oldSymbolRate, r.newSymbolRate), true));
        m_diffTable->setItem(
            row, ChannelsColumn,
            cell(r.kind == TpChange::New ? QString() : QString::number(r.channels), true));
        // The reason a row is left unchecked, and what the reader said of
        // its entry, on every cell of the row; the marker on the first.
        QStringList notes;
        if (r.doubts != DoubtNone)
            notes << DoubtText(r);
        if (list && r.entry >= 0 && size_t(r.entry) < list->entries.size() &&
            !list->entries[size_t(r.entry)].note.isEmpty())
            notes << list->entries[size_t(r.entry)].note;
        if (!notes.isEmpty()) {
            kind->setIcon(r.doubts != DoubtNone ? doubtIcon : noteIcon);
            const QString tip = notes.join(u'\n');
            for (int c = 0; c < ColumnCount; ++c)
                m_diffTable->item(row, c)->setToolTip(tip);
        }
        ++row;
    }
    // A new satellite's transponders carry no channels yet.
    m_diffTable->setColumnHidden(ChannelsColumn, m_newSatellite);
    m_filling = false;
    relabel();
    showOrbitWarning();
    showNotes();
    m_okButton->setEnabled(list != nullptr && !list->entries.empty() &&
                           (!m_newSatellite || m_diff.anyChecked()));
    showRemovalWarning();
}

void TransponderUpdateDialog::relabel() {
    if (m_filling)
        return;
    m_filling = true;
    for (int row = 0; row < m_diffTable->rowCount(); ++row) {
        const int kind = size_t(row) < m_diff.rows.size() ? int(m_diff.rows[size_t(row)].kind)
                                                          : int(TpChange::New);
        if (QTableWidgetItem* item = m_diffTable->item(row, KindColumn))
            item->setText(kind < m_kinds.size() ? m_kinds.at(kind) : QString());
    }
    m_filling = false;
    const TpSatellite* list = chosenSatellite();
    const QString name = list && list->name.isEmpty() ? m_sourceName
                         : list                       ? list->name
                                                      : QString();
    QString summary;
    if (!list)
        summary.clear();
    else if (list->entries.empty())
        summary = m_noTransponders.arg(name);
    else if (m_newSatellite)
        summary = CountedText(m_newSatSummary, {name, QString::number(list->entries.size())});
    else
        summary = DiffSummary(m_diff);
    if (list && m_newSatellite && m_diff.doubtful() > 0)
        summary += QStringLiteral("; ") +
                   CountedConstText("TpDiffDoubtful", {QString::number(m_diff.doubtful())});
    // Which switch port the new satellite gets.
    if (list && m_newSatellite && m_templateSatIndex >= 0 && m_templateSatIndex < m_db.SatCount) {
        const TSatRecord& t = m_db.SatList[size_t(m_templateSatIndex)];
        if (IsSwitchType(t.DiseqcType)) {
            const int free = FirstFreeSwitchPort(m_db, t.DiseqcType);
            const QString type = DiseqcTypeText(t.DiseqcType);
            summary +=
                u' ' +
                (free >= 0 ? m_freePortText.arg(type, DiseqcPortText(t.DiseqcType, uint8_t(free)))
                           : m_takenPortText.arg(type, DiseqcPortText(t.DiseqcType, t.DiseqcPort)));
        }
    }
    const int skipped = list ? SkippedFor(m_list, m_listSatellite->currentIndex()) : 0;
    if (skipped > 0)
        summary += u' ' + CountedText(m_skippedText, {QString::number(skipped)});
    m_summary->setText(summary);
}

void TransponderUpdateDialog::showRemovalWarning() {
    const int removed = m_newSatellite ? 0 : m_diff.channelsRemoved();
    m_removalWarning->setText(CountedText(m_removalText, {QString::number(removed)}));
    m_removalWarning->setVisible(removed > 0);
}

bool TransponderUpdateDialog::orbitDiffers() const {
    const TpSatellite* list = chosenSatellite();
    return !m_newSatellite && list && list->hasOrbit && m_satIndex >= 0 &&
           m_satIndex < m_db.SatCount &&
           OrbitDistance(list->orbit, m_db.SatList[size_t(m_satIndex)].Orbit) > OrbitSlack;
}

void TransponderUpdateDialog::showOrbitWarning() {
    const bool differs = orbitDiffers();
    if (differs)
        m_orbitWarning->setText(m_orbitText.arg(OrbitText(chosenSatellite()->orbit),
                                                OrbitText(m_db.SatList[size_t(m_satIndex)].Orbit)));
    m_orbitWarning->setVisible(differs);
}

void TransponderUpdateDialog::showNotes() {
    m_notes->clear();
    const QStringList notes =
        chosenSatellite() ? NotesFor(m_list, m_listSatellite->currentIndex()) : QStringList();
    m_notes->addItems(notes);
    for (int i = 0; i < m_notes->count(); ++i)
        m_notes->item(i)->setToolTip(m_notes->item(i)->text());
    m_notes->setVisible(!notes.isEmpty());
}

bool TransponderUpdateDialog::confirmed() {
    if (m_newSatellite)
        return true;
    const TSatRecord& sat = m_db.SatList[size_t(m_satIndex)];
    if (orbitDiffers() &&
        !m_prompts.askYesNo(
            this, m_orbitQuestion.arg(OrbitText(chosenSatellite()->orbit), OrbitText(sat.Orbit))))
        return false;
    if (m_diff.removesEveryTransponder() &&
        !m_prompts.askYesNo(
            this, CountedText(m_removeAllQuestion,
                              {UnpackName(sat.Name), QString::number(m_diff.transponders()),
                               QString::number(m_diff.channelsRemoved())})))
        return false;
    return true;
}

void TransponderUpdateDialog::showTarget() {
    const bool valid = m_satIndex >= 0 && m_satIndex < m_db.SatCount;
    if (m_newSatellite || !valid) {
        setWindowTitle(m_newSatellite ? m_newCaption : m_updateCaption);
        m_target->hide();
        return;
    }
    const TSatRecord& sat = m_db.SatList[size_t(m_satIndex)];
    const QString text = m_targetText.arg(UnpackName(sat.Name), OrbitText(sat.Orbit));
    setWindowTitle(text);
    m_target->setText(text);
    m_target->show();
}

void TransponderUpdateDialog::checkRows(const std::vector<TpChange>& kinds, bool checked) {
    m_filling = true;
    for (size_t row = 0; row < m_diff.rows.size(); ++row) {
        TpDiffRow& r = m_diff.rows[row];
        const bool named =
            kinds.empty() || std::find(kinds.begin(), kinds.end(), r.kind) != kinds.end();
        // Unchanged rows have nothing to apply.
        if (!named || r.kind == TpChange::Unchanged)
            continue;
        r.checked = checked;
        if (QTableWidgetItem* item = m_diffTable->item(int(row), KindColumn))
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    showRemovalWarning();
    if (m_newSatellite)
        m_okButton->setEnabled(m_diff.anyChecked());
}

void TransponderUpdateDialog::toggleSelectedRows() {
    const QModelIndexList selected = m_diffTable->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // All of them checked when any is not, else all unchecked.
    bool anyUnchecked = false;
    for (const QModelIndex& index : selected) {
        if (QTableWidgetItem* item = m_diffTable->item(index.row(), KindColumn))
            anyUnchecked = anyUnchecked || item->checkState() != Qt::Checked;
    }
    for (const QModelIndex& index : selected) {
        if (QTableWidgetItem* item = m_diffTable->item(index.row(), KindColumn))
            item->setCheckState(anyUnchecked ? Qt::Checked : Qt::Unchecked);
    }
}

bool TransponderUpdateDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_diffTable && event->type() == QEvent::KeyPress &&
        DifferenceKeys::TogglesRows(static_cast<QKeyEvent*>(event))) {
        toggleSelectedRows();
        return true;
    }
    return RecordDialog::eventFilter(watched, event);
}

void TransponderUpdateDialog::keyPressEvent(QKeyEvent* event) {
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

void TransponderUpdateDialog::okClicked() {
    const TpSatellite* list = chosenSatellite();
    if (!list || !confirmed())
        return;
    Result r;
    if (m_newSatellite) {
        TpSatellite named = *list;
        if (named.name.isEmpty())
            named.name = QFileInfo(m_sourceName).completeBaseName();
        // The checked rows only, in the list's order.
        std::vector<char> taken(list->entries.size(), 0);
        for (const TpDiffRow& row : m_diff.rows) {
            if (row.checked && row.entry >= 0 && size_t(row.entry) < taken.size())
                taken[size_t(row.entry)] = 1;
        }
        named.entries.clear();
        for (size_t e = 0; e < taken.size(); ++e) {
            if (taken[e])
                named.entries.push_back(list->entries[e]);
        }
        r = m_document.newSatelliteFromList(named, m_templateSatIndex);
    } else {
        r = m_document.applyTransponderUpdate(m_satIndex, PlanFromDiff(m_diff));
    }
    // A refusal changed nothing: the user may uncheck rows and try again.
    if (!r) {
        m_prompts.showError(this, r.error);
        return;
    }
    accept();
}
