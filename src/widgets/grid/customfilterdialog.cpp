#include "widgets/grid/customfilterdialog.h"

#include "localisation/messages.h"
#include "widgets/prompts.h"
#include "widgets/style.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace {
constexpr int kRowHeight = 24;
constexpr int kLabelWidth = 104;
constexpr int kOperatorWidth = 190;
constexpr int kValueWidth = 200;

bool takesValue(FilterOperator op) {
    return op != FilterOperator::None && op != FilterOperator::IsNull &&
           op != FilterOperator::IsNotNull;
}
} // namespace

CustomFilterDialog::CustomFilterDialog(const GridColumn& column, const QStringList& values,
                                       const ColumnCondition& current, Prompts& prompts,
                                       QWidget* parent)
    : QDialog(parent), m_column(column), m_prompts(prompts) {
    setObjectName(QStringLiteral("customFilterDialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(Style::textFont());
    setWindowTitle(ConstText("SFilterDialogCaption"));

    m_rowsLabel = new QLabel(ConstText("SFilterDialogRows"), this);
    m_rowsLabel->setObjectName(QStringLiteral("rowsLabel"));
    m_rowsLabel->setFont(Style::textFont(true));

    m_columnLabel = new QLabel(column.caption, this);
    m_columnLabel->setObjectName(QStringLiteral("columnLabel"));
    Style::setLabelPanelLook(m_columnLabel);
    m_columnLabel->setFixedSize(kLabelWidth, kRowHeight);

    for (int i = 0; i < 2; ++i) {
        auto* op = new QComboBox(this);
        op->setObjectName(QStringLiteral("operator%1").arg(i + 1));
        op->setEditable(false);
        op->setFixedSize(kOperatorWidth, kRowHeight);
        op->setMaxVisibleItems(12);
        // The empty entry leaves the term out.
        op->addItem(QString(), int(FilterOperator::None));
        for (FilterOperator o : CustomFilterOperators())
            op->addItem(FilterOperatorText(o), int(o));
        m_operator[i] = op;

        auto* value = new QComboBox(this);
        value->setObjectName(QStringLiteral("value%1").arg(i + 1));
        value->setEditable(true);
        value->setInsertPolicy(QComboBox::NoInsert);
        // Sizing by the items would measure every value of the column.
        value->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        value->setMinimumContentsLength(8);
        value->setFixedSize(kValueWidth, kRowHeight);
        value->setMaxVisibleItems(16);
        value->addItems(values);
        // What is typed is the value: the column's values that begin so are
        // offered in a list to pick from, never filled in behind the cursor
        // where OK would take them.
        value->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        value->completer()->setCompletionMode(QCompleter::PopupCompletion);
        m_value[i] = value;

        connect(op, &QComboBox::currentIndexChanged, this, [this, i] { updateValueBox(i); });
    }

    m_and = new QRadioButton(ConstText("SFilterDialogOperationAnd"), this);
    m_and->setObjectName(QStringLiteral("andButton"));
    m_or = new QRadioButton(ConstText("SFilterDialogOperationOr"), this);
    m_or->setObjectName(QStringLiteral("orButton"));
    auto* join = new QButtonGroup(this);
    join->addButton(m_and);
    join->addButton(m_or);
    m_and->setChecked(true);

    const QString use = ConstText("SFilterDialogUse");
    m_hint[0] =
        new QLabel(use + QStringLiteral(" _ ") + ConstText("SFilterDialogSingleCharacter"), this);
    m_hint[0]->setObjectName(QStringLiteral("singleCharacterHint"));
    m_hint[1] =
        new QLabel(use + QStringLiteral(" % ") + ConstText("SFilterDialogCharactersSeries"), this);
    m_hint[1]->setObjectName(QStringLiteral("charactersSeriesHint"));

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("bevel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    // The filter texts have no buttons of this dialog; those of the filter
    // builder window read the same and follow the language as well.
    m_ok = new QPushButton(ConstText("SFilterControlDialogActionOkCaption"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setFixedSize(96, 28);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(ConstText("SFilterControlDialogActionCancelCaption"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setFixedSize(96, 28);
    connect(m_ok, &QPushButton::clicked, this, &CustomFilterDialog::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->addWidget(m_columnLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_operator[0], 0, 1);
    grid->addWidget(m_value[0], 0, 2);
    auto* joinRow = new QHBoxLayout;
    joinRow->setSpacing(18);
    joinRow->addWidget(m_and);
    joinRow->addWidget(m_or);
    joinRow->addStretch(1);
    grid->addLayout(joinRow, 1, 1, 1, 2);
    grid->addWidget(m_operator[1], 2, 1);
    grid->addWidget(m_value[1], 2, 2);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_rowsLabel);
    layout->addLayout(grid);
    layout->addSpacing(2);
    layout->addWidget(m_hint[0]);
    layout->addWidget(m_hint[1]);
    layout->addWidget(bevel);
    layout->addLayout(buttons);

    // What the column's condition amounts to; an equals term to start with.
    setTerm(1, {});
    switch (current.kind) {
    case ColumnCondition::Kind::None:
        setTerm(0, {FilterOperator::Equal, QString()});
        break;
    case ColumnCondition::Kind::Value:
        setTerm(0, {FilterOperator::Equal, current.value});
        break;
    case ColumnCondition::Kind::Blanks:
        setTerm(0, {FilterOperator::IsNull, QString()});
        break;
    case ColumnCondition::Kind::NonBlanks:
        setTerm(0, {FilterOperator::IsNotNull, QString()});
        break;
    case ColumnCondition::Kind::Custom:
        setTerm(0, current.first);
        setTerm(1, current.second);
        (current.orJoin ? m_or : m_and)->setChecked(true);
        break;
    }
    updateValueBox(0);
    updateValueBox(1);
}

void CustomFilterDialog::setTerm(int i, const FilterTerm& term) {
    const int position = m_operator[i]->findData(int(term.op));
    m_operator[i]->setCurrentIndex(std::max(position, 0));
    m_value[i]->setCurrentIndex(-1);
    m_value[i]->setEditText(term.value);
}

FilterTerm CustomFilterDialog::term(int i) const {
    FilterTerm t;
    t.op = FilterOperator(m_operator[i]->currentData().toInt());
    if (takesValue(t.op))
        t.value = m_value[i]->currentText();
    return t;
}

void CustomFilterDialog::updateValueBox(int i) {
    m_value[i]->setEnabled(takesValue(FilterOperator(m_operator[i]->currentData().toInt())));
}

ColumnCondition CustomFilterDialog::condition() const {
    return ColumnCondition::custom(term(0), term(1), m_or->isChecked());
}

void CustomFilterDialog::okClicked() {
    for (int i = 0; i < 2; ++i) {
        if (TermFits(m_column, term(i)))
            continue;
        m_prompts.showError(this, ConstText("SFilterDialogInvalidValue"));
        m_value[i]->setFocus();
        if (m_value[i]->lineEdit())
            m_value[i]->lineEdit()->selectAll();
        return;
    }
    accept();
}

void CustomFilterDialog::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->geometry();
        const QSize size = sizeHint().expandedTo(this->size());
        move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
    }
    QDialog::showEvent(event);
}
