// Texts with counts: each shipped language's singular and plural for the
// counts that tell the rules apart, and the choice syntax a translator
// writes, malformed ones included.

#include "localisation/languagefile.h"
#include "localisation/languagemanager.h"
#include "localisation/messages.h"
#include "localisation/pluralforms.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString ShippedFolder = QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations");

// Makes the shipped language current the way the language box does.
bool switchToLanguage(int langId) {
    LanguageManager& languages = LanguageManager::instance();
    languages.scanFolders({ShippedFolder});
    for (int i = 0; i < languages.count(); ++i) {
        if (languages.languageId(i) == langId)
            return bool(languages.switchTo(i));
    }
    return false;
}

} // namespace

class TestPluralForms : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void shippedLanguages_data();
    void shippedLanguages();
    void rules_data();
    void rules();
    void choices_data();
    void choices();
    void englishCount_data();
    void englishCount();
    void shippedChoicesNameTheirCounts_data();
    void shippedChoicesNameTheirCounts();
};

void TestPluralForms::cleanup() {
    LanguageManager::instance().scanFolders({});
}

void TestPluralForms::shippedLanguages_data() {
    QTest::addColumn<int>("langId");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("cascade");
    QTest::addColumn<QString>("summary");
    const struct {
        const char* language;
        int langId;
        int count;
        const char* cascade;
        const char* summary;
    } rows[] = {
        {"English", 1033, 0, "With it go 0 channels.",
         "0 new, 0 changed, 0 unchanged, 0 not in the list (0 channels)"},
        {"English", 1033, 1, "With it goes 1 channel.",
         "1 new, 1 changed, 1 unchanged, 1 not in the list (1 channel)"},
        {"English", 1033, 2, "With it go 2 channels.",
         "2 new, 2 changed, 2 unchanged, 2 not in the list (2 channels)"},
        {"English", 1033, 21, "With it go 21 channels.",
         "21 new, 21 changed, 21 unchanged, 21 not in the list (21 channels)"},
        {"German", 1031, 0, "Mit ihm gehen 0 Kanäle.",
         "0 neu, 0 geändert, 0 unverändert, 0 nicht in der Liste (0 Kanäle)"},
        {"German", 1031, 1, "Mit ihm geht 1 Kanal.",
         "1 neu, 1 geändert, 1 unverändert, 1 nicht in der Liste (1 Kanal)"},
        {"German", 1031, 2, "Mit ihm gehen 2 Kanäle.",
         "2 neu, 2 geändert, 2 unverändert, 2 nicht in der Liste (2 Kanäle)"},
        {"German", 1031, 21, "Mit ihm gehen 21 Kanäle.",
         "21 neu, 21 geändert, 21 unverändert, 21 nicht in der Liste (21 Kanäle)"},
        {"French", 1036, 0, "Avec lui part 0 chaîne.",
         "0 nouveau, 0 modifié, 0 inchangé, 0 absent de la liste (0 chaîne)"},
        {"French", 1036, 1, "Avec lui part 1 chaîne.",
         "1 nouveau, 1 modifié, 1 inchangé, 1 absent de la liste (1 chaîne)"},
        {"French", 1036, 2, "Avec lui partent 2 chaînes.",
         "2 nouveaux, 2 modifiés, 2 inchangés, 2 absents de la liste (2 chaînes)"},
        {"French", 1036, 21, "Avec lui partent 21 chaînes.",
         "21 nouveaux, 21 modifiés, 21 inchangés, 21 absents de la liste (21 chaînes)"},
        {"Turkish", 1055, 0, "Onunla birlikte 0 kanal gider.",
         "0 yeni, 0 değişen, 0 değişmeyen, 0 listede yok (0 kanal)"},
        {"Turkish", 1055, 1, "Onunla birlikte 1 kanal gider.",
         "1 yeni, 1 değişen, 1 değişmeyen, 1 listede yok (1 kanal)"},
        {"Turkish", 1055, 2, "Onunla birlikte 2 kanal gider.",
         "2 yeni, 2 değişen, 2 değişmeyen, 2 listede yok (2 kanal)"},
        {"Turkish", 1055, 21, "Onunla birlikte 21 kanal gider.",
         "21 yeni, 21 değişen, 21 değişmeyen, 21 listede yok (21 kanal)"},
    };
    for (const auto& r : rows) {
        QTest::addRow("%s %d", r.language, r.count)
            << r.langId << r.count << QString::fromUtf8(r.cascade) << QString::fromUtf8(r.summary);
    }
}

// The texts as the windows and the command line build them, after a switch
// to the shipped translation.
void TestPluralForms::shippedLanguages() {
    QFETCH(int, langId);
    QFETCH(int, count);
    QFETCH(QString, cascade);
    QFETCH(QString, summary);
    if (langId != DefaultLanguageId)
        QVERIFY(switchToLanguage(langId));
    const QString n = QString::number(count);
    QCOMPARE(CountedConstText("DelTPCascade", {n}), cascade);
    QCOMPARE(CountedConstText("TpDiffSummary", {n, n, n, n, n}), summary);
}

void TestPluralForms::rules_data() {
    QTest::addColumn<int>("langId");
    QTest::addColumn<QString>("singular"); // of 0, 1, 2, 21, 101: 1 takes the singular
    QTest::newRow("English") << 1033 << "01000";
    QTest::newRow("German") << 1031 << "01000";
    QTest::newRow("French") << 1036 << "11000";
    QTest::newRow("Turkish") << 1055 << "00000";
    QTest::newRow("Japanese") << 1041 << "00000";
    QTest::newRow("Russian, two forms only") << 1049 << "01000";
    QTest::newRow("unknown identifier") << 4242 << "01000";
}

void TestPluralForms::rules() {
    QFETCH(int, langId);
    QFETCH(QString, singular);
    const PluralRule rule = PluralRuleOf(uint16_t(langId));
    const qint64 counts[] = {0, 1, 2, 21, 101};
    QString got;
    for (const qint64 count : counts)
        got += TakesSingular(count, rule) ? u'1' : u'0';
    QCOMPARE(got, singular);
}

void TestPluralForms::choices_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    const QString cascade = QStringLiteral("With it {1:goes|go} %1 {1:channel|channels}.");
    QTest::newRow("singular") << cascade << QStringList{"1"} << "With it goes 1 channel.";
    QTest::newRow("plural") << cascade << QStringList{"3"} << "With it go 3 channels.";
    QTest::newRow("negative") << cascade << QStringList{"-1"} << "With it go -1 channels.";
    QTest::newRow("each choice its own count")
        << "%1 {1:satellite|satellites}, %2 {2:channel|channels}" << QStringList{"2", "1"}
        << "2 satellites, 1 channel";
    QTest::newRow("count inside a form")
        << "{1:one line|%1 lines} skipped" << QStringList{"1"} << "one line skipped";
    QTest::newRow("empty form") << "%1 file{1:|s}" << QStringList{"1"} << "1 file";
    QTest::newRow("argument not a number takes the plural")
        << "%1 {1:channel|channels}" << QStringList{"some"} << "some channels";
    QTest::newRow("no argument: plural, placeholder stays")
        << "%2 {2:channel|channels}" << QStringList{"1"} << "%2 channels";
    QTest::newRow("placeholder in an argument stays")
        << "Delete %1 with %2 {2:channel|channels}" << QStringList{"%2 TV", "1"}
        << "Delete %2 TV with 1 channel";
    QTest::newRow("choice in an argument stays")
        << "Insert %1" << QStringList{"{1:a|b}"} << "Insert {1:a|b}";
    QTest::newRow("no choice") << "Problems: %1" << QStringList{"1"} << "Problems: 1";
    QTest::newRow("no bar") << "{1:channel}" << QStringList{"1"} << "{1:channel}";
    QTest::newRow("two bars") << "{1:a|b|c}" << QStringList{"1"} << "{1:a|b|c}";
    QTest::newRow("not closed") << "%1 {1:a|b" << QStringList{"1"} << "1 {1:a|b";
    QTest::newRow("no number") << "{x:a|b}" << QStringList{"1"} << "{x:a|b}";
    QTest::newRow("zero is no argument") << "{0:a|b}" << QStringList{"1"} << "{0:a|b}";
    QTest::newRow("brace inside") << "{1:a{|b}" << QStringList{"1"} << "{1:a{|b}";
    QTest::newRow("braces of another kind") << "{%1} {1:x|y}" << QStringList{"1"} << "{1} x";
}

void TestPluralForms::choices() {
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QCOMPARE(CountedText(text, arguments, PluralRule::SingularForOne), expected);
}

void TestPluralForms::englishCount_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0 << "0 channels";
    QTest::newRow("1") << 1 << "1 channel";
    QTest::newRow("2") << 2 << "2 channels";
    QTest::newRow("21") << 21 << "21 channels";
}

// The command line stays English whatever language the editor last used.
void TestPluralForms::englishCount() {
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(EnglishCount(count, "channel", "channels"), expected);
    QVERIFY(switchToLanguage(1036));
    QCOMPARE(EnglishCount(count, "channel", "channels"), expected);
}

void TestPluralForms::shippedChoicesNameTheirCounts_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << QString();
    for (const QString& name :
         QDir(ShippedFolder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << QDir(ShippedFolder).filePath(name);
}

// Every choice a translation makes is well formed and follows a count the
// text shows; a language of one form makes none.
void TestPluralForms::shippedChoicesNameTheirCounts() {
    QFETCH(QString, file);
    LanguageFile translation;
    if (file.isEmpty()) {
        translation.langId = DefaultLanguageId;
        TranslationSection& constants = translation.sections[QLatin1String(ConstantsSection)];
        for (const QStringList* names : {&MessageConstants::names(), &MessageConstants::stepNames(),
                                         &MessageConstants::checkNames()}) {
            for (const QString& name : *names)
                constants.insert(name, MessageConstants::defaultText(name));
        }
    } else {
        const Result r = ReadLanguageFile(file, translation);
        QVERIFY2(r.ok, qPrintable(r.error));
    }
    const bool oneForm = PluralRuleOf(translation.langId) == PluralRule::OneForm;
    static const QRegularExpression anyChoice(QStringLiteral("\\{[1-9]:"));
    static const QRegularExpression choice(QStringLiteral("\\{([1-9]):[^{}|]*\\|[^{}|]*\\}"));
    int choices = 0;
    QStringList problems;
    for (auto s = translation.sections.cbegin(); s != translation.sections.cend(); ++s) {
        for (auto k = s.value().cbegin(); k != s.value().cend(); ++k) {
            const QString& text = k.value();
            const QString where = s.key() + u'/' + k.key();
            QString rest = text;
            for (auto m = choice.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch found = m.next();
                ++choices;
                if (!text.contains(u'%' + found.captured(1)))
                    problems << where + QStringLiteral(": no %") + found.captured(1);
                rest.replace(found.captured(0), QString());
            }
            if (rest.contains(anyChoice))
                problems << where + QStringLiteral(": malformed choice");
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    if (oneForm)
        QCOMPARE(choices, 0);
    else
        QVERIFY(choices > 0);
}

QTEST_GUILESS_MAIN(TestPluralForms)
#include "tst_pluralforms.moc"
