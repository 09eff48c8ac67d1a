#pragma once

// The Compare window: another database beside this one, per satellite the
// transponders and channels only here, only there or different (field by
// field), with check boxes on what the other file has. Copy brings the
// checked records here, with what they need, as one undo step.

#include "compare/comparison.h"
#include "database/model.h"

#include <QDialog>

#include <memory>

class DatabaseChecker;
class DatabaseDocument;
class LanguageController;
class Prompts;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CompareWindow : public QDialog {
    Q_OBJECT
public:
    // Copies go through document; the checker notes the LNBs a copy had
    // to replace.
    CompareWindow(DatabaseDocument& document, DatabaseChecker& checker, Prompts& prompts,
                  QWidget* parent = nullptr);
    ~CompareWindow() override;

    // Reads the other database (a ".lgd" name as the old format) and shows
    // the comparison; false, after the error was shown, when it cannot be
    // read.
    bool LoadOther(const QString& fileName);

    // The window's texts, attached to the program's languages.
    LanguageController* languageController() const { return m_languageController; }

private:
    // The checked records copied here; refused as a whole with a message
    // when a list would pass its limit.
    void copyClicked();
    enum class Kind { Satellite, Transponder, Channel };
    void fillTree();
    void retranslateTree();
    QTreeWidgetItem* addRecord(QTreeWidgetItem* parent, Kind kind, Presence presence, int here,
                               int there, const std::vector<FieldDifference>& fields);
    QString recordText(Kind kind, int here, int there) const;
    void childCheckChanged(QTreeWidgetItem* item);
    // A field row's caption and values, codes as their texts.
    void fieldRowTexts(QTreeWidgetItem* row) const;
    bool anyChecked() const;
    void updateCopyButton();
    void fitValueColumn();

    DatabaseDocument& m_document;
    DatabaseChecker& m_checker;
    Prompts& m_prompts;
    std::unique_ptr<Database> m_other;
    QString m_otherName;
    DatabaseComparison m_comparison;

    LanguageController* m_languageController = nullptr; // dkLC
    QLabel* m_fileLabel = nullptr;                      // lbFile
    QTreeWidget* m_tree = nullptr;                      // cxTL_Compare
    QPushButton* m_copyButton = nullptr;                // cxB_Copy
    QPushButton* m_closeButton = nullptr;               // cxB_Close
};
