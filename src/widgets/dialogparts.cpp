#include "widgets/dialogparts.h"

#include "widgets/codelist.h"
#include "widgets/style.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

void setReadOnlyLook(QWidget* w, bool readOnly) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setReadOnly(readOnly);
    } else if (auto* box = qobject_cast<QAbstractSpinBox*>(w)) {
        box->setReadOnly(readOnly);
        // Arrows that do nothing would look like a way to change it.
        box->setButtonSymbols(readOnly ? QAbstractSpinBox::NoButtons
                                       : QAbstractSpinBox::UpDownArrows);
    } else if (auto* list = dynamic_cast<CodeList*>(w)) {
        list->setReadOnly(readOnly);
    }
    QPalette shaded;
    if (readOnly) {
        shaded.setColor(QPalette::Base, Style::ReadOnlyFieldColour);
        shaded.setColor(QPalette::Button, Style::ReadOnlyFieldColour);
    }
    w->setPalette(shaded); // an empty palette gives the inherited one back
}

bool isReadOnly(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->isReadOnly();
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(w))
        return box->isReadOnly();
    if (const auto* list = dynamic_cast<const CodeList*>(w))
        return list->isReadOnly();
    return false;
}

void setNames(QComboBox* box, const QStringList& names) {
    box->clear();
    box->addItems(names);
}

} // namespace DialogParts
