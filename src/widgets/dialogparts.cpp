#include "widgets/dialogparts.h"

#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "widgets/style.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace DialogParts {

void setUpDialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFont(Style::textFont());
    dialog->setModal(true);
}

QLabel* labelPanel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    Style::setLabelPanelLook(label);
    // At least the common width; a longer caption (some languages) widens
    // the column rather than being cut.
    label->setMinimumWidth(LabelWidth);
    label->setFixedHeight(RowHeight);
    return label;
}

namespace {
void setUpFixedList(QComboBox* box, const QString& objectName) {
    box->setObjectName(objectName);
    box->setEditable(false);
    // The width is the column's, whatever the items: the dialog keeps its size.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(4);
    box->setFixedHeight(RowHeight);
    box->setMaxVisibleItems(16);
}
} // namespace

QComboBox* fixedList(const QString& objectName, QWidget* parent) {
    auto* box = new QComboBox(parent);
    setUpFixedList(box, objectName);
    return box;
}

CodeList* codeList(const QString& objectName, QWidget* parent) {
    auto* box = new CodeList(parent);
    setUpFixedList(box, objectName);
    return box;
}

QFrame* bevel(const QString& objectName, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(objectName);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* okButton(const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFixedSize(96, 28);
    button->setDefault(true);
    return button;
}

void setItems(QComboBox* box, const QStringList& items) {
    const QSignalBlocker block(box);
    if (box->count() == items.size()) {
        for (int i = 0; i < items.size(); ++i)
            box->setItemText(i, items.at(i));
        return;
    }
    const int position = box->currentIndex();
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(position < items.size() ? position : -1);
}

void centreOnParent(QDialog* dialog) {
    QWidget* parent = dialog->parentWidget();
    if (!parent)
        return;
    if (dialog->layout())
        dialog->layout()->activate(); // the fixed size is known before the first showing
    const QRect area = parent->window()->geometry();
    const QSize size = dialog->size();
    dialog->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

void keepPlaceWhenHidden(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

void setNames(QComboBox* box, const QStringList& names) {
    box->clear();
    box->addItems(names);
}

} // namespace DialogParts

void CodeList::loadCode(int code) {
    m_loadedCode = code;
    m_loadedPosition = code >= 0 && code < count() ? code : -1;
    setCurrentIndex(m_loadedPosition);
}

uint8_t CodeList::storedCode() const {
    if (currentIndex() == m_loadedPosition)
        return uint8_t(m_loadedCode);
    return currentIndex() >= 0 ? uint8_t(currentIndex()) : uint8_t(255);
}

RecordDialog::RecordDialog(DatabaseDocument& document, QWidget* parent, const QString& objectName,
                           const QString& caption)
    : QDialog(parent), m_document(document), m_db(document.database()) {
    setObjectName(objectName);
    DialogParts::setUpDialog(this);
    dkLC = new LanguageController(objectName, this);
    dkLC->registerText(objectName + QStringLiteral(".Caption"), caption,
                       [this](const QString& t) { setWindowTitle(t); });
}

RecordDialog::OkFooter RecordDialog::layOutWithOk(QGridLayout* rows, const QString& buttonName,
                                                  bool centred) {
    OkFooter footer{};
    footer.bevel = DialogParts::bevel(QStringLiteral("Bevel1"), this);
    QPushButton* button = DialogParts::okButton(buttonName, this);
    footer.button = button;
    dkLC->registerText(buttonName + QStringLiteral(".Caption"), QStringLiteral("OK"),
                       [button](const QString& t) { button->setText(t); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button);
    if (centred)
        buttons->addStretch(1);

    footer.layout = new QVBoxLayout(this);
    footer.layout->setContentsMargins(14, 14, 14, 12);
    footer.layout->setSpacing(10);
    footer.layout->addLayout(rows);
    footer.layout->addWidget(footer.bevel);
    footer.layout->addLayout(buttons);
    // A fixed border at the size the texts need, in every language: it
    // follows each change of a caption, also the switches before the
    // dialog was first shown.
    footer.layout->setSizeConstraint(QLayout::SetFixedSize);
    footer.layout->activate();
    return footer;
}

void RecordDialog::setRecordTitle(const char* captionName, int index) {
    setWindowTitle(ConstText(captionName) + QStringLiteral(" (") + QString::number(index + 1) +
                   QLatin1Char(')'));
}

void RecordDialog::setVisible(bool visible) {
    if (visible) {
        DialogParts::centreOnParent(this);
        focusFirstField();
    }
    QDialog::setVisible(visible);
}

void RecordDialog::focusFirstField() {
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (w->window() == this && (w->focusPolicy() & Qt::TabFocus) && w->isEnabledTo(this) &&
            w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

LabelRows::LabelRows(RecordDialog* dialog) : LabelRows(dialog, QSize()) {}

LabelRows::LabelRows(RecordDialog* dialog, QSize controlSize)
    : m_dialog(dialog), m_grid(new QGridLayout), m_controlSize(controlSize) {
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(8);
}

QLabel* LabelRows::add(const QString& labelName, const QString& caption, QWidget* control) {
    return addAt(m_next++, 0, labelName, caption, control);
}

QLabel* LabelRows::addAt(int row, int gridColumn, const QString& labelName, const QString& caption,
                         QWidget* control) {
    QLabel* panel = DialogParts::labelPanel(labelName, m_dialog);
    m_dialog->dkLC->registerText(labelName + QStringLiteral(".Caption"), caption,
                                 [panel](const QString& t) { panel->setText(t); });
    if (m_controlSize.isValid()) {
        control->setFixedSize(m_controlSize);
    } else {
        control->setFixedHeight(DialogParts::RowHeight);
        control->setMinimumWidth(DialogParts::ControlWidth);
    }
    m_grid->addWidget(panel, row, gridColumn);
    m_grid->addWidget(control, row, gridColumn + 1);
    return panel;
}
