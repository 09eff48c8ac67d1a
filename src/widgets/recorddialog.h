#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QGridLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class DatabaseDocument;
class LanguageController;
struct Database;

// A dialog of the main window editing part of the database: the dialog look,
// a language controller whose section is the object name, with the title
// registered as "<objectName>.Caption", and centring at each showing.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    // Centred on the main window, the focus on the first field, at each
    // showing.
    void setVisible(bool visible) override;

    // The dialog's texts, attached to the program's languages.
    LanguageController* languageController() const { return m_languageController; }

protected:
    // Reads the records from document and stores them through it; parent
    // is the window the dialog centres on.
    RecordDialog(DatabaseDocument& document, QWidget* parent, const QString& objectName,
                 const QString& caption);

    // The dialog's layout: the rows, under them the bevel "Bevel1" and the
    // OK button buttonName (caption "<buttonName>.Caption"), at the right or
    // centred. The border is fixed at the size the texts need.
    struct OkFooter {
        QVBoxLayout* layout;
        QFrame* bevel;
        QPushButton* button;
    };
    OkFooter layOutWithOk(QGridLayout* rows, const QString& buttonName, bool centred = false);
    // "<ConstText(captionName)> (n)" for the record at index, n from 1.
    void setRecordTitle(const char* captionName, int index);

    DatabaseDocument& m_document;
    const Database& m_db;

private:
    void focusFirstField();

    LanguageController* m_languageController = nullptr; // dkLC
};
