#include "mainwindow/checkpanel.h"

#include "base/result.h"
#include "document/databasechecker.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "mainwindow/checkproblemmodel.h"
#include "platform/fileio.h"
#include "widgets/prompts.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A tab or line break inside a cell would split it when pasted.
QString tabSeparated(const QStringList& cells) {
    QStringList flat;
    for (QString cell : cells) {
        for (QChar& c : cell) {
            if (c == u'\t' || c == u'\n' || c == u'\r')
                c = u' ';
        }
        flat << cell;
    }
    return flat.join(QLatin1Char('\t'));
}

QString csvField(const QString& cell) {
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString commaSeparated(const QStringList& cells) {
    QStringList fields;
    for (const QString& cell : cells)
        fields << csvField(cell);
    return fields.join(QLatin1Char(','));
}

} // namespace

CheckPanel::CheckPanel(const DatabaseDocument& document, const DatabaseChecker& checker,
                       LanguageController& language, Prompts& prompts,
                       std::function<FileDialogSpec()> saveDialog, QWidget* parent)
    : QDockWidget(parent), m_prompts(prompts), m_saveDialog(std::move(saveDialog)) {
    setObjectName(QStringLiteral("dpCheck"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    m_model = new CheckProblemModel(document, checker, this);
    auto* body = new QWidget(this);
    m_view = new QTreeView(body);
    m_view->setObjectName(QStringLiteral("cxGTV_Check"));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setModel(m_model);
    m_view->header()->setStretchLastSection(true);
    m_view->header()->resizeSection(1, 220);
    // Unsorted at first, in the check's order; a third click on a sorted
    // header gives that order back.
    m_view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->header()->setSortIndicatorClearable(true);
    m_view->setSortingEnabled(true);
    // An empty list says that the check found nothing, rather than
    // looking like one that failed to fill.
    m_noProblems = new QLabel(m_view->viewport());
    m_noProblems->setObjectName(QStringLiteral("lNoProblems"));
    m_noProblems->setAlignment(Qt::AlignCenter);
    auto* over = new QVBoxLayout(m_view->viewport());
    over->addWidget(m_noProblems);

    m_showLabel = new QLabel(body);
    m_showLabel->setObjectName(QStringLiteral("lCheckShow"));
    m_kindBox = new QComboBox(body);
    m_kindBox->setObjectName(QStringLiteral("cxCB_CheckKind"));
    m_kindBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_showLabel->setBuddy(m_kindBox);
    // Ctrl+C anywhere in the panel; both commands also in the list's popup
    // menu.
    m_copyAction = new QAction(this);
    m_copyAction->setObjectName(QStringLiteral("aCheckCopy"));
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_saveAction = new QAction(this);
    m_saveAction->setObjectName(QStringLiteral("aCheckSave"));
    addAction(m_copyAction);
    m_view->addAction(m_copyAction);
    m_view->addAction(m_saveAction);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copyButton = new QToolButton(body);
    copyButton->setObjectName(QStringLiteral("cxButton_CheckCopy"));
    copyButton->setDefaultAction(m_copyAction);
    auto* saveButton = new QToolButton(body);
    saveButton->setObjectName(QStringLiteral("cxButton_CheckSave"));
    saveButton->setDefaultAction(m_saveAction);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(m_showLabel);
    bar->addWidget(m_kindBox);
    bar->addStretch();
    bar->addWidget(copyButton);
    bar->addWidget(saveButton);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(bar);
    column->addWidget(m_view);
    setWidget(body);

    language.registerText(QStringLiteral("lNoProblems.Caption"),
                          QStringLiteral("No problems found."),
                          [this](const QString& t) { m_noProblems->setText(t); });
    language.registerText(QStringLiteral("dpCheck.Caption"), QStringLiteral("Check"),
                          [this](const QString& t) { setWindowTitle(t); });
    const char* const captions[] = {"Kind", "Record", "Problem"};
    const char* const keys[] = {"cxGTV_CheckKind", "cxGTV_CheckRecord", "cxGTV_CheckProblem"};
    for (int c = 0; c < CheckProblemModel::ColumnCount; ++c) {
        language.registerText(QLatin1String(keys[c]) + QStringLiteral(".Caption"),
                              QLatin1String(captions[c]),
                              [this, c](const QString& t) { m_model->setCaption(c, t); });
    }
    language.registerText(QStringLiteral("lCheckShow.Caption"), QStringLiteral("Show:"),
                          [this](const QString& t) { m_showLabel->setText(t); });
    language.registerText(QStringLiteral("cxCB_CheckKind.Properties.Items[0]"),
                          QStringLiteral("All kinds"),
                          [this](const QString& t) { m_allKindsText = t; });
    language.registerText(QStringLiteral("aCheckCopy.Caption"), QStringLiteral("Copy"),
                          [this](const QString& t) { m_copyAction->setText(t); });
    language.registerText(QStringLiteral("aCheckSave.Caption"), QStringLiteral("Save as Text..."),
                          [this](const QString& t) { m_saveAction->setText(t); });

    // The problem texts are the current language's message constants.
    connect(&language, &LanguageController::languageChanged, m_model, &CheckProblemModel::refresh);
    connect(&language, &LanguageController::languageChanged, this, &CheckPanel::fitKindColumn);
    connect(&checker, &DatabaseChecker::problemsChanged, m_model, &CheckProblemModel::refresh);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            &CheckPanel::rowsAboutToChange);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CheckPanel::rowsChanged);
    connect(m_kindBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CheckPanel::kindChosen);
    connect(m_copyAction, &QAction::triggered, this, &CheckPanel::copyShown);
    connect(m_saveAction, &QAction::triggered, this, &CheckPanel::saveShown);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const CheckProblem* problem = m_model->problemAt(index.row()))
            emit problemActivated(*problem);
    });
    rowsChanged();
    fitKindColumn();
}

void CheckPanel::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    if (m_rowsPending)
        rowsChanged();
}

// Wide enough for every kind's name in the language, so that no edit
// changes it and none is cut.
void CheckPanel::fitKindColumn() {
    const QFontMetrics metrics(m_view->font());
    int widest = metrics.horizontalAdvance(
        m_model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int kind = 0; kind < CheckKindCount; ++kind)
        widest = std::max(widest, metrics.horizontalAdvance(CheckKindText(CheckKind(kind))));
    const int margins = 2 * m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    m_view->header()->resizeSection(0, std::max(190, widest + margins));
}

void CheckPanel::rowsAboutToChange() {
    if (m_rowsPending) // not read since the last change
        return;
    m_currentRow = m_view->currentIndex().row();
    const CheckProblem* problem = m_model->problemAt(m_currentRow);
    m_currentProblem = problem ? std::optional<CheckProblem>(*problem) : std::nullopt;
}

// After a change, a sort or a filter the problem the user was on stays
// current; when it went, the row it was in. A closed panel waits until it
// is shown, so that an edit then costs no sort.
void CheckPanel::rowsChanged() {
    if (!isVisible()) {
        m_rowsPending = true;
        return;
    }
    m_rowsPending = false;
    const int rows = m_model->rowCount();
    int row = m_currentProblem ? m_model->rowOf(*m_currentProblem) : -1;
    if (row < 0 && m_currentRow < rows)
        row = m_currentRow;
    if (row >= 0)
        m_view->setCurrentIndex(m_model->index(row, 0));
    m_currentProblem.reset();
    m_currentRow = -1;
    m_noProblems->setVisible(rows == 0);
    m_copyAction->setEnabled(rows > 0);
    m_saveAction->setEnabled(rows > 0);
    updateKinds();
}

// All kinds first, then each kind the check found, with their counts; the
// chosen kind stays listed when none is left of it.
void CheckPanel::updateKinds() {
    const std::array<int, CheckKindCount>& counts = m_model->kindCounts();
    const std::optional<CheckKind> chosen = m_model->kindFilter();
    std::vector<std::pair<QString, int>> entries{
        {QStringLiteral("%1 (%2)").arg(m_allKindsText).arg(m_model->problemCount()), -1}};
    for (int kind = 0; kind < CheckKindCount; ++kind) {
        if (counts[size_t(kind)] > 0 || chosen == CheckKind(kind))
            entries.emplace_back(QStringLiteral("%1 (%2)")
                                     .arg(CheckKindText(CheckKind(kind)))
                                     .arg(counts[size_t(kind)]),
                                 kind);
    }
    // Changed in place: this runs inside the box's own signal when the user
    // picks a kind.
    const QSignalBlocker blocker(m_kindBox);
    for (int i = 0; i < int(entries.size()); ++i) {
        const auto& [text, kind] = entries[size_t(i)];
        if (i == m_kindBox->count()) {
            m_kindBox->addItem(text, kind);
            continue;
        }
        if (m_kindBox->itemData(i).toInt() != kind)
            m_kindBox->setItemData(i, kind);
        if (m_kindBox->itemText(i) != text)
            m_kindBox->setItemText(i, text);
    }
    while (m_kindBox->count() > int(entries.size()))
        m_kindBox->removeItem(m_kindBox->count() - 1);
    m_kindBox->setCurrentIndex(std::max(0, m_kindBox->findData(chosen ? int(*chosen) : -1)));
}

void CheckPanel::kindChosen(int index) {
    const int kind = m_kindBox->itemData(index).toInt();
    m_model->setKindFilter(kind < 0 ? std::nullopt : std::optional<CheckKind>(CheckKind(kind)));
}

void CheckPanel::copyShown() {
    QString text;
    for (const QStringList& row : m_model->shownTexts(false))
        text += tabSeparated(row) + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

// UTF-8 with a byte-order mark, by which spreadsheet programs tell it
// from the system's code page; lines end in CR LF as CSV has them.
void CheckPanel::saveShown() {
    const QString path = m_prompts.saveFileName(this, m_saveDialog(), m_saveName);
    if (path.isEmpty())
        return;
    QString text;
    for (const QStringList& row : m_model->shownTexts(true))
        text += commaSeparated(row) + QLatin1String("\r\n");
    const Result written =
        FileIo::writeAtomically(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    if (!written)
        m_prompts.showError(this, written.error + QStringLiteral("\n\n") +
                                      QDir::toNativeSeparators(path));
}
