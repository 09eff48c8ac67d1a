#include "localisation/messages.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTest>

namespace {
// When set, the executable asks for an unknown constant instead of running
// the tests: "char" through the literal overload, "string" through QString.
constexpr char kAskUnknownVariable[] = "DISHPOINT_TEST_ASK_UNKNOWN_CONSTANT";

// Every constant with its default text, typed again from the table of
// texts so that a typo on either side shows.
const QList<QPair<QString, QString>>& expectedDefaults() {
    static const QList<QPair<QString, QString>> list = {
        {"Caption", "DVB-S2 HD PC Software -"},
        {"ChannelCaption", "Channel Details"},
        {"DelChan1", "Do you want to delete the selected channel(s)?"},
        {"DelSat1", "Do you want to delete the Satelitte?"},
        {"DelSat2", "All Transponders and Channels will be deleted."},
        {"DelTP1", "Do you want to delete the TP?"},
        {"DelTP2", "All Channels will be deleted."},
        {"LNBCaption", "LNB Details"},
        {"NO", "NO"},
        {"RADIO", "RADIO"},
        {"SATCaption", "Satellite Details"},
        {"SaveChanges", "Do you want to save changes?"},
        {"TPCaption", "TP Details"},
        {"TV", "TV"},
        {"YES", "YES"},
        {"SFilterBoxAllCaption", "(All)"},
        {"SFilterBoxCustomCaption", "(Custom...)"},
        {"SFilterBoxBlanksCaption", "(Blanks)"},
        {"SFilterBoxNonBlanksCaption", "(NonBlanks)"},
        {"SFilterDialogCaption", "Custom Filter"},
        {"SFilterDialogRows", "Show rows where:"},
        {"SFilterDialogOperationAnd", "AND"},
        {"SFilterDialogOperationOr", "OR"},
        {"SFilterDialogUse", "Use"},
        {"SFilterDialogSingleCharacter", "to represent any single character"},
        {"SFilterDialogCharactersSeries", "to represent any series of characters"},
        {"SFilterDialogInvalidValue", "Invalid value"},
        {"SFilterOperatorEqual", "equals"},
        {"SFilterOperatorNotEqual", "does not equal"},
        {"SFilterOperatorLess", "is less than"},
        {"SFilterOperatorLessEqual", "is less than or equal to"},
        {"SFilterOperatorGreater", "is greater than"},
        {"SFilterOperatorGreaterEqual", "is greater than or equal to"},
        {"SFilterOperatorLike", "like"},
        {"SFilterOperatorNotLike", "not like"},
        {"SFilterOperatorBetween", "between"},
        {"SFilterOperatorNotBetween", "not between"},
        {"SFilterOperatorInList", "in"},
        {"SFilterOperatorNotInList", "not in"},
        // Written with escapes here, so that the check does not depend on
        // how this file is read.
        {"SFilterOperatorIsNull", QStringLiteral(u"bo\u015F")},
        {"SFilterOperatorIsNotNull", QStringLiteral(u"bo\u015F de\u011Fil")},
        {"SFilterBoolOperatorAnd", "AND"},
        {"SFilterBoolOperatorOr", "OR"},
        {"SFilterBoolOperatorNotAnd", "NOT AND"},
        {"SFilterBoolOperatorNotOr", "NOT OR"},
        {"SFilterRootButtonCaption", "Filter"},
        {"SFilterRootGroupCaption", "<root>"},
        {"SFilterAddCondition", "Add Condition"},
        {"SFilterAddGroup", "Add Group"},
        {"SFilterRemoveRow", "Remove Row"},
        {"SFilterClearAll", "Clear All"},
        {"SFilterFooterAddCondition", "press the button to add a new condition"},
        {"SFilterGroupCaption", "applies to the following conditions"},
        {"SFilterControlNullString", "<empty>"},
        {"SFilterErrorBuilding", "Can't build filter from source"},
        {"SFilterControlDialogCaption", "Filter builder"},
        {"SFilterControlDialogActionOpenCaption", "Open..."},
        {"SFilterControlDialogActionOpenHint", "Open|Opens an existing filter"},
        {"SFilterControlDialogActionSaveCaption", "Save As..."},
        {"SFilterControlDialogActionSaveHint", "Save As|Saves the active filter with a new name"},
        {"SFilterControlDialogActionApplyCaption", "Apply"},
        {"SFilterControlDialogActionOkCaption", "OK"},
        {"SFilterControlDialogActionCancelCaption", "Cancel"},
        {"SFilterControlDialogOpenDialogCaption", "Open an existing filter"},
        {"SFilterControlDialogSaveDialogCaption", "Save the active filter to file"},
        {"SFilterControlDialogFileExt", "flt"},
        {"SFilterControlDialogFileFilter", "Filters (*.flt)|*.flt"},
        {"SFilterControlDialogNewFile", "untitled.flt"},
        {"MsgWarning", "Warning"},
        {"MsgYes", "&Yes"},
        {"MsgNo", "&No"},
        {"MsgCancel", "&Cancel"},
        {"MsgOK", "OK"},
        {"FolderNotFound", "The folder does not exist. Check the path and try again."},
        {"NotAFile", "Not a regular file: devices and pipes cannot be opened."},
        {"IsAFolder", "This is a folder, not a file"},
        {"FolderNotWritable",
         "Cannot write to the folder %1: the file is written to a temporary file there first"},
        {"RawFileNames", "Files whose names are not valid UTF-8:"},
    };
    return list;
}

QStringList expectedNames() {
    QStringList names;
    for (const auto& entry : expectedDefaults())
        names.append(entry.first);
    return names;
}
} // namespace

class TstMessages : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void namesAreTheTableInOrder();
    void namesAreUnique();
    void filterNamesAreListB();
    void stepNamesAreBesideTheTable();
    void defaults_data();
    void defaults();
    void currentTextStartsAsDefault();
    void bothLookupsAgree();
    void unknownNamesAreNotConstants_data();
    void unknownNamesAreNotConstants();

    void applyReplacesNamedOnesOnly();
    void applyStartsFromDefaults();
    void resetBringsBackEveryDefault();

    void unknownNameAborts_data();
    void unknownNameAborts();
};

void TstMessages::cleanup() {
    MessageConstants::resetToDefaults();
}

void TstMessages::namesAreTheTableInOrder() {
    QCOMPARE(MessageConstants::names().size(), 78);
    QCOMPARE(MessageConstants::names(), expectedNames());
}

void TstMessages::namesAreUnique() {
    const QStringList& names = MessageConstants::names();
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString& name : names)
        QVERIFY2(MessageConstants::contains(name), qPrintable(name));
}

void TstMessages::filterNamesAreListB() {
    const QStringList& filter = MessageConstants::filterNames();
    QCOMPARE(filter.size(), 53);
    QCOMPARE(filter, MessageConstants::names().mid(15, 53));
    for (const QString& name : filter)
        QVERIFY2(name.startsWith(QLatin1String("SFilter")), qPrintable(name));
}

// The undo steps' names: looked up and translated like the table's, but
// not part of it.
void TstMessages::stepNamesAreBesideTheTable() {
    const QStringList& steps = MessageConstants::stepNames();
    QVERIFY(!steps.isEmpty());
    QCOMPARE(QSet<QString>(steps.begin(), steps.end()).size(), steps.size());
    for (const QString& name : steps) {
        QVERIFY2(!MessageConstants::names().contains(name), qPrintable(name));
        QVERIFY2(MessageConstants::contains(name), qPrintable(name));
        QCOMPARE(ConstText(name), MessageConstants::defaultText(name));
    }
    MessageConstants::apply({{QStringLiteral("StepDeviceSettings"), QStringLiteral("X")}});
    QCOMPARE(ConstText("StepDeviceSettings"), QStringLiteral("X"));
}

void TstMessages::defaults_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    for (const auto& entry : expectedDefaults())
        QTest::newRow(qPrintable(entry.first)) << entry.first << entry.second;
}

void TstMessages::defaults() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(MessageConstants::defaultText(name), text);
}

void TstMessages::currentTextStartsAsDefault() {
    QCOMPARE(ConstText("DelSat1"), QStringLiteral("Do you want to delete the Satelitte?"));
    QCOMPARE(ConstText("Caption"), QStringLiteral("DVB-S2 HD PC Software -"));
    for (const QString& name : MessageConstants::names())
        QCOMPARE(ConstText(name), MessageConstants::defaultText(name));
}

void TstMessages::bothLookupsAgree() {
    for (const QString& name : MessageConstants::names()) {
        const QByteArray latin1 = name.toLatin1();
        QCOMPARE(ConstText(latin1.constData()), ConstText(name));
    }
}

void TstMessages::unknownNamesAreNotConstants_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown") << QStringLiteral("Nope");
    QTest::newRow("case differs") << QStringLiteral("delsat1");
    QTest::newRow("prefix") << QStringLiteral("DelSat");
    QTest::newRow("longer") << QStringLiteral("DelSat12");
    QTest::newRow("trailing blank") << QStringLiteral("YES ");
    QTest::newRow("before first") << QStringLiteral("AAA");
    QTest::newRow("after last") << QStringLiteral("zzz");
}

void TstMessages::unknownNamesAreNotConstants() {
    QFETCH(QString, name);
    QVERIFY(!MessageConstants::contains(name));
    QCOMPARE(MessageConstants::defaultText(name), QString());
}

void TstMessages::applyReplacesNamedOnesOnly() {
    MessageConstants::apply({
        {QStringLiteral("DelSat1"), QStringLiteral(u"Uydu silinsin mi?")},
        {QStringLiteral("SFilterOperatorIsNull"), QStringLiteral("is blank")},
        {QStringLiteral("Nope"), QStringLiteral("ignored")},
        {QStringLiteral("delsat2"), QStringLiteral("ignored too")},
    });
    QCOMPARE(ConstText("DelSat1"), QStringLiteral(u"Uydu silinsin mi?"));
    QCOMPARE(ConstText(QStringLiteral("SFilterOperatorIsNull")), QStringLiteral("is blank"));
    QVERIFY(!MessageConstants::contains(QStringLiteral("Nope")));
    QCOMPARE(MessageConstants::names().size(), 78);
    QCOMPARE(MessageConstants::defaultText(QStringLiteral("DelSat1")),
             QStringLiteral("Do you want to delete the Satelitte?"));
    for (const QString& name : MessageConstants::names()) {
        if (name == QLatin1String("DelSat1") || name == QLatin1String("SFilterOperatorIsNull"))
            continue;
        QCOMPARE(ConstText(name), MessageConstants::defaultText(name));
    }

    // An empty translation is still a translation.
    MessageConstants::apply({{QStringLiteral("TV"), QString()}});
    QCOMPARE(ConstText("TV"), QString());
}

void TstMessages::applyStartsFromDefaults() {
    MessageConstants::apply({{QStringLiteral("YES"), QStringLiteral("EVET")},
                             {QStringLiteral("NO"), QStringLiteral("HAYIR")}});
    MessageConstants::apply({{QStringLiteral("YES"), QStringLiteral("JA")}});
    QCOMPARE(ConstText("YES"), QStringLiteral("JA"));
    QCOMPARE(ConstText("NO"), QStringLiteral("NO"));
}

void TstMessages::resetBringsBackEveryDefault() {
    QHash<QString, QString> everything;
    for (const QString& name : MessageConstants::names())
        everything.insert(name, QStringLiteral("x ") + name);
    MessageConstants::apply(everything);
    for (const QString& name : MessageConstants::names())
        QCOMPARE(ConstText(name), QStringLiteral("x ") + name);

    MessageConstants::resetToDefaults();
    for (const auto& entry : expectedDefaults())
        QCOMPARE(ConstText(entry.first), entry.second);
    QCOMPARE(ConstText("SFilterOperatorIsNull"), QStringLiteral(u"bo\u015F"));
    QCOMPARE(ConstText("SFilterOperatorIsNotNull"), QStringLiteral(u"bo\u015F de\u011Fil"));

    // Applying no texts at all is the default language too.
    MessageConstants::apply(everything);
    MessageConstants::apply({});
    for (const auto& entry : expectedDefaults())
        QCOMPARE(ConstText(entry.first), entry.second);
}

void TstMessages::unknownNameAborts_data() {
    QTest::addColumn<QString>("overload");
    QTest::newRow("literal") << QStringLiteral("char");
    QTest::newRow("QString") << QStringLiteral("string");
}

// A lookup of a name outside the table is a defect and must stop the
// program; run this executable again to watch it do so.
void TstMessages::unknownNameAborts() {
    QFETCH(QString, overload);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kAskUnknownVariable), overload);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    const QByteArray output = child.readAllStandardError() + child.readAllStandardOutput();
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0,
             output.constData());
    QVERIFY2(!output.contains("returned"), output.constData());
    QVERIFY2(output.contains("Nope"), output.constData());
}

int main(int argc, char* argv[]) {
    const QByteArray ask = qgetenv(kAskUnknownVariable);
    if (!ask.isEmpty()) {
        // The name must come back in the message; reaching the end is the failure.
        const QString text =
            ask == "string" ? ConstText(QStringLiteral("Nope")) : ConstText("Nope");
        fprintf(stderr, "ConstText returned \"%s\"\n", qPrintable(text));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TstMessages tests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_messages.moc"
