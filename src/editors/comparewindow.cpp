#include "editors/comparewindow.h"

#include "compare/copyplan.h"
#include "database/codetables.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "document/databasechecker.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "widgets/dialogparts.h"
#include "widgets/prompts.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {
constexpr int KindRole = Qt::UserRole;
constexpr int ThereRole = Qt::UserRole + 1;
constexpr int HereRole = Qt::UserRole + 2;
constexpr int PresenceRole = Qt::UserRole + 3;
// A field difference row: the field's name, each side's value (text and
// number) and whether it is a name.
constexpr int FieldRole = Qt::UserRole + 4;
constexpr int HereTextRole = Qt::UserRole + 5;
constexpr int ThereTextRole = Qt::UserRole + 6;
constexpr int HereValueRole = Qt::UserRole + 7;
constexpr int ThereValueRole = Qt::UserRole + 8;
constexpr int IsTextRole = Qt::UserRole + 9;

constexpr int MinValueWidth = 140;
constexpr int ValuePadding = 24; // the cell's margins and some air
constexpr int ButtonPadding = 32;

bool isFieldRow(const QTreeWidgetItem* item) {
    return item->data(0, FieldRole).isValid();
}

// The caption of each compared field, worded as the record windows word it.
const struct {
    const char* field;
    const char* key;
    const char* text;
} FieldCaptions[] = {
    {"LnbIndex", "sFieldLnbIndex", "LNB"},
    {"LnbIndex.LnbType", "sFieldLnbType", "LNB Type"},
    {"LnbIndex.SwitchFreq", "sFieldSwitchFreq", "LNB Switch Freq"},
    {"LnbIndex.Circular", "sFieldCircular", "LNB Circular"},
    {"LnbIndex.Power", "sFieldLnbOwnPower", "Power of the LNB"},
    {"LnbIndex.Editable", "sFieldEditable", "LNB Editable"},
    {"DiseqcType", "sFieldDiseqcType", "DiSEqC Type"},
    {"DiseqcPort", "sFieldDiseqcPort", "DiSEqC Port"},
    {"LnbPower", "sFieldLnbPower", "LNB Power"},
    {"Network", "sFieldNetwork", "Network"},
    {"Frequency", "sFieldFrequency", "Frequency"},
    {"SymbolRate", "sFieldSymbolRate", "Symbol Rate"},
    {"Polarity", "sFieldPolarity", "Polarity"},
    {"Name", "sFieldName", "Channel Name"},
    {"VideoPid", "sFieldVideoPid", "Video PID"},
    {"AudioPid", "sFieldAudioPid", "Audio PID"},
    {"PcrPid", "sFieldPcrPid", "PCR PID"},
    {"Scrambled", "sFieldScrambled", "Scrambled"},
    {"Radio", "sFieldRadio", "TV / Radio"},
    {"VideoCodec", "sFieldVideoCodec", "Video Codec"},
    {"AudioCodec", "sFieldAudioCodec", "Audio Codec"},
};

// A code's text as the lists show it, empty for a field without codes or
// a code past its table (shown as the number then).
QString codeText(const QString& field, unsigned code, int diseqcType) {
    const auto inTable = [code](const QStringList& items, const QString& text) {
        return code < unsigned(items.size()) ? text : QString();
    };
    if (field == QLatin1String("LnbIndex.LnbType"))
        return inTable(EditorItems::lnbType(), LnbTypeText(int(code)));
    if (field == QLatin1String("LnbIndex.Power") || field == QLatin1String("LnbPower"))
        return inTable(EditorItems::lnbPower(), LnbPowerText(int(code)));
    if (field == QLatin1String("LnbIndex.Circular") || field == QLatin1String("LnbIndex.Editable"))
        return code <= 1 ? FlagText(uint8_t(code)) : QString();
    if (field == QLatin1String("DiseqcType"))
        return inTable(EditorItems::diseqcType(), DiseqcTypeText(int(code)));
    if (field == QLatin1String("DiseqcPort"))
        return code <= 0xFF ? DiseqcPortText(diseqcType, uint8_t(code)) : QString();
    if (field == QLatin1String("Polarity"))
        return inTable(EditorItems::polarity(), PolarityText(int(code)));
    if (field == QLatin1String("Scrambled"))
        return ScrambledText(uint16_t(code));
    if (field == QLatin1String("Radio"))
        return code <= 1 ? RadioText(uint8_t(code)) : QString();
    if (field == QLatin1String("VideoCodec"))
        return inTable(EditorItems::videoCodec(), VideoCodecText(int(code)));
    if (field == QLatin1String("AudioCodec"))
        return inTable(EditorItems::audioCodec(), AudioCodecText(int(code)));
    return {};
}
} // namespace

CompareWindow::CompareWindow(DatabaseDocument& document, DatabaseChecker& checker, Prompts& prompts,
                             QWidget* parent)
    : QDialog(parent), m_document(document), m_checker(checker), m_prompts(prompts) {
    setObjectName(QStringLiteral("F_Compare"));
    DialogParts::setUpDialog(this);
    // A list to read through: the window can grow.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_languageController = new LanguageController(objectName(), this);
    m_languageController->registerText(QStringLiteral("F_Compare.Caption"),
                                       QStringLiteral("Compare"),
                                       [this](const QString& t) { setWindowTitle(t); });

    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("lbFile"));
    m_fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("cxTL_Compare"));
    m_tree->setColumnCount(3);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->header()->setStretchLastSection(true);
    m_tree->header()->resizeSection(0, 300);
    m_tree->header()->resizeSection(1, MinValueWidth);

    m_copyButton = new QPushButton(this);
    m_copyButton->setObjectName(QStringLiteral("cxB_Copy"));
    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("cxB_Close"));
    connect(m_copyButton, &QPushButton::clicked, this, &CompareWindow::copyClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_copyButton);
    buttons->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_fileLabel);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    resize(720, 480);

    const struct {
        const char* key;
        const char* text;
    } texts[] = {
        {"cxTL_CompareRecord.Caption", "Record"},
        {"cxTL_CompareHere.Caption", "This database"},
        {"cxTL_CompareThere.Caption", "Other database"},
        {"cxB_Copy.Caption", "Copy checked records here"},
        {"cxB_Close.Caption", "Close"},
        {"lbFile.Caption", "Compared with %1"},
        {"sOnlyHere", "Only here"},
        {"sOnlyThere", "Only there"},
        {"sDifferent", "Different"},
        {"sSame", "No differences"},
        {"sSatellite", "Satellite %1 (%2)"},
        {"sTransponder", "Transponder %1 %2 %3"},
        {"sChannel", "Channel %1 (SID %2)"},
    };
    for (const auto& t : texts)
        m_languageController->registerText(QLatin1String(t.key), QLatin1String(t.text),
                                           [](const QString&) {});
    for (const auto& c : FieldCaptions)
        m_languageController->registerText(QLatin1String(c.key), QLatin1String(c.text),
                                           [](const QString&) {});
    connect(m_languageController, &LanguageController::languageChanged, this,
            &CompareWindow::retranslateTree);
    m_copyButton->setText(m_languageController->text(QStringLiteral("cxB_Copy.Caption")));
    m_closeButton->setText(m_languageController->text(QStringLiteral("cxB_Close.Caption")));
    retranslateTree();

    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0) {
            childCheckChanged(item);
            updateCopyButton();
        }
    });
    updateCopyButton();
}

CompareWindow::~CompareWindow() = default;

bool CompareWindow::LoadOther(const QString& fileName) {
    auto other = std::make_unique<Database>();
    const Result r =
        IsLgdFileName(fileName) ? ImportLGD(*other, fileName) : LoadDB5(*other, fileName);
    if (!r) {
        m_prompts.showError(parentWidget(), r.error);
        return false;
    }
    m_other = std::move(other);
    m_otherName = QFileInfo(fileName).fileName();
    fillTree();
    return true;
}

QString CompareWindow::recordText(Kind kind, int here, int there) const {
    // The other side's fields where this one has none.
    const bool useHere = here >= 0;
    const Database& db = useHere ? m_document.database() : *m_other;
    const int index = useHere ? here : there;
    switch (kind) {
    case Kind::Satellite: {
        const TSatRecord& s = db.SatList[size_t(index)];
        return m_languageController->text(QStringLiteral("sSatellite"))
            .arg(UnpackName(s.Name).trimmed(), OrbitText(s.Orbit));
    }
    case Kind::Transponder: {
        const TTpRecord& t = db.TpList[size_t(index)];
        return m_languageController->text(QStringLiteral("sTransponder"))
            .arg(QString::number(t.Frequency), PolarityText(t.Polarity),
                 QString::number(t.SymbolRate));
    }
    case Kind::Channel: {
        const TChannelRecord& c = db.ChannelList[size_t(index)];
        const QString name = UnpackName(c.Name).trimmed();
        const QString text = m_languageController->text(QStringLiteral("sChannel"))
                                 .arg(name, QString::number(c.Sid));
        // A channel without a name leaves no double blank behind.
        return name.isEmpty() ? text.simplified() : text;
    }
    }
    return {};
}

QTreeWidgetItem* CompareWindow::addRecord(QTreeWidgetItem* parent, Kind kind, Presence presence,
                                          int here, int there,
                                          const std::vector<FieldDifference>& fields) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setData(0, KindRole, int(kind));
    item->setData(0, HereRole, here);
    item->setData(0, ThereRole, there);
    item->setData(0, PresenceRole, int(presence));
    // Only what the other file has can be copied.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                   (there >= 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    if (there >= 0)
        item->setCheckState(0, Qt::Unchecked);
    for (const FieldDifference& f : fields) {
        auto* row = new QTreeWidgetItem(item);
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        row->setData(0, FieldRole, QString::fromLatin1(f.field));
        row->setData(0, HereTextRole, f.here);
        row->setData(0, ThereTextRole, f.there);
        row->setData(0, HereValueRole, f.hereValue);
        row->setData(0, ThereValueRole, f.thereValue);
        row->setData(0, IsTextRole, f.text);
    }
    return item;
}

void CompareWindow::fillTree() {
    m_comparison =
        m_other ? CompareDatabases(m_document.database(), *m_other) : DatabaseComparison{};
    QSignalBlocker block(m_tree);
    m_tree->clear();
    for (const SatelliteComparison& s : m_comparison.satellites) {
        QTreeWidgetItem* sat =
            addRecord(nullptr, Kind::Satellite, s.presence, s.here, s.there, s.fields);
        for (const TransponderComparison& t : s.transponders) {
            QTreeWidgetItem* tp =
                addRecord(sat, Kind::Transponder, t.presence, t.here, t.there, t.fields);
            for (const ChannelComparison& c : t.channels)
                addRecord(tp, Kind::Channel, c.presence, c.here, c.there, c.fields);
        }
    }
    m_tree->expandToDepth(1); // down to the channels, their fields folded
    retranslateTree();
    updateCopyButton();
}

void CompareWindow::retranslateTree() {
    m_tree->setHeaderLabels(
        {m_languageController->text(QStringLiteral("cxTL_CompareRecord.Caption")),
         m_languageController->text(QStringLiteral("cxTL_CompareHere.Caption")),
         m_languageController->text(QStringLiteral("cxTL_CompareThere.Caption"))});
    m_copyButton->setText(m_languageController->text(QStringLiteral("cxB_Copy.Caption")));
    m_closeButton->setText(m_languageController->text(QStringLiteral("cxB_Close.Caption")));
    // The style's hint leaves a long caption touching the frame.
    m_copyButton->setMinimumWidth(
        m_copyButton->fontMetrics().horizontalAdvance(m_copyButton->text()) + ButtonPadding);
    m_fileLabel->setText(
        m_comparison.same() && m_other
            ? m_languageController->text(QStringLiteral("lbFile.Caption")).arg(m_otherName) +
                  QStringLiteral(": ") + m_languageController->text(QStringLiteral("sSame"))
            : m_languageController->text(QStringLiteral("lbFile.Caption")).arg(m_otherName));
    if (!m_other)
        return;
    QSignalBlocker block(m_tree);
    const QString presence[] = {m_languageController->text(QStringLiteral("sDifferent")),
                                m_languageController->text(QStringLiteral("sOnlyHere")),
                                m_languageController->text(QStringLiteral("sOnlyThere"))};
    std::function<void(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* item) {
        if (isFieldRow(item)) {
            fieldRowTexts(item);
        } else {
            const Kind kind = Kind(item->data(0, KindRole).toInt());
            const int here = item->data(0, HereRole).toInt();
            const int there = item->data(0, ThereRole).toInt();
            const Presence p = Presence(item->data(0, PresenceRole).toInt());
            item->setText(0, recordText(kind, here, there));
            // A matched record's column tells whether its own fields differ.
            item->setText(p == Presence::OnlyThere ? 2 : 1, presence[int(p)]);
            if (p == Presence::Both && item->childCount() && !isFieldRow(item->child(0)))
                item->setText(1, QString());
        }
        for (int i = 0; i < item->childCount(); ++i)
            visit(item->child(i));
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        visit(m_tree->topLevelItem(i));
    fitValueColumn();
}

void CompareWindow::fitValueColumn() {
    // This side's values whole, folded rows too ("UNIVERSAL (9750/10600)"),
    // so unfolding a record never cuts one.
    const QFontMetrics metrics(m_tree->font());
    int width = metrics.horizontalAdvance(m_tree->headerItem()->text(1));
    std::function<void(const QTreeWidgetItem*)> measure = [&](const QTreeWidgetItem* item) {
        width = std::max(width, metrics.horizontalAdvance(item->text(1)));
        for (int i = 0; i < item->childCount(); ++i)
            measure(item->child(i));
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        measure(m_tree->topLevelItem(i));
    m_tree->header()->resizeSection(1, std::max(MinValueWidth, width + ValuePadding));
}

void CompareWindow::fieldRowTexts(QTreeWidgetItem* row) const {
    const QString field = row->data(0, FieldRole).toString();
    QString caption = field;
    for (const auto& c : FieldCaptions) {
        if (field == QLatin1String(c.field))
            caption = m_languageController->text(QLatin1String(c.key));
    }
    row->setText(0, caption);
    if (row->data(0, IsTextRole).toBool()) {
        row->setText(1, row->data(0, HereTextRole).toString());
        row->setText(2, row->data(0, ThereTextRole).toString());
        return;
    }
    // A DiSEqC port reads through its own side's DiSEqC type.
    const QTreeWidgetItem* record = row->parent();
    const auto diseqcType = [&](const Database& db, int role) {
        const int sat = record->data(0, role).toInt();
        return Kind(record->data(0, KindRole).toInt()) == Kind::Satellite && sat >= 0
                   ? int(db.SatList[size_t(sat)].DiseqcType)
                   : 0;
    };
    const unsigned here = row->data(0, HereValueRole).toUInt();
    const unsigned there = row->data(0, ThereValueRole).toUInt();
    QString hereText = codeText(field, here, diseqcType(m_document.database(), HereRole));
    QString thereText = codeText(field, there, diseqcType(*m_other, ThereRole));
    // Two codes of one text (MPEG is 1 and 3) still show that they differ.
    if (hereText == thereText && !hereText.isEmpty()) {
        hereText += QStringLiteral(" (%1)").arg(here);
        thereText += QStringLiteral(" (%1)").arg(there);
    }
    row->setText(1, hereText.isEmpty() ? QString::number(here) : hereText);
    row->setText(2, thereText.isEmpty() ? QString::number(there) : thereText);
}

bool CompareWindow::anyChecked() const {
    std::function<bool(const QTreeWidgetItem*)> checked = [&](const QTreeWidgetItem* item) {
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked)
            return true;
        for (int i = 0; i < item->childCount(); ++i) {
            if (checked(item->child(i)))
                return true;
        }
        return false;
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        if (checked(m_tree->topLevelItem(i)))
            return true;
    }
    return false;
}

void CompareWindow::updateCopyButton() {
    // Nothing checked, nothing to copy: Enter closes.
    const bool any = anyChecked();
    m_copyButton->setEnabled(any);
    m_copyButton->setDefault(any);
    m_closeButton->setDefault(!any);
}

void CompareWindow::childCheckChanged(QTreeWidgetItem* item) {
    // A checked satellite or transponder brings everything under it: its
    // children show checked and cannot be unchecked on their own.
    QSignalBlocker block(m_tree);
    const bool checked = item->checkState(0) == Qt::Checked;
    std::function<void(QTreeWidgetItem*)> mark = [&](QTreeWidgetItem* parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem* child = parent->child(i);
            if (!(child->flags() & Qt::ItemIsUserCheckable))
                continue;
            child->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
            child->setDisabled(checked);
            mark(child);
        }
    };
    mark(item);
}

void CompareWindow::copyClicked() {
    if (!m_other)
        return;
    CopySelection selection;
    std::function<void(QTreeWidgetItem*)> collect = [&](QTreeWidgetItem* item) {
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked) {
            // Its parent's check brings it already.
            if (!item->parent() || item->parent()->checkState(0) != Qt::Checked) {
                const int there = item->data(0, ThereRole).toInt();
                switch (Kind(item->data(0, KindRole).toInt())) {
                case Kind::Satellite:
                    selection.satellites.push_back(there);
                    break;
                case Kind::Transponder:
                    selection.transponders.push_back(there);
                    break;
                case Kind::Channel:
                    selection.channels.push_back(there);
                    break;
                }
            }
        }
        for (int i = 0; i < item->childCount(); ++i)
            collect(item->child(i));
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        collect(m_tree->topLevelItem(i));
    if (selection.satellites.empty() && selection.transponders.empty() &&
        selection.channels.empty())
        return;

    const DatabaseDocument::CopyOutcome outcome = m_document.copyFrom(*m_other, selection);
    if (!outcome.ok) {
        m_prompts.showError(this, outcome.error);
        return;
    }
    for (const auto& [satellite, lnb] : outcome.lnbReplaced)
        m_checker.noteLnbReplaced(satellite, lnb);
    // What was copied is the same on both sides now.
    fillTree();
}
