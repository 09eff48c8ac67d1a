// The device settings dialog through the real program: opened with the
// ribbon button, filled from the settings block, written back on OK and
// left alone by the close box.

#include "database/dbfile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "settings/devicesettingsdialog.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/randomdb.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

Q_DECLARE_METATYPE(TDeviceSettings)

// Shown fields in field-table order, and whether the hidden ones differ
// from another block is left to the comparison.
char* toString(const TDeviceSettings& s) {
    const QByteArray text =
        QStringLiteral("Language %1 PowerDisplay %2 RfLevelAdj %3 AutoLoopCount %4 LnbBoost %5 "
                       "AutoPowerOff %6 OsdDelay %7 Aspect %8 SoundEffects %9")
            .arg(s.Language)
            .arg(s.PowerDisplay)
            .arg(s.RfLevelAdj)
            .arg(s.AutoLoopCount)
            .arg(s.LnbBoost)
            .arg(s.AutoPowerOff)
            .arg(s.OsdDelay)
            .arg(s.Aspect)
            .arg(s.SoundEffects)
            .toLatin1() +
        QStringLiteral(" Volume %1 Brightness %2 Color %3 Contrast %4 Transparency %5 Dolby %6 "
                       "Backlit %7 WordA %8 ByteA %9")
            .arg(s.Volume)
            .arg(s.Brightness)
            .arg(s.Color)
            .arg(s.Contrast)
            .arg(s.Transparency)
            .arg(s.Dolby)
            .arg(s.Backlit)
            .arg(s.WordA)
            .arg(s.ByteA)
            .toLatin1();
    return qstrdup(text.constData());
}

namespace {

// The 16 shown fields by the name of their control.
uint8_t& fieldOf(TDeviceSettings& s, const QString& control) {
    static const std::pair<const char*, uint8_t TDeviceSettings::*> fields[] = {
        {"cxCB_Language", &TDeviceSettings::Language},
        {"cxCB_PowerDisplay", &TDeviceSettings::PowerDisplay},
        {"cxCB_RfLevelAdj", &TDeviceSettings::RfLevelAdj},
        {"cxCB_AutoLoopCount", &TDeviceSettings::AutoLoopCount},
        {"cxCB_LNBBoost", &TDeviceSettings::LnbBoost},
        {"cxCB_AutoPowerOff", &TDeviceSettings::AutoPowerOff},
        {"cxCB_OSDDelay", &TDeviceSettings::OsdDelay},
        {"cxCB_Aspect", &TDeviceSettings::Aspect},
        {"cxCB_SoundEffects", &TDeviceSettings::SoundEffects},
        {"sb_Volume", &TDeviceSettings::Volume},
        {"sb_Brightness", &TDeviceSettings::Brightness},
        {"sb_Color", &TDeviceSettings::Color},
        {"sb_contrast", &TDeviceSettings::Contrast},
        {"sb_transparency", &TDeviceSettings::Transparency},
        {"cxCB_dolby", &TDeviceSettings::Dolby},
        {"cxCB_Backlit", &TDeviceSettings::Backlit},
    };
    for (const auto& f : fields) {
        if (control == QLatin1String(f.first))
            return s.*(f.second);
    }
    qFatal("no field for %s", qPrintable(control));
}

// Every shown field at a value inside its list or bar; hidden fields odd
// values that a rewrite from the shown ones would lose.
TDeviceSettings typicalSettings() {
    TDeviceSettings s;
    s.Language = 2;
    s.PowerDisplay = 1;
    s.RfLevelAdj = 2;
    s.AutoLoopCount = 6;
    s.LnbBoost = 1;
    s.AutoPowerOff = 3;
    s.OsdDelay = 4;
    s.Aspect = 1;
    s.SoundEffects = 2;
    s.Volume = 13;
    s.Brightness = 10;
    s.Color = 0;
    s.Contrast = 20;
    s.Transparency = 7;
    s.Dolby = 1;
    s.Backlit = 3;
    for (int i = 0; i < 8; ++i)
        s.Words8[size_t(i)] = uint16_t(0xA500 + i * 257);
    for (int i = 0; i < 32; ++i) {
        s.Words32[size_t(i)] = uint16_t(0xFFFF - i * 1021);
        s.Bytes32[size_t(i)] = uint8_t(0x80 + i * 3);
    }
    s.WordA = 0x1234;
    s.WordB = 0xFEDC;
    s.WordC = 0x00FF;
    s.WordD = 0x8001;
    s.ByteA = 0xAA;
    s.ByteB = 0x55;
    return s;
}

QByteArray databaseWith(const TDeviceSettings& s) {
    auto db = NewDatabase();
    db->LnbCount = 1;
    db->DeviceSettings = s;
    return SerializeDB5(*db);
}

class SettingsProgram {
public:
    explicit SettingsProgram(const TDeviceSettings& s) {
        fixture.writeFile(QStringLiteral("dishpoint.db5"), databaseWith(s));
        fixture.start();
    }
    ~SettingsProgram() {
        fixture.prompts.answers.clear(); // the close question, if any, answers No
        fixture.close();
    }
    MainWindow& main() { return *fixture.app().mainWindow(); }
    DeviceSettingsDialog& dialog() { return *settingsDialog(fixture.main()); }
    const TDeviceSettings& settings() { return fixture.app().db().DeviceSettings; }
    // A change through the document, as the dialog's OK makes it.
    void change(const std::function<void(TDeviceSettings&)>& edit) {
        TDeviceSettings s = settings();
        edit(s);
        fixture.app().document().storeDeviceSettings(s);
    }

    // Opens the dialog with the ribbon button and runs `act` once it is
    // up; `act` must close it. Returns whether it was shown.
    bool open(const std::function<void(DeviceSettingsDialog&)>& act) {
        bool shown = false;
        QTimer::singleShot(0, &dialog(), [this, &shown, act] {
            shown = dialog().isVisible();
            act(dialog());
            if (dialog().isVisible()) // a failed check must not hang the test
                dialog().reject();
        });
        button(main(), "dxBLB_Settings")->click();
        return shown;
    }

    ProgramFixture fixture;
};

void choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void unchangedOk_data();
    void unchangedOk();
    void closeBoxStoresNothing_data();
    void closeBoxStoresNothing();
    void choices_data();
    void choices();
    void levelsAboveTheBar_data();
    void levelsAboveTheBar();
    void codesBeyondTheList_data();
    void codesBeyondTheList();
    void hiddenFieldsWrittenBackByteForByte();
    void refilledAtEveryShowing();
    void everyControlInTheTabOrder();
    void levelKeysAndWheel_data();
    void levelKeysAndWheel();
};

void TestSettings::layout() {
    SettingsProgram p(typicalSettings());
    DeviceSettingsDialog& d = p.dialog();
    QCOMPARE(d.windowTitle(), QStringLiteral("Device Settings"));
    QVERIFY(button(p.main(), "dxBLB_Settings")->isEnabled());

    const struct {
        const char* control;
        const char* label;
        QStringList items; // empty for a bar
    } rows[] = {
        {"cxCB_Language",
         "Language",
         {"English", u"Türkçe"_qs, "DEUTSCH", u"FRANÇAIS"_qs, u"Español"_qs, u"Português"_qs,
          "Russian", "Arabic", "Nederlands", "Italiano", "Serbian", "Italian", "L13", "L14",
          "L15"}},
        {"cxCB_PowerDisplay", "Power Display", {"dBm", "dBuV", "dbmV"}},
        {"cxCB_RfLevelAdj", "RF Level Adj.", {"0 dB", "+5 dB", "-5 dB"}},
        {"cxCB_AutoLoopCount",
         "Auto Loop Count",
         {"4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16", "17", "18",
          "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32"}},
        {"cxCB_LNBBoost", "LNB +1 V", {"OFF", "ON"}},
        {"cxCB_AutoPowerOff",
         "Auto Power Off",
         {"OFF", "5 Min", "10 Min", "20 Min", "30 Min", "60 Min"}},
        {"cxCB_OSDDelay", "OSD Delay", {"1 Sec", "2 Sec", "3 Sec", "4 Sec", "5 Sec", "10 Sec"}},
        {"cxCB_Aspect", "Aspect Ratio", {"AUTO", "16:9 WIDESCREEN", "4:3 NORMAL"}},
        {"cxCB_SoundEffects",
         "Sound Effects",
         {"OFF", "Search Only", "Search + Short Sounds", "Search + Long Sounds"}},
        {"sb_Volume", "Volume", {}},
        {"sb_Brightness", "Brightness", {}},
        {"sb_Color", "Color", {}},
        {"sb_contrast", "Contrast", {}},
        {"sb_transparency", "OSD Transp.", {}},
        {"cxCB_dolby", "DOLBY (lite)", {"OFF", "ON"}},
        {"cxCB_Backlit", "Backlit (pro)", {"OFF", "5 Sec", "10 Sec", "15 Sec", "30 Sec"}},
    };

    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QList<QLabel*> labels = d.findChildren<QLabel*>();
    QWidget* previousLeft = nullptr;
    int index = 0;
    for (const auto& row : rows) {
        const QString name = QLatin1String(row.control);
        QWidget* control = optionalPart<QWidget>(d, name);
        QVERIFY2(control, row.control);
        // Its label: the panel just left of it on the same row.
        QLabel* label = nullptr;
        // In dialog coordinates: a level bar sits in a box with its value.
        auto rectIn = [&d](QWidget* w) { return QRect(w->mapTo(&d, QPoint(0, 0)), w->size()); };
        const QRect c = rectIn(control);
        for (QLabel* l : labels) {
            const QRect r = rectIn(l);
            if (qAbs(r.center().y() - c.center().y()) <= 2 && r.right() < c.left() &&
                (!label || r.right() > rectIn(label).right()))
                label = l;
        }
        QVERIFY2(label, row.control);
        QCOMPARE(label->text(), QString::fromUtf8(row.label));
        QVERIFY(label->font().bold());
        QVERIFY(label->alignment() & Qt::AlignRight);
        if (row.items.isEmpty()) {
            auto* bar = qobject_cast<QScrollBar*>(control);
            QVERIFY2(bar, row.control);
            QCOMPARE(bar->orientation(), Qt::Horizontal);
            QCOMPARE(bar->minimum(), 0);
            QCOMPARE(bar->maximum(), 20);
        } else {
            auto* box = qobject_cast<QComboBox*>(control);
            QVERIFY2(box, row.control);
            QVERIFY(!box->isEditable());
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            QCOMPARE(items, row.items);
        }
        // Two columns, top to bottom; the right one leaves rows 6 and 7 empty.
        if (index < 9) {
            if (previousLeft)
                QVERIFY(control->y() > previousLeft->y());
            previousLeft = control;
        } else {
            QWidget* left = part<QWidget>(d, rows[index - 9 + (index >= 14 ? 2 : 0)].control);
            QCOMPARE(c.center().y(), rectIn(left).center().y());
            QVERIFY(c.left() > rectIn(left).right());
        }
        ++index;
    }

    // One button, "OK", centred under the separator; no Cancel.
    const QList<QPushButton*> buttons = d.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons[0]->text(), QStringLiteral("OK"));
    QCOMPARE(buttons[0]->objectName(), QStringLiteral("cxB_Update"));
    QVERIFY(qAbs(buttons[0]->geometry().center().x() - d.rect().center().x()) <= 2);
    QVERIFY(part<QFrame>(d, "Bevel1")->y() >
            part<QComboBox>(d, "cxCB_SoundEffects")->geometry().bottom());
    QVERIFY(buttons[0]->y() > part<QFrame>(d, "Bevel1")->y());
    // Fixed border, centred on the main window.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QVERIFY((d.frameGeometry().center() - p.main().frameGeometry().center()).manhattanLength() <=
            40);
    d.reject();
}

void TestSettings::unchangedOk_data() {
    QTest::addColumn<TDeviceSettings>("settings");
    QTest::addColumn<bool>("modifiedBefore");
    QTest::newRow("typical") << typicalSettings() << false;
    QTest::newRow("all zero") << TDeviceSettings{} << false;
    TDeviceSettings last = typicalSettings();
    last.Language = 14;
    last.PowerDisplay = 2;
    last.RfLevelAdj = 2;
    last.AutoLoopCount = 28;
    last.LnbBoost = 1;
    last.AutoPowerOff = 5;
    last.OsdDelay = 5;
    last.Aspect = 2;
    last.SoundEffects = 3;
    last.Volume = last.Brightness = last.Color = last.Contrast = last.Transparency = 20;
    last.Dolby = 1;
    last.Backlit = 4;
    QTest::newRow("last item of every list, bars at the end") << last << false;
    QTest::newRow("already modified") << typicalSettings() << true;
}

void TestSettings::unchangedOk() {
    QFETCH(TDeviceSettings, settings);
    QFETCH(bool, modifiedBefore);
    SettingsProgram p(settings);
    QVERIFY(!button(p.main(), "dxBLB_Save")->isEnabled());
    if (modifiedBefore)
        MarkModified(p.main().document());
    QVERIFY(p.open([](DeviceSettingsDialog& d) { part<QPushButton>(d, "cxB_Update")->click(); }));
    QVERIFY(!p.dialog().isVisible());
    QCOMPARE(p.settings(), settings);
    // An OK that changes nothing leaves the modified state as it was.
    QCOMPARE(button(p.main(), "dxBLB_Save")->isEnabled(), modifiedBefore);
}

void TestSettings::closeBoxStoresNothing_data() {
    QTest::addColumn<bool>("modifiedBefore");
    QTest::newRow("not modified") << false;
    QTest::newRow("modified") << true;
}

void TestSettings::closeBoxStoresNothing() {
    QFETCH(bool, modifiedBefore);
    const TDeviceSettings s = typicalSettings();
    SettingsProgram p(s);
    if (modifiedBefore)
        MarkModified(p.main().document());
    QVERIFY(p.open([](DeviceSettingsDialog& d) {
        part<QScrollBar>(d, "sb_Volume")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QVERIFY(part<QScrollBar>(d, "sb_Volume")->value() != 13);
        choose(part<QComboBox>(d, "cxCB_OSDDelay"), QStringLiteral("10 Sec"));
        d.close(); // the close box
    }));
    QVERIFY(!p.dialog().isVisible());
    QCOMPARE(p.settings(), s);
    QCOMPARE(button(p.main(), "dxBLB_Save")->isEnabled(), modifiedBefore);
}

void TestSettings::choices_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("item"); // for a bar: the position
    QTest::addColumn<int>("stored");
    QTest::newRow("OSD delay 10 Sec") << "cxCB_OSDDelay"
                                      << "10 Sec" << 5;
    QTest::newRow("auto loop count 32") << "cxCB_AutoLoopCount"
                                        << "32" << 28;
    QTest::newRow("auto loop count 4") << "cxCB_AutoLoopCount"
                                       << "4" << 0;
    QTest::newRow("language L15") << "cxCB_Language"
                                  << "L15" << 14;
    QTest::newRow("language Italian") << "cxCB_Language"
                                      << "Italian" << 11;
    QTest::newRow("power display dbmV") << "cxCB_PowerDisplay"
                                        << "dbmV" << 2;
    QTest::newRow("RF level -5 dB") << "cxCB_RfLevelAdj"
                                    << "-5 dB" << 2;
    QTest::newRow("LNB boost OFF") << "cxCB_LNBBoost"
                                   << "OFF" << 0;
    QTest::newRow("auto power off 60 Min") << "cxCB_AutoPowerOff"
                                           << "60 Min" << 5;
    QTest::newRow("aspect 4:3") << "cxCB_Aspect"
                                << "4:3 NORMAL" << 2;
    QTest::newRow("sound long") << "cxCB_SoundEffects"
                                << "Search + Long Sounds" << 3;
    QTest::newRow("dolby OFF") << "cxCB_dolby"
                               << "OFF" << 0;
    QTest::newRow("backlit 30 Sec") << "cxCB_Backlit"
                                    << "30 Sec" << 4;
    QTest::newRow("volume") << "sb_Volume"
                            << "3" << 3;
    QTest::newRow("brightness") << "sb_Brightness"
                                << "20" << 20;
    QTest::newRow("color") << "sb_Color"
                           << "11" << 11;
    QTest::newRow("contrast") << "sb_contrast"
                              << "0" << 0;
    QTest::newRow("transparency") << "sb_transparency"
                                  << "1" << 1;
}

void TestSettings::choices() {
    QFETCH(QString, control);
    QFETCH(QString, item);
    QFETCH(int, stored);
    const TDeviceSettings before = typicalSettings();
    SettingsProgram p(before);
    QVERIFY(p.open([&](DeviceSettingsDialog& d) {
        QWidget* w = optionalPart<QWidget>(d, control);
        QVERIFY(w);
        if (auto* box = qobject_cast<QComboBox*>(w))
            choose(box, item);
        else
            qobject_cast<QScrollBar*>(w)->setValue(item.toInt());
        part<QPushButton>(d, "cxB_Update")->click();
    }));
    TDeviceSettings expected = before;
    fieldOf(expected, control) = uint8_t(stored);
    QCOMPARE(p.settings(), expected);
}

void TestSettings::levelsAboveTheBar_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    for (const char* c :
         {"sb_Volume", "sb_Brightness", "sb_Color", "sb_contrast", "sb_transparency"}) {
        QTest::addRow("%s 21", c) << QString::fromLatin1(c) << 21;
        QTest::addRow("%s 255", c) << QString::fromLatin1(c) << 255;
    }
}

void TestSettings::levelsAboveTheBar() {
    QFETCH(QString, control);
    QFETCH(int, value);
    TDeviceSettings s = typicalSettings();
    fieldOf(s, control) = uint8_t(value);
    SettingsProgram p(s);
    int shown = -1;
    QVERIFY(p.open([&](DeviceSettingsDialog& d) {
        shown = part<QScrollBar>(d, control)->value();
        part<QPushButton>(d, "cxB_Update")->click();
    }));
    QCOMPARE(shown, 20);
    TDeviceSettings expected = s;
    fieldOf(expected, control) = 20;
    QCOMPARE(p.settings(), expected);
}

void TestSettings::codesBeyondTheList_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("picked"); // empty: the user leaves it
    QTest::addColumn<int>("stored");
    QTest::newRow("language 15") << "cxCB_Language" << 15 << "" << 15;
    QTest::newRow("language 255") << "cxCB_Language" << 255 << "" << 255;
    QTest::newRow("auto loop count 29") << "cxCB_AutoLoopCount" << 29 << "" << 29;
    QTest::newRow("OSD delay 6") << "cxCB_OSDDelay" << 6 << "" << 6;
    QTest::newRow("sound effects 4") << "cxCB_SoundEffects" << 4 << "" << 4;
    QTest::newRow("dolby 2") << "cxCB_dolby" << 2 << "" << 2;
    QTest::newRow("backlit 200") << "cxCB_Backlit" << 200 << "" << 200;
    QTest::newRow("backlit 200, user picks") << "cxCB_Backlit" << 200 << "5 Sec" << 1;
    QTest::newRow("language 40, user picks") << "cxCB_Language" << 40 << "English" << 0;
}

void TestSettings::codesBeyondTheList() {
    QFETCH(QString, control);
    QFETCH(int, code);
    QFETCH(QString, picked);
    QFETCH(int, stored);
    TDeviceSettings s = typicalSettings();
    fieldOf(s, control) = uint8_t(code);
    SettingsProgram p(s);
    int shown = 0;
    QString shownText = QStringLiteral("?");
    QVERIFY(p.open([&](DeviceSettingsDialog& d) {
        auto* box = part<QComboBox>(d, control);
        shown = box->currentIndex();
        shownText = box->currentText();
        if (!picked.isEmpty())
            choose(box, picked);
        part<QPushButton>(d, "cxB_Update")->click();
    }));
    QCOMPARE(shown, -1);
    QCOMPARE(shownText, QString());
    TDeviceSettings expected = s;
    fieldOf(expected, control) = uint8_t(stored);
    QCOMPARE(p.settings(), expected);
}

void TestSettings::hiddenFieldsWrittenBackByteForByte() {
    const TDeviceSettings s = typicalSettings();
    const QByteArray original = databaseWith(s);
    SettingsProgram p(s);
    QVERIFY(p.open([](DeviceSettingsDialog& d) { part<QPushButton>(d, "cxB_Update")->click(); }));
    QVERIFY(!p.main().isModified());   // every byte as it was
    MarkModified(p.main().document()); // Save is enabled only when modified
    const QString saved = p.fixture.path(QStringLiteral("saved.db5"));
    p.fixture.prompts.fileNames.enqueue(saved);
    button(p.main(), "dxBLB_Save")->click();
    QCOMPARE(p.fixture.prompts.texts("error"), QStringList());
    QFile f(saved);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), original);
}

void TestSettings::refilledAtEveryShowing() {
    SettingsProgram p(typicalSettings());
    // A pick that was not confirmed does not outlive the showing.
    QVERIFY(p.open([](DeviceSettingsDialog& d) {
        choose(part<QComboBox>(d, "cxCB_Aspect"), QStringLiteral("4:3 NORMAL"));
        part<QScrollBar>(d, "sb_Color")->setValue(19);
        d.close();
    }));
    p.change([](TDeviceSettings& s) {
        s.Aspect = 0;
        s.Color = 5;
        s.Language = 99;
    });
    int aspect = -2, color = -2, language = -2;
    QVERIFY(p.open([&](DeviceSettingsDialog& d) {
        aspect = part<QComboBox>(d, "cxCB_Aspect")->currentIndex();
        color = part<QScrollBar>(d, "sb_Color")->value();
        language = part<QComboBox>(d, "cxCB_Language")->currentIndex();
        d.close();
    }));
    QCOMPARE(aspect, 0);
    QCOMPARE(color, 5);
    QCOMPARE(language, -1);
    // The next showing after a code beyond the list, with a valid code again.
    p.change([](TDeviceSettings& s) { s.Language = 3; });
    QVERIFY(p.open([&](DeviceSettingsDialog& d) {
        language = part<QComboBox>(d, "cxCB_Language")->currentIndex();
        part<QPushButton>(d, "cxB_Update")->click();
    }));
    QCOMPARE(language, 3);
    QCOMPARE(int(p.settings().Language), 3);
}

// The left column top to bottom, then the right one, then OK: the level
// bars are reached with Tab like the lists.
void TestSettings::everyControlInTheTabOrder() {
    SettingsProgram p(typicalSettings());
    const QStringList expected = {"cxCB_Language",      "cxCB_PowerDisplay", "cxCB_RfLevelAdj",
                                  "cxCB_AutoLoopCount", "cxCB_LNBBoost",     "cxCB_AutoPowerOff",
                                  "cxCB_OSDDelay",      "cxCB_Aspect",       "cxCB_SoundEffects",
                                  "sb_Volume",          "sb_Brightness",     "sb_Color",
                                  "sb_contrast",        "sb_transparency",   "cxCB_dolby",
                                  "cxCB_Backlit",       "cxB_Update"};
    QStringList visited;
    QVERIFY(p.open([&](DeviceSettingsDialog& d) {
        for (int i = 0; i < expected.size(); ++i) {
            QWidget* focused = d.focusWidget();
            if (!focused)
                break;
            visited << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        d.close();
    }));
    QCOMPARE(visited, expected);
}

void TestSettings::levelKeysAndWheel_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("input"); // a key name, or "wheel up" / "wheel down"
    QTest::addColumn<int>("change");
    const std::pair<const char*, int> inputs[] = {{"Right", 1}, {"Up", 1},       {"Left", -1},
                                                  {"Down", -1}, {"wheel up", 1}, {"wheel down", -1},
                                                  {"PgUp", 2},  {"PgDown", -2}};
    for (const char* bar :
         {"sb_Volume", "sb_Brightness", "sb_Color", "sb_contrast", "sb_transparency"}) {
        for (const auto& in : inputs)
            QTest::addRow("%s %s", bar, in.first) << bar << in.first << in.second;
    }
}

// Right and Up raise a level, Left and Down lower it; the wheel turned up
// raises it.
void TestSettings::levelKeysAndWheel() {
    QFETCH(QString, bar);
    QFETCH(QString, input);
    QFETCH(int, change);
    TDeviceSettings s = typicalSettings();
    fieldOf(s, bar) = 10;
    SettingsProgram p(s);
    int after = -1;
    QVERIFY(p.open([&](DeviceSettingsDialog& d) {
        auto* b = part<QScrollBar>(d, bar);
        b->setFocus();
        if (input.startsWith(QLatin1String("wheel"))) {
            const int delta = input.endsWith(QLatin1String("up")) ? 120 : -120;
            const QPointF at = QRectF(b->rect()).center();
            QWheelEvent wheel(at, b->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(b, &wheel);
        } else {
            const QKeySequence key(input);
            QTest::keyClick(b, Qt::Key(key[0].key()));
        }
        after = b->value();
        d.close();
    }));
    QCOMPARE(after, 10 + change);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
