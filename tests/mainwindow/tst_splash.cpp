// The start-up picture and the About box: the tagline in the language
// chosen, every text readable on the picture, and the folder of the
// working files shown whole however long it is.

#include "mainwindow/mainwindow.h"
#include "mainwindow/splashscreen.h"
#include "support/gui/contrast.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
const QString ShippedFolder =
    QStringLiteral(DISHPOINT_SOURCE_DIR) + QStringLiteral("/resources/translations");
// The white strip at the picture's foot, under its orange line.
const QRect TaglineStrip(0, 240, 480, 41);
// The program's name under the title, on the sky.
const QRect SubtitleArea(190, 160, 220, 22);

void copyShippedTranslations(const ProgramFixture& f) {
    for (const QString& name : QDir(ShippedFolder).entryList({QStringLiteral("*.lng")}))
        QVERIFY(QFile::copy(QDir(ShippedFolder).filePath(name), f.path(name)));
}

// About, as the user opens it; `look` runs while it is shown.
void withAbout(MainWindow& w, SplashScreen* splash, const std::function<void()>& look) {
    QTimer::singleShot(0, splash, [&] {
        look();
        splash->close();
    });
    button(w, "dxBarLargeButton3")->click();
}
} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void textsReadable_data();
    void textsReadable();
    void taglineFollowsTheLanguage_data();
    void taglineFollowsTheLanguage();
    void workingFilesShownWhole_data();
    void workingFilesShownWhole();
};

void TestSplash::textsReadable_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    for (int language = 0; language < 4; ++language) {
        for (const char* text : {"subtitle", "version", "tagline", "working files"})
            QTest::addRow("language %d, %s", language, text) << language << text;
    }
}

void TestSplash::textsReadable() {
    QFETCH(int, language);
    QFETCH(QString, text);
    ProgramFixture f;
    copyShippedTranslations(f);
    MainWindow& w = *f.start().mainWindow();
    QCOMPARE(languageBox(w)->count(), 4);
    languageBox(w)->setCurrentIndex(language);
    SplashScreen* splash = f.app().splashScreen();
    double ratio = 0;
    withAbout(w, splash, [&] {
        const QImage image = splash->grab().toImage();
        QRect area = SubtitleArea;
        if (text == QLatin1String("version"))
            area = part<QLabel>(*splash, "Label1")->geometry();
        else if (text == QLatin1String("tagline"))
            area = TaglineStrip;
        else if (text == QLatin1String("working files"))
            area = part<QLabel>(*splash, "lWorkingFiles")->geometry();
        ratio = TextContrast(image, area);
    });
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 : 1").arg(ratio)));
}

void TestSplash::taglineFollowsTheLanguage_data() {
    QTest::addColumn<int>("language");
    for (int language = 1; language < 4; ++language)
        QTest::addRow("language %d", language) << language;
}

// The picture stays; only the strip with the tagline changes, and back.
void TestSplash::taglineFollowsTheLanguage() {
    QFETCH(int, language);
    ProgramFixture f;
    copyShippedTranslations(f);
    MainWindow& w = *f.start().mainWindow();
    SplashScreen* splash = f.app().splashScreen();
    const QImage english = splash->grab().toImage();
    QVERIFY(TextContrast(english, TaglineStrip) > 1);
    languageBox(w)->setCurrentIndex(language);
    const QImage translated = splash->grab().toImage();
    QVERIFY(TextContrast(translated, TaglineStrip) > 1);
    QVERIFY(english.copy(TaglineStrip) != translated.copy(TaglineStrip));
    const QRect above(0, 0, 480, TaglineStrip.top());
    QCOMPARE(translated.copy(above), english.copy(above));
    languageBox(w)->setCurrentIndex(0);
    QCOMPARE(splash->grab().toImage(), english);
}

void TestSplash::workingFilesShownWhole_data() {
    QTest::addColumn<QStringList>("folders"); // under a temporary folder
    QTest::newRow("short") << QStringList{QStringLiteral("dishpoint")};
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("a-rather-long-folder-name-%1").arg(i);
    QTest::newRow("many folders") << many;
    QTest::newRow("one name wider than a line")
        << QStringList{QString(200, QLatin1Char('x')), QStringLiteral("dishpoint")};
    QTest::newRow("spaces") << QStringList{QStringLiteral("My Documents and Settings"),
                                           QStringLiteral("Dishpoint PC Software"),
                                           QStringLiteral("working copies of the databases"),
                                           QStringLiteral("for the meter in the van")};
}

void TestSplash::workingFilesShownWhole() {
    QFETCH(QStringList, folders);
    ProgramFixture f;
    QTemporaryDir data;
    const QString dataFolder = data.filePath(folders.join(QLatin1Char('/')));
    QVERIFY(QDir().mkpath(dataFolder));
    MainWindow& w = *f.startReadOnly(dataFolder).mainWindow();
    SplashScreen* splash = f.app().splashScreen();
    const QString whole = QStringLiteral("Working files: ") + QDir::toNativeSeparators(dataFolder);
    QString shown;
    QStringList tooWide;
    QRect label, version, window;
    bool visible = false;
    withAbout(w, splash, [&] {
        auto* l = part<QLabel>(*splash, "lWorkingFiles");
        visible = l->isVisible();
        label = l->geometry();
        version = part<QLabel>(*splash, "Label1")->geometry();
        window = splash->rect();
        const QFontMetrics metrics(l->font());
        const QStringList lines = l->text().split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (metrics.horizontalAdvance(line) > l->width())
                tooWide << line;
        }
        if (lines.size() * metrics.lineSpacing() > l->height())
            tooWide << QStringLiteral("(%1 lines in %2 pixels)").arg(lines.size()).arg(l->height());
        shown = lines.join(QString());
    });
    QVERIFY(visible);
    QCOMPARE(shown, whole);
    QCOMPARE(tooWide, QStringList());
    QVERIFY(window.contains(label));
    QVERIFY(!label.intersects(version));
    // The start-up picture has its own size again.
    QCOMPARE(splash->size(), QSize(480, 281));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    TestSplash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_splash.moc"
