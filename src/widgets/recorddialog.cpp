#include "widgets/recorddialog.h"

#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "widgets/dialogparts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RecordDialog::RecordDialog(DatabaseDocument& document, QWidget* parent, const QString& objectName,
                           const QString& caption)
    : QDialog(parent), m_document(document), m_db(document.database()) {
    setObjectName(objectName);
    DialogParts::setUpDialog(this);
    m_languageController = new LanguageController(objectName, this);
    m_languageController->registerText(objectName + QStringLiteral(".Caption"), caption,
                                       [this](const QString& t) { setWindowTitle(t); });
}

RecordDialog::OkFooter RecordDialog::layOutWithOk(QGridLayout* rows, const QString& buttonName,
                                                  bool centred) {
    OkFooter footer{};
    footer.bevel = DialogParts::bevel(QStringLiteral("Bevel1"), this);
    QPushButton* button = DialogParts::okButton(buttonName, this);
    footer.button = button;
    m_languageController->registerText(buttonName + QStringLiteral(".Caption"),
                                       QStringLiteral("OK"),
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
    // A field shown read-only is skipped: nothing to type there.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (w->window() == this && (w->focusPolicy() & Qt::TabFocus) && w->isEnabledTo(this) &&
            w->isVisibleTo(this) && !DialogParts::isReadOnly(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
