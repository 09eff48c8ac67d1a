// Translation files: the header identifier, the sections and texts, the
// errors a translator sees, and the language list built from a folder.

#include "localisation/languagefile.h"
#include "platform/fileio.h"
#include "support/hostilefiles.h"
#include "support/utf16text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Sections = QMap<QString, QMap<QString, QString>>;
Q_DECLARE_METATYPE(Sections)

namespace {

Sections sectionsOf(const LanguageFile& f) {
    Sections out;
    for (auto it = f.sections.cbegin(); it != f.sections.cend(); ++it) {
        QMap<QString, QString>& s = out[it.key()];
        for (auto k = it.value().cbegin(); k != it.value().cend(); ++k)
            s.insert(k.key(), k.value());
    }
    return out;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray lng(int id, const QByteArray& rest = QByteArray()) {
    return "LANGID=" + QByteArray::number(id) + "\n" + rest;
}

} // namespace

class TestLanguageFile : public QObject {
    Q_OBJECT
private slots:
    void languageId_data();
    void languageId();
    void parse_data();
    void parse();
    void parseErrors_data();
    void parseErrors();
    void failedParseKeepsTarget();
    void readErrorNamesFile();
    void readRefusesOversizedFile();
    void roundTrip_data();
    void roundTrip();
    void serializedKeyOrder();
    void sectionLookupIgnoresCase();
    void scan_data();
    void scan();
    void scanIgnoresSubfoldersAndOtherNames();
    void scanReadsHeadersOnly();
    void scanHintsAtUnmarkedUtf16();
    void scanTwoFolders_data();
    void scanTwoFolders();
    void order_data();
    void order();
    void displayName_data();
    void displayName();
};

void TestLanguageFile::languageId_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("id");
    QTest::newRow("plain") << QByteArray("LANGID=1031\n") << 1031;
    QTest::newRow("blanks, lower case key") << QByteArray("  langid = 1055 \r\n") << 1055;
    QTest::newRow("after comments and other keys")
        << QByteArray("; German\nAuthor=us\n\nLANGID=1031\n[f_main]\n") << 1031;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFLANGID=1049\n") << 1049;
    QTest::newRow("leading zero") << QByteArray("LANGID=01031") << 1031;
    QTest::newRow("largest") << QByteArray("LANGID=65535") << 65535;
    QTest::newRow("zero") << QByteArray("LANGID=0\n") << 0;
    QTest::newRow("empty") << QByteArray("LANGID=\n") << 0;
    QTest::newRow("not a number") << QByteArray("LANGID=German\n") << 0;
    QTest::newRow("hexadecimal") << QByteArray("LANGID=0x407\n") << 0;
    QTest::newRow("signed") << QByteArray("LANGID=+1031\n") << 0;
    QTest::newRow("negative") << QByteArray("LANGID=-1031\n") << 0;
    QTest::newRow("beyond 16 bits") << QByteArray("LANGID=66567\n") << 0;
    QTest::newRow("trailing text") << QByteArray("LANGID=1031 German\n") << 0;
    QTest::newRow("missing") << QByteArray("; nothing\n") << 0;
    QTest::newRow("empty file") << QByteArray() << 0;
    QTest::newRow("commented out") << QByteArray(";LANGID=1031\n") << 0;
    QTest::newRow("only inside a section") << QByteArray("[f_main]\nLANGID=1031\n") << 0;
    QTest::newRow("first one counts") << QByteArray("LANGID=1031\nLANGID=1055\n") << 1031;
    QTest::newRow("first one counts, even when bad") << QByteArray("LANGID=x\nLANGID=1055\n") << 0;
    // The header is all that is read: a broken body still names its language.
    QTest::newRow("garbage after the header")
        << QByteArray("LANGID=1036\n[f_main]\n\xFF\xFE no equals\n") << 1036;
    QTest::newRow("UTF-16 LE") << Utf16Bytes(QStringLiteral("; Deutsch\r\nLANGID=1031\r\n"))
                               << 1031;
    QTest::newRow("UTF-16 BE") << Utf16Bytes(QStringLiteral("LANGID=1055\n[f_main]\n"), true)
                               << 1055;
    QTest::newRow("UTF-16 without its mark")
        << Utf16Bytes(QStringLiteral("LANGID=1031\n"), false, false) << 0;
}

void TestLanguageFile::languageId() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, id);
    QCOMPARE(int(ParseLanguageId(bytes)), id);
}

void TestLanguageFile::parse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Sections>("sections");

    QTest::newRow("constants and a window")
        << QByteArray("LANGID=1031\n[$CONSTANTS]\nYES=JA\n[f_main]\n"
                      "cxTabSheet1.Caption=Kanalliste\n")
        << Sections{{"$CONSTANTS", {{"YES", "JA"}}},
                    {"f_main", {{"cxTabSheet1.Caption", "Kanalliste"}}}};
    QTest::newRow("CR LF, BOM, comments, blank lines")
        << QByteArray("\xEF\xBB\xBF; header\r\nLANGID=1031\r\n\r\n  ; note\r\n[F_TP]\r\n"
                      "Label1.Caption=Nr\r\n")
        << Sections{{"F_TP", {{"Label1.Caption", "Nr"}}}};
    QTest::newRow("blanks around key and text dropped")
        << QByteArray("LANGID=1031\n[F_TP]\n  Label1.Caption \t=  Frequenz  \n")
        << Sections{{"F_TP", {{"Label1.Caption", "Frequenz"}}}};
    QTest::newRow("escapes")
        << QByteArray("LANGID=1031\n[$CONSTANTS]\nA=one\\ntwo\nB=a\\tb\\\\c\nC=\\sSatellit\\s\n"
                      "D=x\\ry\n")
        << Sections{{"$CONSTANTS",
                     {{"A", "one\ntwo"}, {"B", "a\tb\\c"}, {"C", " Satellit "}, {"D", "x\ry"}}}};
    QTest::newRow("text holds = and ; and [")
        << QByteArray("LANGID=1031\n[$CONSTANTS]\nA=x=y; [z]\n")
        << Sections{{"$CONSTANTS", {{"A", "x=y; [z]"}}}};
    QTest::newRow("empty text") << QByteArray("LANGID=1031\n[F_SAT]\nLabel2.Caption=\n")
                                << Sections{{"F_SAT", {{"Label2.Caption", ""}}}};
    QTest::newRow("UTF-8 texts")
        << QByteArray("LANGID=1055\n[$CONSTANTS]\nYES=EVET\nSFilterOperatorIsNull=bo\xC5\x9F\n")
        << Sections{{"$CONSTANTS", {{"YES", "EVET"}, {"SFilterOperatorIsNull", u"boş"_qs}}}};
    QTest::newRow("item keys, both spellings")
        << QByteArray("LANGID=1031\n[F_TP]\ncxCB_Polarity.Properties.Items[0]=VERTIKAL\n"
                      "cxCB_Polarity.Properties.Items.1=HORIZONTAL\n")
        << Sections{{"F_TP",
                     {{"cxCB_Polarity.Properties.Items[0]", "VERTIKAL"},
                      {"cxCB_Polarity.Properties.Items[1]", "HORIZONTAL"}}}};
    QTest::newRow("constant names are taken as written")
        << QByteArray("LANGID=1031\n[$CONSTANTS]\nA.1=x\n")
        << Sections{{"$CONSTANTS", {{"A.1", "x"}}}};
    QTest::newRow("repeated key and section: the later text wins")
        << QByteArray("LANGID=1031\n[F_LNB]\nA=1\nB=2\n[f_main]\nC=3\n[f_lnb]\nA=4\n")
        << Sections{{"F_LNB", {{"A", "4"}, {"B", "2"}}}, {"f_main", {{"C", "3"}}}};
    QTest::newRow("other header keys ignored")
        << QByteArray("Author=somebody\nLANGID=1031\nVersion=2\n[F_SAT]\nA=1\n")
        << Sections{{"F_SAT", {{"A", "1"}}}};
    QTest::newRow("header only") << QByteArray("LANGID=1031") << Sections{};
    QTest::newRow("blank section name inside brackets")
        << QByteArray("LANGID=1031\n[  f_main  ]\nA=1\n") << Sections{{"f_main", {{"A", "1"}}}};
    const QString turkish = u"LANGID=1055\r\n[$CONSTANTS]\r\nSFilterOperatorIsNull=boş 𝄞\r\n"_qs;
    const Sections turkishSections{{"$CONSTANTS", {{"SFilterOperatorIsNull", u"boş 𝄞"_qs}}}};
    QTest::newRow("UTF-16 LE with its mark") << Utf16Bytes(turkish) << turkishSections;
    QTest::newRow("UTF-16 BE with its mark") << Utf16Bytes(turkish, true) << turkishSections;
}

void TestLanguageFile::parse() {
    QFETCH(QByteArray, bytes);
    QFETCH(Sections, sections);
    LanguageFile f;
    const Result r = ParseLanguageFile(bytes, f);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(sectionsOf(f), sections);
    QCOMPARE(int(f.langId), int(ParseLanguageId(bytes)));
}

void TestLanguageFile::parseErrors_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("no LANGID") << QByteArray("[f_main]\nA=1\n")
                               << "no LANGID=<language identifier> before the first section";
    QTest::newRow("UTF-16 cut in a code unit")
        << Utf16Bytes(QStringLiteral("LANGID=1031\n")).append('\0')
        << "the file is not UTF-16 text";
    QTest::newRow("UTF-16 with a broken pair")
        << Utf16Bytes(u"LANGID=1031\n[F_SAT]\nA=\xD834\n"_qs) << "the file is not UTF-16 text";
    QTest::newRow("LANGID 0") << QByteArray("LANGID=0\n")
                              << "no LANGID=<language identifier> before the first section";
    QTest::newRow("not UTF-8") << QByteArray("LANGID=1031\n[F_SAT]\nA=K\xF6ln\n")
                               << "the file is not UTF-8 text";
    QTest::newRow("line without =") << QByteArray("LANGID=1031\n[F_SAT]\nA=1\nSatellit\n")
                                    << "line 4: expected key=text, [section] or a ; comment";
    QTest::newRow("empty key") << QByteArray("LANGID=1031\n[F_SAT]\n=Satellit\n")
                               << "line 3: expected key=text, [section] or a ; comment";
    QTest::newRow("section not closed")
        << QByteArray("LANGID=1031\n[F_SAT\nA=1\n") << "line 2: a section line must be [name]";
    QTest::newRow("empty section name")
        << QByteArray("LANGID=1031\n[ ]\nA=1\n") << "line 2: a section line must be [name]";
    QTest::newRow("text after the section")
        << QByteArray("LANGID=1031\n[F_SAT] x\n") << "line 2: a section line must be [name]";
    QTest::newRow("unknown escape") << QByteArray("LANGID=1031\r\n[F_SAT]\r\nA=C:\\path\r\n")
                                    << "line 3: unknown escape \\p (write \\\\ for a backslash)";
    QTest::newRow("backslash at the end")
        << QByteArray("LANGID=1031\n[F_SAT]\nA=abc\\\n")
        << "line 3: a backslash ends the text (write \\\\ for a backslash)";
    QTest::newRow("bad header line") << QByteArray("LANGID=1031\nGerman\n")
                                     << "line 2: expected key=text, [section] or a ; comment";
    QTest::newRow("bad escape in the header")
        << QByteArray("LANGID=1031\nAuthor=\\x\n")
        << "line 2: unknown escape \\x (write \\\\ for a backslash)";
}

void TestLanguageFile::parseErrors() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    LanguageFile f;
    const Result r = ParseLanguageFile(bytes, f);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, error);
}

void TestLanguageFile::failedParseKeepsTarget() {
    LanguageFile f;
    QVERIFY(ParseLanguageFile("LANGID=1031\n[F_SAT]\nA=1\n", f).ok);
    QVERIFY(!ParseLanguageFile("LANGID=1055\n[F_TP]\nB=2\nbroken\n", f).ok);
    QCOMPARE(int(f.langId), 1031);
    QCOMPARE(sectionsOf(f), (Sections{{"F_SAT", {{"A", "1"}}}}));
}

void TestLanguageFile::readErrorNamesFile() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("German.lng"));
    LanguageFile f;
    Result r = ReadLanguageFile(missing, f);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("Cannot load the language file %1: File not found")
                          .arg(QDir::toNativeSeparators(missing)));

    write(missing, "LANGID=1031\n[F_SAT]\nbroken\n");
    r = ReadLanguageFile(missing, f);
    QVERIFY(!r.ok);
    QVERIFY2(
        r.error.endsWith(QStringLiteral(": line 3: expected key=text, [section] or a ; comment")),
        qPrintable(r.error));

    write(missing, "LANGID=1031\n[F_SAT]\nA=1\n");
    r = ReadLanguageFile(missing, f);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(f.section(QStringLiteral("F_SAT"))->value(QStringLiteral("A")), QStringLiteral("1"));
}

// Chosen in the language box, it ends in the error message (the previous
// language staying) instead of being loaded whole.
void TestLanguageFile::readRefusesOversizedFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zz.lng"));
    QVERIFY(MakeHostileFile(path, HostileFile::Sparse, lng(1031, "[F_SAT]\nA=1\n"),
                            FileIo::MaxTextFileSize + 1));
    LanguageFile f;
    const Result r = ReadLanguageFile(path, f);
    QVERIFY(!r.ok);
    QCOMPARE(r.error,
             QStringLiteral("Cannot load the language file %1: the file is larger than 4 MB")
                 .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(int(f.langId), 0);
}

void TestLanguageFile::roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Kanalliste";
    QTest::newRow("blank at both ends") << " Satellit ";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("tabs and line breaks") << "\tone\ntwo\r\nthree\t";
    QTest::newRow("backslashes") << "C:\\dir\\\\n";
    QTest::newRow("looks like syntax") << "=[x]; \\s";
    QTest::newRow("empty") << "";
    QTest::newRow("non-Latin") << u"русский Türkçe 中文"_qs;
}

void TestLanguageFile::roundTrip() {
    QFETCH(QString, text);
    LanguageFile f;
    f.langId = 1031;
    f.sections[QStringLiteral("$CONSTANTS")][QStringLiteral("Caption")] = text;
    f.sections[QStringLiteral("f_main")][QStringLiteral("cxCB_X.Properties.Items[2]")] = text;
    LanguageFile back;
    const QByteArray bytes = SerializeLanguageFile(f);
    const Result r = ParseLanguageFile(bytes, back);
    QVERIFY2(r.ok, qPrintable(r.error + QLatin1Char('\n') + QString::fromUtf8(bytes)));
    QCOMPARE(int(back.langId), 1031);
    QCOMPARE(sectionsOf(back), sectionsOf(f));
    // $CONSTANTS comes first, as a translator expects it.
    QVERIFY(bytes.indexOf("[$CONSTANTS]") < bytes.indexOf("[f_main]"));
}

void TestLanguageFile::serializedKeyOrder() {
    // Numbers by value, so that a translator reads a window's texts and a
    // list's items in their order.
    LanguageFile f;
    f.langId = 1055;
    TranslationSection& s = f.sections[QStringLiteral("F_TP")];
    for (const char* key : {"Label10.Caption", "Label2.Caption", "Label1.Caption", "x.Items[10]",
                            "x.Items[9]", "x.Items[0]", "Label02.Caption", "a"})
        s.insert(QLatin1String(key), QStringLiteral("t"));
    f.sections[QStringLiteral("$CONSTANTS")][QStringLiteral("YES")] = QStringLiteral("EVET");
    const QByteArray bytes = SerializeLanguageFile(f);
    QCOMPARE(bytes,
             QByteArray("LANGID=1055\n"
                        "\n[$CONSTANTS]\nYES=EVET\n"
                        "\n[F_TP]\nLabel1.Caption=t\nLabel02.Caption=t\nLabel2.Caption=t\n"
                        "Label10.Caption=t\na=t\nx.Items[0]=t\nx.Items[9]=t\nx.Items[10]=t\n"));
}

void TestLanguageFile::sectionLookupIgnoresCase() {
    LanguageFile f;
    QVERIFY(ParseLanguageFile("LANGID=1031\n[$constants]\nYES=JA\n[F_MAIN]\nA=1\n", f).ok);
    QVERIFY(f.constants());
    QCOMPARE(f.constants()->value(QStringLiteral("YES")), QStringLiteral("JA"));
    QVERIFY(f.section(QStringLiteral("f_main")));
    QCOMPARE(f.section(QStringLiteral("f_main"))->value(QStringLiteral("A")), QStringLiteral("1"));
    QVERIFY(!f.section(QStringLiteral("F_SAT")));
}

void TestLanguageFile::scan_data() {
    // Files as name=contents; the expected list after the built-in 1033 as
    // "id:name".
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no file") << QStringList{} << QStringList{};
    QTest::newRow("one") << QStringList{"German.lng=1031"} << QStringList{"1031:German.lng"};
    QTest::newRow("not translations are skipped")
        << QStringList{"a.lng=0", "b.lng=", "c.lng=abc", "d.lng=1055", "e.lng=70000"}
        << QStringList{"1055:d.lng"};
    QTest::newRow("1033 is the built-in language")
        << QStringList{"English.lng=1033", "German.lng=1031"} << QStringList{"1031:German.lng"};
    QTest::newRow("same identifier: the later file at the earlier place")
        << QStringList{"a.lng=1031", "b.lng=1055", "c.lng=1031"}
        << QStringList{"1031:c.lng", "1055:b.lng"};
    QTest::newRow("upper-case extension")
        << QStringList{"TURKISH.LNG=1055"} << QStringList{"1055:TURKISH.LNG"};
    QTest::newRow("name order without regard to case")
        << QStringList{"b.lng=1055", "A.lng=1031", "c.lng=1036"}
        << QStringList{"1031:A.lng", "1055:b.lng", "1036:c.lng"};
}

void TestLanguageFile::scan() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    for (const QString& f : files) {
        const QString name = f.section(QLatin1Char('='), 0, 0);
        const QString id = f.section(QLatin1Char('='), 1);
        write(dir.filePath(name), "; test\nLANGID=" + id.toLatin1() + "\n[f_main]\n");
    }
    const std::vector<LanguageEntry> list = ScanLanguageFiles(dir.path());
    QVERIFY(!list.empty());
    QCOMPARE(int(list[0].langId), 1033);
    QVERIFY(list[0].path.isEmpty());
    QStringList got;
    for (size_t i = 1; i < list.size(); ++i)
        got << QStringLiteral("%1:%2").arg(list[i].langId).arg(QFileInfo(list[i].path).fileName());
    QCOMPARE(got, expected);
    for (size_t i = 1; i < list.size(); ++i)
        QCOMPARE(QFileInfo(list[i].path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
}

void TestLanguageFile::scanIgnoresSubfoldersAndOtherNames() {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    QDir(dir.path()).mkpath(QStringLiteral("folder.lng"));
    write(dir.filePath(QStringLiteral("sub/German.lng")), lng(1031));
    write(dir.filePath(QStringLiteral("German.lng.bak")), lng(1031));
    write(dir.filePath(QStringLiteral("German.lngx")), lng(1031));
    write(dir.filePath(QStringLiteral("German")), lng(1031));
    write(dir.filePath(QStringLiteral("Turkish.lng")), lng(1055, "[f_main]\nbroken line\n"));
    const std::vector<LanguageEntry> list = ScanLanguageFiles(dir.path());
    QCOMPARE(int(list.size()), 2);
    // Listed by its header; whether the rest parses shows at the switch.
    QCOMPARE(int(list[1].langId), 1055);
}

void TestLanguageFile::scanReadsHeadersOnly() {
    // A header before 1.5 GB of (sparse) text is found from the first
    // bytes; pipes and devices are not opened for reading at all.
    QTemporaryDir dir;
    QVERIFY(MakeHostileFile(dir.filePath(QStringLiteral("Big.lng")), HostileFile::Sparse,
                            lng(1049, "[f_main]\n"), qint64(1536) * 1024 * 1024));
    QVERIFY(MakeHostileFile(dir.filePath(QStringLiteral("Zy.lng")), HostileFile::Device));
    QVERIFY(MakeHostileFile(dir.filePath(QStringLiteral("Zz.lng")), HostileFile::Pipe));
    // Only zero bytes up to the limit: no header there, so not a translation.
    QVERIFY(MakeHostileFile(dir.filePath(QStringLiteral("Zeros.lng")), HostileFile::Sparse, {},
                            FileIo::MaxTextFileSize * 2));
    write(dir.filePath(QStringLiteral("German.lng")),
          Utf16Bytes(QStringLiteral("LANGID=1031\r\n")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Zeros\\.lng")));

    const std::vector<LanguageEntry> list = ScanLanguageFiles(dir.path());
    QStringList got;
    for (const LanguageEntry& e : list)
        got << QStringLiteral("%1:%2").arg(e.langId).arg(QFileInfo(e.path).fileName());
    QCOMPARE(got, (QStringList{"1033:", "1049:Big.lng", "1031:German.lng"}));
}

void TestLanguageFile::scanHintsAtUnmarkedUtf16() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Deutsch.lng"));
    write(path, Utf16Bytes(QStringLiteral("LANGID=1031\r\n[f_main]\r\n"), false, false));
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QDir::toNativeSeparators(path) +
                                    QStringLiteral(": not offered: zero bytes in a file without a "
                                                   "UTF-16 byte-order mark (save it as UTF-8)")));
    QCOMPARE(int(ScanLanguageFiles(dir.path()).size()), 1);
}

// The program's folder and the user's: files as "p:" or "u:" name=id.
void TestLanguageFile::scanTwoFolders_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("only the user's")
        << QStringList{"u:German.lng=1031"} << QStringList{"1031:u/German.lng"};
    QTest::newRow("merged by name")
        << QStringList{"p:German.lng=1031", "p:Turkish.lng=1055", "u:French.lng=1036"}
        << QStringList{"1036:u/French.lng", "1031:p/German.lng", "1055:p/Turkish.lng"};
    QTest::newRow("same name: the user's replaces the program's")
        << QStringList{"p:German.lng=1031", "u:German.lng=1031"}
        << QStringList{"1031:u/German.lng"};
    QTest::newRow("same language, other name: the later name wins")
        << QStringList{"u:Deutsch.lng=1031", "p:German.lng=1031"}
        << QStringList{"1031:p/German.lng"};
}

void TestLanguageFile::scanTwoFolders() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);
    QTemporaryDir program;
    QTemporaryDir user;
    for (const QString& f : files) {
        const QTemporaryDir& dir = f.startsWith(QLatin1String("p:")) ? program : user;
        const QString name = f.mid(2).section(QLatin1Char('='), 0, 0);
        write(dir.filePath(name), lng(f.section(QLatin1Char('='), 1).toUShort()));
    }
    const auto list = ScanLanguageFiles(QStringList{program.path(), user.path()});
    QStringList got;
    for (size_t i = 1; i < list.size(); ++i) {
        const QFileInfo info(list[i].path);
        const bool inProgram = info.absolutePath() == QFileInfo(program.path()).absoluteFilePath();
        got << QStringLiteral("%1:%2/%3")
                   .arg(list[i].langId)
                   .arg(QLatin1String(inProgram ? "p" : "u"), info.fileName());
    }
    QCOMPARE(got, expected);
}

void TestLanguageFile::order_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("case ignored") << QStringList{"b.lng", "A.lng", "C.lng", "a2.lng"}
                                  << QStringList{"A.lng", "a2.lng", "b.lng", "C.lng"};
    // Upper-cased, '_' (0x5F) comes after the letters (0x41..0x5A) and '.'
    // (0x2E) before the digits.
    QTest::newRow("punctuation by upper-case code")
        << QStringList{"_x.lng", "z.lng", "a.lng", "a1.lng"}
        << QStringList{"a.lng", "a1.lng", "z.lng", "_x.lng"};
    QTest::newRow("prefix first") << QStringList{"German2.lng", "German.lng"}
                                  << QStringList{"German.lng", "German2.lng"};
    QTest::newRow("accented letters by code")
        << QStringList{u"Örnek.lng"_qs, "Zulu.lng", u"ärger.lng"_qs}
        << QStringList{"Zulu.lng", u"ärger.lng"_qs, u"Örnek.lng"_qs};
}

void TestLanguageFile::order() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    std::sort(names.begin(), names.end(), LanguageFileOrder);
    QCOMPARE(names, sorted);
}

void TestLanguageFile::displayName_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << 1033 << "English";
    QTest::newRow("English (United Kingdom)") << 2057 << "English";
    QTest::newRow("German") << 1031 << "Deutsch";
    QTest::newRow("German (Switzerland)") << 2055 << "Deutsch";
    QTest::newRow("Turkish") << 1055 << u"Türkçe"_qs;
    QTest::newRow("Russian") << 1049 << u"русский"_qs;
    QTest::newRow("French") << 1036 << u"français"_qs;
    QTest::newRow("French (Canada)") << 3084 << u"français"_qs;
    QTest::newRow("Spanish (modern sort)") << 3082 << u"español"_qs;
    QTest::newRow("Spanish (Mexico)") << 2058 << u"español"_qs;
    QTest::newRow("Portuguese (Portugal)") << 2070 << u"português"_qs;
    QTest::newRow("Serbian (Latin)") << 2074 << "srpski";
    QTest::newRow("Serbian (Cyrillic)") << 3098 << u"српски"_qs;
    QTest::newRow("Dutch") << 1043 << "Nederlands";
    QTest::newRow("Arabic") << 1025 << u"العربية"_qs;
    QTest::newRow("unknown identifier") << 9999 << "9999";
    QTest::newRow("neutral German (no locale)") << 7 << "7";
}

void TestLanguageFile::displayName() {
    QFETCH(int, id);
    QFETCH(QString, name);
    QCOMPARE(LanguageDisplayName(uint16_t(id)), name);
}

QTEST_GUILESS_MAIN(TestLanguageFile)
#include "tst_languagefile.moc"
