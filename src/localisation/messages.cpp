#include "localisation/messages.h"

#include "platform/fileio.h"

#include <QLatin1String>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

// The Turkish defaults below are written in UTF-8. A compiler reading this
// file in another encoding would turn "ş" into two code units; stop the
// build instead of shipping garbled texts (MSVC needs /utf-8).
static_assert(sizeof(u"ş") == 2 * sizeof(char16_t) && u"ş"[0] == 0x015F,
              "messages.cpp must be compiled as UTF-8");

namespace {

struct Constant {
    const char* name;
    const char16_t* text;
};

constexpr int kCodeConstants = 15;
constexpr int kFilterConstants = 53;
constexpr int kPromptConstants = 10;
constexpr int kStepConstants = 35;
constexpr int kCheckConstants = 37;
constexpr int kTableConstants = kCodeConstants + kFilterConstants + kPromptConstants;

// Default (English, 1033) texts, in table order: first the constants the
// program's code asks for, then the grid filter texts, then the texts of
// the message boxes and file dialogs, then the names of the undo steps and
// the texts of the check, the delete cascade and the copy (both kept out
// of names(), which is the fixed table).
constexpr std::array<Constant, kTableConstants + kStepConstants + kCheckConstants> kDefaults = {{
    {"Caption", u"DVB-S2 HD PC Software -"},
    {"ChannelCaption", u"Channel Details"},
    {"DelChan1", u"Do you want to delete the selected channel(s)?"},
    {"DelSat1", u"Do you want to delete the Satelitte?"},
    {"DelSat2", u"All Transponders and Channels will be deleted."},
    {"DelTP1", u"Do you want to delete the TP?"},
    {"DelTP2", u"All Channels will be deleted."},
    {"LNBCaption", u"LNB Details"},
    {"NO", u"NO"},
    {"RADIO", u"RADIO"},
    {"SATCaption", u"Satellite Details"},
    {"SaveChanges", u"Do you want to save changes?"},
    {"TPCaption", u"TP Details"},
    {"TV", u"TV"},
    {"YES", u"YES"},

    // Column filter drop-down.
    {"SFilterBoxAllCaption", u"(All)"},
    {"SFilterBoxCustomCaption", u"(Custom...)"},
    {"SFilterBoxBlanksCaption", u"(Blanks)"},
    {"SFilterBoxNonBlanksCaption", u"(NonBlanks)"},
    // Custom filter dialog.
    {"SFilterDialogCaption", u"Custom Filter"},
    {"SFilterDialogRows", u"Show rows where:"},
    {"SFilterDialogOperationAnd", u"AND"},
    {"SFilterDialogOperationOr", u"OR"},
    {"SFilterDialogUse", u"Use"},
    {"SFilterDialogSingleCharacter", u"to represent any single character"},
    {"SFilterDialogCharactersSeries", u"to represent any series of characters"},
    {"SFilterDialogInvalidValue", u"Invalid value"},
    // Comparison operators. The two blank tests are Turkish even in the
    // default language; they stay as they are.
    {"SFilterOperatorEqual", u"equals"},
    {"SFilterOperatorNotEqual", u"does not equal"},
    {"SFilterOperatorLess", u"is less than"},
    {"SFilterOperatorLessEqual", u"is less than or equal to"},
    {"SFilterOperatorGreater", u"is greater than"},
    {"SFilterOperatorGreaterEqual", u"is greater than or equal to"},
    {"SFilterOperatorLike", u"like"},
    {"SFilterOperatorNotLike", u"not like"},
    {"SFilterOperatorBetween", u"between"},
    {"SFilterOperatorNotBetween", u"not between"},
    {"SFilterOperatorInList", u"in"},
    {"SFilterOperatorNotInList", u"not in"},
    {"SFilterOperatorIsNull", u"boş"},
    {"SFilterOperatorIsNotNull", u"boş değil"},
    // Filter builder.
    {"SFilterBoolOperatorAnd", u"AND"},
    {"SFilterBoolOperatorOr", u"OR"},
    {"SFilterBoolOperatorNotAnd", u"NOT AND"},
    {"SFilterBoolOperatorNotOr", u"NOT OR"},
    {"SFilterRootButtonCaption", u"Filter"},
    {"SFilterRootGroupCaption", u"<root>"},
    {"SFilterAddCondition", u"Add Condition"},
    {"SFilterAddGroup", u"Add Group"},
    {"SFilterRemoveRow", u"Remove Row"},
    {"SFilterClearAll", u"Clear All"},
    {"SFilterFooterAddCondition", u"press the button to add a new condition"},
    {"SFilterGroupCaption", u"applies to the following conditions"},
    {"SFilterControlNullString", u"<empty>"},
    {"SFilterErrorBuilding", u"Can't build filter from source"},
    // Filter builder window. Hints and the file filter are "short|long" and
    // "description|pattern".
    {"SFilterControlDialogCaption", u"Filter builder"},
    {"SFilterControlDialogActionOpenCaption", u"Open..."},
    {"SFilterControlDialogActionOpenHint", u"Open|Opens an existing filter"},
    {"SFilterControlDialogActionSaveCaption", u"Save As..."},
    {"SFilterControlDialogActionSaveHint", u"Save As|Saves the active filter with a new name"},
    {"SFilterControlDialogActionApplyCaption", u"Apply"},
    {"SFilterControlDialogActionOkCaption", u"OK"},
    {"SFilterControlDialogActionCancelCaption", u"Cancel"},
    {"SFilterControlDialogOpenDialogCaption", u"Open an existing filter"},
    {"SFilterControlDialogSaveDialogCaption", u"Save the active filter to file"},
    {"SFilterControlDialogFileExt", u"flt"},
    {"SFilterControlDialogFileFilter", u"Filters (*.flt)|*.flt"},
    {"SFilterControlDialogNewFile", u"untitled.flt"},

    // Message boxes: the warning caption and the buttons.
    {"MsgWarning", u"Warning"},
    {"MsgYes", u"&Yes"},
    {"MsgNo", u"&No"},
    {"MsgCancel", u"&Cancel"},
    {"MsgOK", u"OK"},
    // A save dialog given a folder that does not exist.
    {"FolderNotFound", u"The folder does not exist. Check the path and try again."},
    // Reading a device or a named pipe would block or never end.
    {"NotAFile", u"Not a regular file: devices and pipes cannot be opened."},
    // A folder named as a file; a folder a replaced file's temporary file
    // cannot be made in (%1). The file layer gives them.
    {"IsAFolder", u"This is a folder, not a file"},
    {"FolderNotWritable",
     u"Cannot write to the folder %1: the file is written to a temporary file there first"},
    // Above the file dialog's own list, which leaves such names out.
    {"RawFileNames", u"Files whose names are not valid UTF-8:"},

    // Undo steps. %1 is the record's name or number, %2 and %3 counts.
    // "{2:transponder|transponders}" picks the form for the count in %2.
    {"StepInsertSat", u"Insert satellite %1"},
    {"StepInsertTP", u"Insert transponder %1"},
    {"StepInsertChannel", u"Insert channel %1"},
    {"StepEditSat", u"Edit satellite %1"},
    {"StepEditTP", u"Edit transponder %1"},
    {"StepEditChannel", u"Edit channel %1"},
    {"StepEditLNB", u"Edit LNB %1"},
    {"StepDeleteSat",
     u"Delete satellite %1 with %2 {2:transponder|transponders} and %3 {3:channel|channels}"},
    {"StepDeleteTP", u"Delete transponder %1 with %2 {2:channel|channels}"},
    {"StepDeleteChannel", u"Delete channel %1"},
    {"StepDeleteChannels", u"Delete %1 {1:channel|channels}"},
    {"StepDeviceSettings", u"Change device settings"},
    // Reordering: Move Up / Move Down, drag and drop, Keep This Order.
    {"StepMoveSat", u"Move satellite %1"},
    {"StepMoveSats", u"Move %1 {1:satellite|satellites}"},
    {"StepMoveTP", u"Move transponder %1"},
    {"StepMoveTPs", u"Move %1 {1:transponder|transponders}"},
    {"StepMoveChannel", u"Move channel %1"},
    {"StepMoveChannels", u"Move %1 {1:channel|channels}"},
    {"StepReorderSats", u"Reorder satellites"},
    {"StepReorderTPs", u"Reorder transponders"},
    {"StepReorderChannels", u"Reorder channels"},

    // Transponder lists: %1 the satellite or a count, %2 a count.
    {"StepUpdateTPs", u"Update the transponders of satellite %1"},
    {"StepNewSatFromList", u"New satellite %1 with %2 {2:transponder|transponders}"},
    {"TpListFull",
     u"Only %1 of the %2 new {2:transponder|transponders} {1:fits|fit} in the list (6000 at most). "
     u"Nothing was changed."},
    {"SatListFull", u"The satellite list is full (248 satellites). Nothing was changed."},
    {"TpDiffSummary",
     u"%1 new, %2 changed, %3 unchanged, %4 not in the list (%5 {5:channel|channels})"},
    // After the summary when some rows are left unchecked; %1 their count.
    {"TpDiffDoubtful", u"%1 left unchecked (see the notes)"},
    // Why a row is left unchecked: the old and new symbol rates, the
    // frequency, the transponder repeated as the lists label it.
    {"TpDoubtAdjusted", u"Values changed to fit the meter"},
    {"TpDoubtRate", u"Symbol rate %1 -> %2 kS/s, maybe another carrier"},
    {"TpDoubtOutsideLnb", u"The LNB cannot receive %1 MHz"},
    {"TpDoubtRepeats", u"Repeats %1"},
    // Channel lists: %1 the satellite or a count, %2 to %5 counts, %6 and
    // %7 the channels and transponders the lists would hold.
    {"StepUpdateChannels", u"Update the channels of satellite %1"},
    {"ChListFull",
     u"Only %1 of the %2 new {2:channel|channels} {1:fits|fit} in the list (10000 at most). "
     u"Nothing was changed."},
    {"ChDiffSummary",
     u"%1 new, %2 changed, %3 unchanged, %4 removed, %5 new {5:transponder|transponders}; "
     u"afterwards %6 of 10000 channels, %7 of 6000 transponders"},
    {"StepCopy", u"Copy %1 {1:satellite|satellites}, %2 {2:transponder|transponders} and %3 "
                 u"{3:channel|channels}"},

    // The check: each kind's name and its text.
    {"CheckOverLimit", u"List over its limit"},
    {"CheckOverLimitText", u"%1 {1:record|records}, more than the %2 allowed"},
    {"CheckMissingLnb", u"Missing LNB"},
    {"CheckMissingLnbText", u"LNB %1 does not exist"},
    {"CheckNoTransponders", u"Satellite without transponders"},
    {"CheckNoTranspondersText", u"The satellite has no transponders"},
    // %1 the DiSEqC type, %2 its port, %3 and %4 the earlier satellite.
    {"CheckSharedPort", u"Shared DiSEqC port"},
    {"CheckSharedPortText", u"%1 %2 is also used by satellite %3 (%4)"},
    {"CheckLnbReplaced", u"LNB replaced"},
    {"CheckLnbReplacedText", u"Its LNB is not in this database; %1 is used"},
    {"CheckMissingSat", u"Missing satellite"},
    {"CheckMissingSatText", u"Satellite %1 does not exist"},
    {"CheckRepeatedTP", u"Repeated transponder"},
    {"CheckRepeatedTPText", u"Repeats transponder %1 (%2)"},
    {"CheckOutsideLnb", u"Frequency outside the LNB"},
    {"CheckOutsideLnbText", u"LNB %1: oscillator %2 MHz gives %3 MHz, outside 950-2150 MHz"},
    {"CheckSymbolRate", u"Symbol rate out of range"},
    {"CheckSymbolRateText", u"Symbol rate %1 is outside 1000-45000"},
    {"CheckMissingTP", u"Missing transponder"},
    {"CheckMissingTPText", u"Transponder %1 does not exist"},
    {"CheckRepeatedSid", u"Repeated SID"},
    {"CheckRepeatedSidText", u"SID %1 is also channel %2 (%3)"},
    {"CheckEmptyName", u"Channel without a name"},
    {"CheckEmptyNameText", u"The channel has no name"},
    // The record of a problem.
    {"CheckListLnbs", u"LNB list"},
    {"CheckListSats", u"Satellite list"},
    {"CheckListTPs", u"Transponder list"},
    {"CheckListChannels", u"Channel list"},
    {"CheckListEncrypt", u"Encrypt list"},
    {"CheckRecordSat", u"Satellite %1 (%2)"},
    {"CheckRecordTP", u"Transponder %1 (%2)"},
    {"CheckRecordChannel", u"Channel %1 (%2)"},
    {"CheckNoName", u"no name"},
    {"CheckCount", u"Problems: %1"},
    // Below the delete questions.
    {"DelSatCascade", u"With it go %1 {1:transponder|transponders} and %2 {2:channel|channels}."},
    {"DelTPCascade", u"With it {1:goes|go} %1 {1:channel|channels}."},
    // A copy that would pass a list's limit.
    {"CopyOverLimit", u"Nothing was copied. %1: %2 {2:record|records} would pass the limit of %3."},
}};

QString defaultOf(int index) {
    return QString::fromUtf16(kDefaults[size_t(index)].text);
}

struct Table {
    QStringList names;
    QStringList filterNames;
    QStringList stepNames;
    QStringList checkNames;
    std::vector<QString> current;
    // Positions in kDefaults sorted by name, for lookups without allocating.
    std::vector<int> byName;

    Table() {
        for (int i = 0; i < int(kDefaults.size()); ++i) {
            const QString name = QLatin1String(kDefaults[size_t(i)].name);
            if (i >= kTableConstants + kStepConstants)
                checkNames.append(name);
            else if (i >= kTableConstants)
                stepNames.append(name);
            else
                names.append(name);
            if (i >= kCodeConstants && i < kCodeConstants + kFilterConstants)
                filterNames.append(name);
            current.push_back(defaultOf(i));
            byName.push_back(i);
        }
        std::sort(byName.begin(), byName.end(), [](int a, int b) {
            return std::strcmp(kDefaults[size_t(a)].name, kDefaults[size_t(b)].name) < 0;
        });
    }

    // Names are ASCII, so Latin-1 order is strcmp order.
    template <typename View> int find(View name) const {
        const auto it = std::lower_bound(byName.begin(), byName.end(), name, [](int i, View n) {
            return QLatin1String(kDefaults[size_t(i)].name).compare(n, Qt::CaseSensitive) < 0;
        });
        if (it == byName.end() ||
            QLatin1String(kDefaults[size_t(*it)].name).compare(name, Qt::CaseSensitive) != 0)
            return -1;
        return *it;
    }
};

Table& table() {
    static Table instance;
    return instance;
}

// The file layer words its own failures; these two follow the language.
void passFileTexts() {
    FileIo::setFolderTexts(ConstText("IsAFolder"), ConstText("FolderNotWritable"));
}

} // namespace

QString ConstText(const char* name) {
    const int i = table().find(QLatin1String(name ? name : ""));
    if (i < 0)
        qFatal("Unknown message constant: %s", name ? name : "(null)");
    return table().current[size_t(i)];
}

QString ConstText(const QString& name) {
    const int i = table().find(QStringView(name));
    if (i < 0)
        qFatal("Unknown message constant: %s", qPrintable(name));
    return table().current[size_t(i)];
}

namespace MessageConstants {

const QStringList& names() {
    return table().names;
}

const QStringList& filterNames() {
    return table().filterNames;
}

const QStringList& stepNames() {
    return table().stepNames;
}

const QStringList& checkNames() {
    return table().checkNames;
}

QString defaultText(const QString& name) {
    const int i = table().find(QStringView(name));
    return i < 0 ? QString() : defaultOf(i);
}

bool contains(const QString& name) {
    return table().find(QStringView(name)) >= 0;
}

void apply(const QHash<QString, QString>& texts) {
    // A language starts from the defaults, so a text the previous language
    // set does not outlive it.
    resetToDefaults();
    Table& t = table();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const int i = t.find(QStringView(it.key()));
        if (i >= 0)
            t.current[size_t(i)] = it.value();
    }
    passFileTexts();
}

void resetToDefaults() {
    Table& t = table();
    for (int i = 0; i < int(kDefaults.size()); ++i)
        t.current[size_t(i)] = defaultOf(i);
    passFileTexts();
}

} // namespace MessageConstants
