// The LNB dialog through the program: fixed entries only shown, user LNBs
// edited, the frequency rows by type, values kept when not touched.

#include "database/codetables.h"
#include "database/names.h"
#include "editors/lnbdialog.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "support/gui/contrast.h"
#include "support/gui/editortest.h"
#include "support/gui/mainwindowparts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

constexpr int kNameColumn = LnbColumn::Name;

TLnbRecord lnb(const char* name, uint8_t type, std::array<uint16_t, 5> freqs, uint8_t circular,
               uint8_t power, uint8_t editable) {
    TLnbRecord r;
    PackName(QString::fromLatin1(name), r.Name);
    r.LnbType = type;
    r.SwitchFreq = freqs[0];
    r.Lo1Freq = freqs[1];
    r.Lo2Freq = freqs[2];
    r.Lo3Freq = freqs[3];
    r.Lo4Freq = freqs[4];
    r.Circular = circular;
    r.Power = power;
    r.Editable = editable;
    return r;
}

enum Entry { FixedUniversal, FixedSingle, UserUniversal, UserSingle, UserUnknownCodes, UserMdu };

std::unique_ptr<Database> lnbDatabase() {
    auto db = std::make_unique<Database>();
    const TLnbRecord entries[] = {
        lnb("Universal", 0, {11700, 9750, 10600, 0, 0}, 0, 6, 0),
        lnb("Single 10750", 2, {0, 10750, 0, 0, 0}, 0, 1, 2), // 2 is not a user LNB
        lnb("My Universal", 0, {11700, 9750, 10600, 0, 0}, 0, 6, 1),
        lnb("My Single", 2, {11700, 9750, 10600, 0, 65535}, 1, 2, 1),
        lnb("Odd codes", 7, {11700, 9750, 10600, 10750, 11250}, 9, 200, 1),
        lnb("My MDU", 1, {11700, 9750, 10600, 10750, 11250}, 1, 4, 1),
    };
    db->LnbCount = uint8_t(std::size(entries));
    for (size_t i = 0; i < std::size(entries); ++i)
        db->LnbList[i] = entries[i];
    return db;
}

// The program on a database with the LNB page in front.
struct Session : EditorSession {
    explicit Session(const Database& db) : EditorSession(db, 3) {}
    LnbDialog& dialog() { return *lnbDialog(f.main()); }
    GridView& grid() { return *::grid(main(), "cxGTV_LNB"); }
};

// Opens the dialog as the user does: a double click on the record's row.
bool doubleClick(Session& s, int record, const std::function<void()>& act) {
    GridView& g = s.grid();
    const QModelIndex index = g.proxy()->mapFromSource(g.store()->index(record, kNameColumn));
    return whileShown(
        s.dialog(),
        [&] {
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                               g.visualRect(index).center());
        },
        act);
}

QList<QWidget*> editors(LnbDialog& d) {
    return {part<QLineEdit>(d, "cxTE_LNB_Descr"), part<QComboBox>(d, "cxCB_LNB_Type"),
            part<QComboBox>(d, "cxCB_Circular"),  part<QComboBox>(d, "cxCB_LNB_Power"),
            part<QSpinBox>(d, "cxSE_SwitchF"),    part<QSpinBox>(d, "cxSE_LO1F"),
            part<QSpinBox>(d, "cxSE_LO2F"),       part<QSpinBox>(d, "cxSE_LO3F"),
            part<QSpinBox>(d, "cxSE_LO4F")};
}

QList<QSpinBox*> frequencies(LnbDialog& d) {
    return {part<QSpinBox>(d, "cxSE_SwitchF"), part<QSpinBox>(d, "cxSE_LO1F"),
            part<QSpinBox>(d, "cxSE_LO2F"), part<QSpinBox>(d, "cxSE_LO3F"),
            part<QSpinBox>(d, "cxSE_LO4F")};
}

QList<QLabel*> frequencyLabels(LnbDialog& d) {
    QList<QLabel*> labels;
    for (int i = 5; i <= 9; ++i)
        labels << optionalPart<QLabel>(d, QStringLiteral("Label%1").arg(i));
    return labels;
}

// Row k shown: label and editor both not hidden.
QList<bool> shownRows(LnbDialog& d) {
    QList<bool> rows;
    const QList<QSpinBox*> edits = frequencies(d);
    const QList<QLabel*> labels = frequencyLabels(d);
    for (int k = 0; k < 5; ++k) {
        const bool edit = !edits[k]->isHidden();
        const bool label = !labels[k]->isHidden();
        if (edit != label)
            return {}; // a row half shown
        rows << edit;
    }
    return rows;
}

QLineEdit* lineEditOf(QSpinBox* box) {
    return box->findChild<QLineEdit*>();
}

// Whether the user changes the control by mouse and keys: typing over a
// text or a value, a list's other end by key, a click on a list.
bool userChanges(QWidget* w) {
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        const QString before = edit->text();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Typed"));
        return edit->text() != before;
    }
    if (auto* box = qobject_cast<QSpinBox*>(w)) {
        const QString before = box->text();
        typeInto(box, QStringLiteral("12345"));
        QTest::keyClick(box, Qt::Key_Up);
        return box->text() != before;
    }
    auto* list = qobject_cast<QComboBox*>(w);
    const int before = list->currentIndex();
    QTest::keyClick(list, before > 0 ? Qt::Key_Home : Qt::Key_End);
    const bool byKey = list->currentIndex() != before;
    QTest::mouseClick(list, Qt::LeftButton);
    const bool opened = list->view()->isVisible();
    list->hidePopup();
    return byKey || opened;
}

} // namespace

class TestLnb : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageConstants::resetToDefaults(); }

    void fixedEntryOnlyShown_data();
    void fixedEntryOnlyShown();
    void onlyUserEntriesChangeByHand_data();
    void onlyUserEntriesChangeByHand();
    void fixedEntryReadable_data();
    void fixedEntryReadable();
    void userEntryStored();
    void rowsByStoredType_data();
    void rowsByStoredType();
    void rowsFollowTheUsersType();
    void okWithoutChangesKeepsTheRecord_data();
    void okWithoutChangesKeepsTheRecord();
    void frequencyEditing_data();
    void frequencyEditing();
    void codesWithoutItem();
    void caption_data();
    void caption();
    void textsAreRegistered();
    void dialogLook();
};

void TestLnb::fixedEntryOnlyShown_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("Editable 0") << int(FixedUniversal);
    QTest::newRow("Editable 2") << int(FixedSingle);
}

void TestLnb::fixedEntryOnlyShown() {
    QFETCH(int, index);
    Session s(*lnbDatabase());
    const Database before = s.db();
    const QString gridName = s.grid().store()->displayText(index, kNameColumn);
    QList<bool> enabled;
    bool okEnabled = false, closedByOk = false, focusOnOk = false;
    QString name;
    const bool shown = doubleClick(s, index, [&] {
        LnbDialog& d = s.dialog();
        focusOnOk = d.focusWidget() == part<QPushButton>(d, "cxB_Update");
        for (QWidget* w : editors(d))
            enabled << w->isEnabled();
        okEnabled = part<QPushButton>(d, "cxB_Update")->isEnabled();
        name = part<QLineEdit>(d, "cxTE_LNB_Descr")->text();
        // Whatever the controls hold, OK stores nothing.
        part<QLineEdit>(d, "cxTE_LNB_Descr")->setText(QStringLiteral("Changed"));
        part<QComboBox>(d, "cxCB_LNB_Type")->setCurrentIndex(1);
        part<QSpinBox>(d, "cxSE_LO1F")->setValue(5000);
        part<QPushButton>(d, "cxB_Update")->click();
        closedByOk = !d.isVisible();
    });
    QVERIFY(shown);
    QCOMPARE(s.dialog().editedIndex(), index);
    QCOMPARE(name, UnpackName(before.LnbList[size_t(index)].Name));
    QCOMPARE(enabled, QList<bool>(9, true)); // read-only, not greyed out
    QVERIFY(focusOnOk);                      // nothing to type in
    QVERIFY(okEnabled);
    QVERIFY(closedByOk);
    QVERIFY(s.db().LnbList[size_t(index)] == before.LnbList[size_t(index)]);
    QVERIFY(!s.main().isModified());
    QCOMPARE(s.grid().store()->displayText(index, kNameColumn), gridName);
}

void TestLnb::onlyUserEntriesChangeByHand_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("changes");
    QTest::newRow("fixed UNIVERSAL") << int(FixedUniversal) << false;
    QTest::newRow("fixed SINGLE") << int(FixedSingle) << false;
    QTest::newRow("user MDU") << int(UserMdu) << true;
}

void TestLnb::onlyUserEntriesChangeByHand() {
    QFETCH(int, index);
    QFETCH(bool, changes);
    Session s(*lnbDatabase());
    const Database before = s.db();
    QStringList differing;
    const bool shown = doubleClick(s, index, [&] {
        for (QWidget* w : editors(s.dialog())) {
            if (userChanges(w) != changes)
                differing << w->objectName();
        }
        part<QPushButton>(s.dialog(), "cxB_Update")->click();
    });
    QVERIFY(shown);
    QCOMPARE(differing, QStringList());
    QCOMPARE(s.db().LnbList[size_t(index)] == before.LnbList[size_t(index)], !changes);
}

void TestLnb::fixedEntryReadable_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"cxTE_LNB_Descr", "cxCB_LNB_Type", "cxCB_Circular", "cxCB_LNB_Power",
                             "cxSE_SwitchF", "cxSE_LO1F", "cxSE_LO2F"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The values of a fixed entry are there to be read: dark on a light field.
void TestLnb::fixedEntryReadable() {
    QFETCH(QString, control);
    Session s(*lnbDatabase());
    double ratio = 0;
    const bool shown = doubleClick(s, FixedUniversal, [&] {
        auto* w = part<QWidget>(s.dialog(), control);
        const QImage image = w->grab().toImage();
        ratio = TextContrast(image, w->rect().adjusted(3, 3, -3, -3)); // inside the frame
        s.dialog().reject();
    });
    QVERIFY(shown);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 : 1").arg(ratio)));
}

void TestLnb::userEntryStored() {
    Session s(*lnbDatabase());
    QList<bool> enabled;
    doubleClick(s, UserUniversal, [&] {
        LnbDialog& d = s.dialog();
        for (QWidget* w : editors(d))
            enabled << w->isEnabled();
        part<QLineEdit>(d, "cxTE_LNB_Descr")->setText(QStringLiteral("Twenty characters!!!"));
        part<QComboBox>(d, "cxCB_LNB_Type")->setCurrentIndex(1);
        part<QComboBox>(d, "cxCB_Circular")->setCurrentIndex(1);
        part<QComboBox>(d, "cxCB_LNB_Power")->setCurrentIndex(5);
        part<QSpinBox>(d, "cxSE_LO3F")->setValue(10750);
        part<QSpinBox>(d, "cxSE_LO4F")->setValue(11250);
        part<QPushButton>(d, "cxB_Update")->click();
    });
    QCOMPARE(enabled, QList<bool>(9, true));
    QVERIFY(!s.dialog().isVisible());
    const TLnbRecord& r = s.db().LnbList[UserUniversal];
    QCOMPARE(UnpackName(r.Name), QStringLiteral("Twenty characte"));
    QCOMPARE(r.LnbType, uint8_t(1));
    QCOMPARE(r.Circular, uint8_t(1));
    QCOMPARE(r.Power, uint8_t(5));
    QCOMPARE(r.SwitchFreq, uint16_t(11700));
    QCOMPARE(r.Lo1Freq, uint16_t(9750));
    QCOMPARE(r.Lo2Freq, uint16_t(10600));
    QCOMPARE(r.Lo3Freq, uint16_t(10750));
    QCOMPARE(r.Lo4Freq, uint16_t(11250));
    QCOMPARE(r.Editable, uint8_t(1));
    QVERIFY(s.main().isModified());
    RowStore& store = *s.grid().store();
    QCOMPARE(store.displayText(UserUniversal, kNameColumn), QStringLiteral("Twenty characte"));
    QCOMPARE(store.displayText(UserUniversal, LnbColumn::LnbType), QStringLiteral("MDU"));
}

void TestLnb::rowsByStoredType_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<bool>>("rows"); // Switch, LO1, LO2, LO3, LO4
    QTest::newRow("UNIVERSAL") << int(UserUniversal) << QList<bool>{true, true, true, false, false};
    QTest::newRow("MDU") << int(UserMdu) << QList<bool>{true, true, true, true, true};
    QTest::newRow("SINGLE") << int(UserSingle) << QList<bool>{false, true, false, false, false};
    QTest::newRow("no item (7)") << int(UserUnknownCodes)
                                 << QList<bool>{false, true, false, false, false};
    QTest::newRow("fixed SINGLE") << int(FixedSingle)
                                  << QList<bool>{false, true, false, false, false};
}

// Visible from the moment the dialog is filled; hidden rows leave their
// place empty, so the dialog and the rows below keep their geometry.
void TestLnb::rowsByStoredType() {
    QFETCH(int, index);
    QFETCH(QList<bool>, rows);
    Session s(*lnbDatabase());
    LnbDialog& d = s.dialog();
    d.LoadRecord(UserMdu); // every row shown
    QList<bool> shown;
    QSize size, mduSize;
    QRect lo1, mduLo1, ok, mduOk;
    doubleClick(s, index, [&] {
        shown = shownRows(d);
        size = d.size();
        lo1 = part<QSpinBox>(d, "cxSE_LO1F")->geometry();
        ok = part<QPushButton>(d, "cxB_Update")->geometry();
        part<QComboBox>(d, "cxCB_LNB_Type")->setCurrentIndex(1);
        QApplication::processEvents();
        mduSize = d.size();
        mduLo1 = part<QSpinBox>(d, "cxSE_LO1F")->geometry();
        mduOk = part<QPushButton>(d, "cxB_Update")->geometry();
    });
    QCOMPARE(shown, rows);
    QCOMPARE(size, mduSize);
    QCOMPARE(lo1, mduLo1);
    QCOMPARE(ok, mduOk);
    const QStringList captions = {"Switch Freq", "LO1 Freq", "LO2 Freq", "LO3 Freq", "LO4 Freq"};
    const QList<QLabel*> labels = frequencyLabels(d);
    for (int k = 0; k < 5; ++k)
        QCOMPARE(labels[k]->text(), captions[k]);
}

void TestLnb::rowsFollowTheUsersType() {
    Session s(*lnbDatabase());
    LnbDialog& d = s.dialog();
    d.LoadRecord(UserUniversal);
    QCOMPARE(shownRows(d), (QList<bool>{true, true, true, false, false}));
    part<QComboBox>(d, "cxCB_LNB_Type")->setCurrentIndex(1);
    QCOMPARE(shownRows(d), (QList<bool>{true, true, true, true, true}));
    part<QComboBox>(d, "cxCB_LNB_Type")->setCurrentIndex(2);
    QCOMPARE(shownRows(d), (QList<bool>{false, true, false, false, false}));
    part<QComboBox>(d, "cxCB_LNB_Type")->setCurrentIndex(0);
    QCOMPARE(shownRows(d), (QList<bool>{true, true, true, false, false}));
    // A new filling shows the rows of the stored type again.
    part<QComboBox>(d, "cxCB_LNB_Type")->setCurrentIndex(1);
    d.LoadRecord(UserSingle);
    QCOMPARE(shownRows(d), (QList<bool>{false, true, false, false, false}));
}

void TestLnb::okWithoutChangesKeepsTheRecord_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("UNIVERSAL, LO3 and LO4 0") << int(UserUniversal);
    QTest::newRow("SINGLE: hidden rows with 0 and 65535") << int(UserSingle);
    QTest::newRow("codes without items") << int(UserUnknownCodes);
    QTest::newRow("MDU") << int(UserMdu);
}

// Hidden rows, values outside the editors' range and codes without an item
// all go back as they were.
void TestLnb::okWithoutChangesKeepsTheRecord() {
    QFETCH(int, index);
    Session s(*lnbDatabase());
    const TLnbRecord before = s.db().LnbList[size_t(index)];
    doubleClick(s, index, [&] { part<QPushButton>(s.dialog(), "cxB_Update")->click(); });
    QVERIFY(!s.dialog().isVisible());
    const TLnbRecord& r = s.db().LnbList[size_t(index)];
    QCOMPARE(r.SwitchFreq, before.SwitchFreq);
    QCOMPARE(r.Lo1Freq, before.Lo1Freq);
    QCOMPARE(r.Lo2Freq, before.Lo2Freq);
    QCOMPARE(r.Lo3Freq, before.Lo3Freq);
    QCOMPARE(r.Lo4Freq, before.Lo4Freq);
    QVERIFY(r == before);
    QVERIFY(!s.main().isModified()); // nothing changed, nothing to save
}

void TestLnb::frequencyEditing_data() {
    QTest::addColumn<int>("stored");
    // "", "type <text>", "clear", "clear enter", "enter", "up", "down"
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shown"); // the editor's text after loading
    QTest::addColumn<int>("result");
    QTest::newRow("in range, untouched") << 9750 << ""
                                         << "9750 MHz" << 9750;
    QTest::newRow("0, untouched") << 0 << ""
                                  << "0 MHz" << 0;
    QTest::newRow("499, untouched") << 499 << ""
                                    << "499 MHz" << 499;
    QTest::newRow("50000, untouched") << 50000 << ""
                                      << "50000 MHz" << 50000;
    QTest::newRow("0, typed 12000") << 0 << "type 12000"
                                    << "0 MHz" << 12000;
    QTest::newRow("9750, typed 10600") << 9750 << "type 10600"
                                       << "9750 MHz" << 10600;
    QTest::newRow("9750, emptied") << 9750 << "clear"
                                   << "9750 MHz" << 9750;
    QTest::newRow("0, emptied") << 0 << "clear"
                                << "0 MHz" << 0;
    QTest::newRow("9750, emptied, Enter") << 9750 << "clear enter"
                                          << "9750 MHz" << 9750;
    QTest::newRow("50000, emptied, Enter") << 50000 << "clear enter"
                                           << "50000 MHz" << 50000;
    QTest::newRow("0, emptied, Enter") << 0 << "clear enter"
                                       << "0 MHz" << 0;
    QTest::newRow("50000, Enter") << 50000 << "enter"
                                  << "50000 MHz" << 50000;
    QTest::newRow("9750, one up") << 9750 << "up"
                                  << "9750 MHz" << 9751;
    QTest::newRow("0, one up from the limit") << 0 << "up"
                                              << "0 MHz" << 501;
    QTest::newRow("50000, one down from the limit") << 50000 << "down"
                                                    << "50000 MHz" << 44999;
}

void TestLnb::frequencyEditing() {
    QFETCH(int, stored);
    QFETCH(QString, action);
    QFETCH(QString, shown);
    QFETCH(int, result);
    auto db = lnbDatabase();
    db->LnbList[UserUniversal].Lo1Freq = uint16_t(stored);
    Session s(*db);
    QString text;
    doubleClick(s, UserUniversal, [&] {
        QSpinBox* edit = part<QSpinBox>(s.dialog(), "cxSE_LO1F");
        text = edit->text();
        QLineEdit* line = lineEditOf(edit);
        edit->setFocus();
        if (action.startsWith(QLatin1String("type "))) {
            line->selectAll();
            QTest::keyClicks(line, action.mid(5));
        } else if (action.startsWith(QLatin1String("clear"))) {
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
        } else if (action == QLatin1String("up")) {
            QTest::keyClick(edit, Qt::Key_Up);
        } else if (action == QLatin1String("down")) {
            QTest::keyClick(edit, Qt::Key_Down);
        }
        if (action.endsWith(QLatin1String("enter"))) {
            // Enter is OK: the box takes its text first.
            QTest::keyClick(line, Qt::Key_Return);
            QVERIFY(!s.dialog().isVisible());
            return;
        }
        part<QPushButton>(s.dialog(), "cxB_Update")->click();
    });
    QCOMPARE(text, shown);
    QCOMPARE(int(s.db().LnbList[UserUniversal].Lo1Freq), result);
}

// A stored code without an item shows nothing and goes back unchanged until
// the user picks an item.
void TestLnb::codesWithoutItem() {
    Session s(*lnbDatabase());
    LnbDialog& d = s.dialog();
    d.LoadRecord(UserUnknownCodes);
    QCOMPARE(part<QComboBox>(d, "cxCB_LNB_Type")->currentIndex(), -1);
    QCOMPARE(part<QComboBox>(d, "cxCB_Circular")->currentIndex(), -1);
    QCOMPARE(part<QComboBox>(d, "cxCB_LNB_Power")->currentIndex(), -1);
    part<QComboBox>(d, "cxCB_LNB_Power")->setCurrentIndex(3);
    part<QPushButton>(d, "cxB_Update")->click();
    const TLnbRecord& r = s.db().LnbList[UserUnknownCodes];
    QCOMPARE(r.LnbType, uint8_t(7));
    QCOMPARE(r.Circular, uint8_t(9));
    QCOMPARE(r.Power, uint8_t(3));
    // The next entry's codes are its own, not the previous ones.
    d.LoadRecord(UserSingle);
    part<QPushButton>(d, "cxB_Update")->click();
    QCOMPARE(s.db().LnbList[UserSingle].LnbType, uint8_t(2));
    QCOMPARE(s.db().LnbList[UserSingle].Circular, uint8_t(1));
    QCOMPARE(s.db().LnbList[UserSingle].Power, uint8_t(2));
}

void TestLnb::caption_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("constant"); // LNBCaption; empty: the default
    QTest::addColumn<QString>("title");
    QTest::newRow("first entry") << 0 << ""
                                 << "LNB Details (1)";
    QTest::newRow("sixth entry") << 5 << ""
                                 << "LNB Details (6)";
    QTest::newRow("translated") << 0 << "LNB-Daten"
                                << "LNB-Daten (1)";
}

void TestLnb::caption() {
    QFETCH(int, index);
    QFETCH(QString, constant);
    QFETCH(QString, title);
    if (!constant.isEmpty())
        MessageConstants::apply({{QStringLiteral("LNBCaption"), constant}});
    Session s(*lnbDatabase());
    QString shownTitle;
    doubleClick(s, index, [&] { shownTitle = s.dialog().windowTitle(); });
    QCOMPARE(shownTitle, title);
}

// Every text the dialog shows comes from its language controller.
void TestLnb::textsAreRegistered() {
    Session s(*lnbDatabase());
    LnbDialog& d = s.dialog();
    d.LoadRecord(UserMdu);
    const QStringList keys = languageController(d)->keys();
    QHash<QString, QString> texts = keyNamedTexts(keys);
    for (const char* list : {"cxCB_LNB_Type", "cxCB_Circular", "cxCB_LNB_Power"}) {
        const QString key = QString::fromLatin1(list) + QStringLiteral(".Properties.Items");
        QVERIFY2(keys.contains(key), list);
        for (int i = 0; i < 7; ++i)
            texts.insert(QStringLiteral("%1[%2]").arg(key).arg(i), QStringLiteral("#%1").arg(i));
    }
    for (QSpinBox* edit : frequencies(d))
        texts.insert(edit->objectName() + QStringLiteral(".Properties.DisplayFormat"),
                     QStringLiteral("0 MHz!"));
    languageController(d)->apply(&texts);
    const QList<QLabel*> labels = d.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 9);
    for (QLabel* label : labels)
        QCOMPARE(label->text(), QStringLiteral("#%1.Caption").arg(label->objectName()));
    QCOMPARE(part<QPushButton>(d, "cxB_Update")->text(), QStringLiteral("#cxB_Update.Caption"));
    QCOMPARE(part<QComboBox>(d, "cxCB_LNB_Type")->itemText(1), QStringLiteral("#1"));
    QCOMPARE(part<QComboBox>(d, "cxCB_LNB_Type")->currentIndex(), 1); // kept, and so are the rows
    QCOMPARE(shownRows(d), QList<bool>(5, true));
    QCOMPARE(part<QComboBox>(d, "cxCB_LNB_Power")->currentIndex(), 4);
    QCOMPARE(part<QSpinBox>(d, "cxSE_LO3F")->text(), QStringLiteral("10750 MHz!"));

    languageController(d)->apply(nullptr);
    QCOMPARE(part<QSpinBox>(d, "cxSE_LO3F")->text(), QStringLiteral("10750 MHz"));
    QCOMPARE(part<QLabel>(d, "Label1")->text(), QStringLiteral("LNB Name"));
    QCOMPARE(comboItems(part<QComboBox>(d, "cxCB_LNB_Power")), EditorItems::lnbPower());
}

// Fixed size, centred on the main window at each showing, OK under the
// separator, the frequencies right-aligned with their unit.
void TestLnb::dialogLook() {
    Session s(*lnbDatabase());
    LnbDialog& d = s.dialog();
    QCOMPARE(d.minimumSize(), d.maximumSize());
    for (const QPoint& at : {QPoint(40, 30), QPoint(300, 120)}) {
        s.main().move(at);
        QApplication::processEvents();
        QPoint centre, mainCentre;
        doubleClick(s, UserMdu, [&] {
            centre = d.geometry().center();
            mainCentre = s.main().geometry().center();
        });
        QVERIFY((centre - mainCentre).manhattanLength() <= 4); // rounding
    }
    for (QSpinBox* edit : frequencies(d))
        QVERIFY(edit->alignment() & Qt::AlignRight);
    QCOMPARE(part<QSpinBox>(d, "cxSE_LO1F")->text(), QStringLiteral("9750 MHz"));
    const QWidget* bevel = optionalPart<QWidget>(d, "Bevel1");
    QVERIFY(bevel);
    QVERIFY(part<QSpinBox>(d, "cxSE_LO4F")->geometry().bottom() < bevel->geometry().top());
    QVERIFY(bevel->geometry().bottom() < part<QPushButton>(d, "cxB_Update")->geometry().top());
}

QTEST_MAIN(TestLnb)
#include "tst_lnb.moc"
