// What every dialog of the program shares: a plain OK stores back what it
// loaded, each showing starts on the first field, and every label shows
// its whole text in every shipped language, switched to or started in.

#include "database/dbfile.h"
#include "database/names.h"
#include "editors/channeldialog.h"
#include "editors/lnbdialog.h"
#include "editors/satellitedialog.h"
#include "editors/transponderdialog.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "settings/devicesettingsdialog.h"
#include "support/gui/editortest.h"
#include "support/gui/mainwindowparts.h"
#include "support/randomdb.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

enum { UserLnb = 1 };

// Two records in every table, codes that have items; the LNBs after a
// fixed one are user LNBs, the first of type MDU so that all its rows show.
std::unique_ptr<Database> smallDatabase() {
    auto db = NewDatabase();
    db->LnbCount = 3;
    for (int i = 0; i < 3; ++i) {
        TLnbRecord& l = db->LnbList[size_t(i)];
        PackName(QStringLiteral("LNB %1").arg(i + 1), l.Name);
        l.LnbType = uint8_t(i % 2);
        l.SwitchFreq = 11700;
        l.Lo1Freq = 9750;
        l.Lo2Freq = 10600;
        l.Lo3Freq = 10750;
        l.Lo4Freq = 11250;
        l.Power = 1;
        l.Editable = i > 0 ? 1 : 0;
    }
    db->SatCount = 2;
    for (int i = 0; i < 2; ++i) {
        TSatRecord& s = db->SatList[size_t(i)];
        PackName(QStringLiteral("Sat %1").arg(i + 1), s.Name);
        s.LnbIndex = uint8_t(i);
        s.DiseqcType = 2;
        s.DiseqcPort = 1;
        s.LnbPower = 2;
        s.Orbit = uint16_t(0x8000 | 192);
    }
    db->TpCount = 2;
    for (int i = 0; i < 2; ++i) {
        TTpRecord& t = db->TpList[size_t(i)];
        t.SatIndex = uint8_t(i);
        PackName(QStringLiteral("Net %1").arg(i + 1), t.Network);
        t.Frequency = uint16_t(11000 + i);
        t.SymbolRate = 27500;
        t.Polarity = 1;
    }
    db->ChannelCount = 2;
    for (int i = 0; i < 2; ++i) {
        TChannelRecord& c = db->ChannelList[size_t(i)];
        c.TpIndex = uint16_t(i);
        PackName(QStringLiteral("Channel %1").arg(i + 1), c.Name);
        c.Sid = uint16_t(100 + i);
        c.VideoPid = 200;
        c.AudioPid = 201;
        c.PcrPid = 200;
        c.Radio = 0;
        c.VideoCodec = 1;
        c.AudioCodec = 2;
    }
    return db;
}

// One stored field of record 0 (the user LNB for "lnb"), by table and name.
void setField(Database& db, const QString& table, const QString& field, int code) {
    using Setter = std::function<void(Database&, int)>;
    static const QHash<QString, Setter> setters = {
        {"sat LnbIndex", [](Database& d, int v) { d.SatList[0].LnbIndex = uint8_t(v); }},
        {"sat DiseqcType", [](Database& d, int v) { d.SatList[0].DiseqcType = uint8_t(v); }},
        {"sat DiseqcPort", [](Database& d, int v) { d.SatList[0].DiseqcPort = uint8_t(v); }},
        {"sat LnbPower", [](Database& d, int v) { d.SatList[0].LnbPower = uint8_t(v); }},
        {"sat Orbit", [](Database& d, int v) { d.SatList[0].Orbit = uint16_t(v); }},
        {"tp SatIndex", [](Database& d, int v) { d.TpList[0].SatIndex = uint8_t(v); }},
        {"tp Polarity", [](Database& d, int v) { d.TpList[0].Polarity = uint8_t(v); }},
        {"tp Frequency", [](Database& d, int v) { d.TpList[0].Frequency = uint16_t(v); }},
        {"tp SymbolRate", [](Database& d, int v) { d.TpList[0].SymbolRate = uint16_t(v); }},
        {"channel Radio", [](Database& d, int v) { d.ChannelList[0].Radio = uint8_t(v); }},
        {"channel VideoCodec",
         [](Database& d, int v) { d.ChannelList[0].VideoCodec = uint8_t(v); }},
        {"channel AudioCodec",
         [](Database& d, int v) { d.ChannelList[0].AudioCodec = uint8_t(v); }},
        {"lnb LnbType", [](Database& d, int v) { d.LnbList[UserLnb].LnbType = uint8_t(v); }},
        {"lnb Circular", [](Database& d, int v) { d.LnbList[UserLnb].Circular = uint8_t(v); }},
        {"lnb Power", [](Database& d, int v) { d.LnbList[UserLnb].Power = uint8_t(v); }},
        {"lnb Lo1Freq", [](Database& d, int v) { d.LnbList[UserLnb].Lo1Freq = uint16_t(v); }},
    };
    const auto setter = setters.constFind(table + QLatin1Char(' ') + field);
    QVERIFY2(setter != setters.constEnd(), qPrintable(table + QLatin1Char(' ') + field));
    (*setter)(db, code);
}

// The dialog of a table with one of its records loaded; the LNBs are
// counted from the first user LNB.
RecordDialog* loaded(DishpointApplication& app, const QString& table, int record = 0) {
    if (table == QLatin1String("sat")) {
        satDialog(*app.mainWindow())->LoadRecord(record);
        return satDialog(*app.mainWindow());
    }
    if (table == QLatin1String("tp")) {
        tpDialog(*app.mainWindow())->LoadRecord(record);
        return tpDialog(*app.mainWindow());
    }
    if (table == QLatin1String("channel")) {
        channelDialog(*app.mainWindow())->LoadRecord(record);
        return channelDialog(*app.mainWindow());
    }
    lnbDialog(*app.mainWindow())->LoadRecord(UserLnb + record);
    return lnbDialog(*app.mainWindow());
}

// The first byte where two files differ, or empty.
QString firstDifference(const QByteArray& a, const QByteArray& b) {
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            return QStringLiteral("byte %1 is %2, not %3")
                .arg(i)
                .arg(quint8(a[i]), 2, 16, QLatin1Char('0'))
                .arg(quint8(b[i]), 2, 16, QLatin1Char('0'));
    }
    return a.size() == b.size() ? QString() : QStringLiteral("the sizes differ");
}

QPushButton* okOf(QDialog* d) {
    return d->findChild<QPushButton*>();
}

// The named control that has the focus (a spin box for its line edit).
QString focusedControl(QWidget* dialog) {
    QWidget* w = dialog->focusWidget();
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// A language whose label captions are all longer than any shipped one,
// listed after the shipped ones.
constexpr char wideCaptionsFile[] = "Zz-Wide.lng";

QByteArray wideCaptions() {
    QByteArray text = "LANGID=1049\n";
    for (const char* section : {"F_SAT", "F_TP", "F_Channels", "F_LNB", "F_Settings"}) {
        text += QByteArray("[") + section + "]\n";
        for (int i = 1; i <= 16; ++i)
            text += "Label" + QByteArray::number(i) + ".Caption=Much wider caption " +
                    QByteArray::number(i) + "\n";
    }
    return text;
}

QString translationsFolder() {
    return QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations");
}

QStringList shippedTranslations() {
    return QDir(translationsFolder())
        .entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Labels whose text does not fit their width, or that stand partly outside
// the dialog.
QStringList cutLabels(QDialog* d) {
    QStringList cut;
    for (QLabel* label : d->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(d) || label->text().isEmpty())
            continue;
        const QRect r(label->mapTo(d, QPoint(0, 0)), label->size());
        if (label->width() < label->sizeHint().width() || !d->rect().contains(r))
            cut << QStringLiteral("%1.%2 \"%3\" (%4 of %5)")
                       .arg(d->objectName(), label->objectName(), label->text())
                       .arg(label->width())
                       .arg(label->sizeHint().width());
    }
    return cut;
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void plainOkKeepsTheRecord_data();
    void plainOkKeepsTheRecord();
    void listChangedToNothing_data();
    void listChangedToNothing();
    void focusOnTheFirstFieldAtEveryShowing_data();
    void focusOnTheFirstFieldAtEveryShowing();
    void labelsFitInEveryLanguage_data();
    void labelsFitInEveryLanguage();
};

void TestDialogs::plainOkKeepsTheRecord_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("code");
    QTest::newRow("satellite LNB 200") << "sat"
                                       << "LnbIndex" << 200;
    QTest::newRow("satellite DiSEqC type 9") << "sat"
                                             << "DiseqcType" << 9;
    QTest::newRow("satellite DISEQC 1.0 port 5") << "sat"
                                                 << "DiseqcPort" << 5;
    QTest::newRow("satellite power 7") << "sat"
                                       << "LnbPower" << 7;
    QTest::newRow("satellite power 255") << "sat"
                                         << "LnbPower" << 255;
    QTest::newRow("satellite orbit 180.1 E") << "sat"
                                             << "Orbit" << (0x8000 | 1801);
    QTest::newRow("satellite orbit 200.0 W") << "sat"
                                             << "Orbit" << 2000;
    QTest::newRow("transponder satellite 200") << "tp"
                                               << "SatIndex" << 200;
    QTest::newRow("transponder polarity 4") << "tp"
                                            << "Polarity" << 4;
    QTest::newRow("transponder frequency 50000") << "tp"
                                                 << "Frequency" << 50000;
    QTest::newRow("transponder symbol rate 50000") << "tp"
                                                   << "SymbolRate" << 50000;
    QTest::newRow("channel radio 2") << "channel"
                                     << "Radio" << 2;
    QTest::newRow("channel video codec 5") << "channel"
                                           << "VideoCodec" << 5;
    QTest::newRow("channel audio codec 8") << "channel"
                                           << "AudioCodec" << 8;
    QTest::newRow("LNB type 3") << "lnb"
                                << "LnbType" << 3;
    QTest::newRow("LNB circular 2") << "lnb"
                                    << "Circular" << 2;
    QTest::newRow("LNB power 7") << "lnb"
                                 << "Power" << 7;
    QTest::newRow("LNB LO1 50000") << "lnb"
                                   << "Lo1Freq" << 50000;
}

// A stored value the controls cannot show as it is (a code without an
// item, a number beyond the limits) goes back byte for byte on an OK
// without any edit, also when the dialog showed another record before.
void TestDialogs::plainOkKeepsTheRecord() {
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(int, code);
    auto db = smallDatabase();
    setField(*db, table, field, code);
    EditorSession s(*db, 0);
    DishpointApplication& app = s.f.app();
    const QByteArray before = SerializeDB5(s.db());
    for (int record : {1, 0}) {
        RecordDialog* d = loaded(app, table, record);
        QVERIFY(whileShown(
            d, [d] { d->exec(); },
            [d, record] {
                if (record == 0)
                    okOf(d)->click();
            }));
    }
    const QString difference = firstDifference(SerializeDB5(s.db()), before);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDialogs::listChangedToNothing_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("field");
    QTest::newRow("satellite power") << "sat"
                                     << "cxCB_LNB_Power"
                                     << "LnbPower";
    QTest::newRow("transponder polarity") << "tp"
                                          << "cxCB_Polarity"
                                          << "Polarity";
    QTest::newRow("channel audio codec") << "channel"
                                         << "cxCB_AudioCodec"
                                         << "AudioCodec";
    QTest::newRow("LNB power") << "lnb"
                               << "cxCB_LNB_Power"
                               << "Power";
}

// A list changed from an item to nothing chosen stores 255.
void TestDialogs::listChangedToNothing() {
    QFETCH(QString, table);
    QFETCH(QString, list);
    QFETCH(QString, field);
    auto db = smallDatabase();
    EditorSession s(*db, 0);
    RecordDialog* d = loaded(s.f.app(), table);
    QVERIFY(whileShown(
        d, [d] { d->exec(); },
        [&] {
            auto* box = part<QComboBox>(d, list);
            QVERIFY(box->currentIndex() >= 0);
            box->setCurrentIndex(-1);
            okOf(d)->click();
        }));
    auto expected = smallDatabase();
    setField(*expected, table, field, 255);
    const QString difference = firstDifference(SerializeDB5(s.db()), SerializeDB5(*expected));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDialogs::focusOnTheFirstFieldAtEveryShowing_data() {
    QTest::addColumn<QString>("table"); // "settings" for the device settings
    QTest::addColumn<QString>("later"); // a list further down
    QTest::addColumn<QString>("first");
    QTest::newRow("satellite") << "sat"
                               << "cxCB_OrbitDir"
                               << "cxSE_No";
    QTest::newRow("transponder") << "tp"
                                 << "cxCB_Polarity"
                                 << "cxSE_No";
    QTest::newRow("channel") << "channel"
                             << "cxCB_AudioCodec"
                             << "cxSE_No";
    QTest::newRow("LNB") << "lnb"
                         << "cxCB_LNB_Power"
                         << "cxTE_LNB_Descr";
    QTest::newRow("device settings") << "settings"
                                     << "cxCB_Backlit"
                                     << "cxCB_Language";
}

// The focus left on a list further down, Esc, the next showing: the
// first field has the focus, and Down does not change that list.
void TestDialogs::focusOnTheFirstFieldAtEveryShowing() {
    QFETCH(QString, table);
    QFETCH(QString, later);
    QFETCH(QString, first);
    auto db = smallDatabase();
    EditorSession s(*db, 0);
    DishpointApplication& app = s.f.app();
    auto open = [&](int record, const std::function<void(QDialog*)>& act) {
        QDialog* d = settingsDialog(*app.mainWindow());
        std::function<void()> show = [&] { button(*app.mainWindow(), "dxBLB_Settings")->click(); };
        if (table != QLatin1String("settings")) {
            d = loaded(app, table, record);
            show = [d] { d->exec(); };
        }
        QVERIFY(whileShown(d, show, [&] { act(d); }));
        QVERIFY(!d->isVisible());
    };
    open(0, [&](QDialog* d) {
        part<QWidget>(d, later)->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusedControl(d), later);
        QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
    });
    QString focused;
    int before = -2, after = -2;
    open(1, [&](QDialog* d) {
        focused = focusedControl(d);
        auto* box = part<QComboBox>(d, later);
        before = box->currentIndex();
        QTest::keyClick(d->focusWidget(), Qt::Key_Down);
        after = box->currentIndex();
        d->close();
    });
    QCOMPARE(focused, first);
    QCOMPARE(after, before);
}

void TestDialogs::labelsFitInEveryLanguage_data() {
    QTest::addColumn<int>("position"); // in the language box, English 0
    QTest::addColumn<bool>("atStart");
    QTest::newRow("English") << 0 << false;
    const QStringList files = shippedTranslations();
    QVERIFY(files.size() >= 3);
    for (int i = 0; i <= files.size(); ++i) {
        const QByteArray name = i < files.size() ? files[i].toUtf8() : wideCaptionsFile;
        QTest::addRow("%s, switched to", name.constData()) << i + 1 << false;
        QTest::addRow("%s, started in", name.constData()) << i + 1 << true;
    }
}

// The dialogs take the size their texts need in the language in force:
// after a switch (one dialog at a time shown before, so each had its
// English size) and when the program starts in it.
void TestDialogs::labelsFitInEveryLanguage() {
    QFETCH(int, position);
    QFETCH(bool, atStart);
    ProgramFixture f;
    for (const QString& name : shippedTranslations()) {
        QFile file(QDir(translationsFolder()).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        f.writeFile(name, file.readAll());
    }
    f.writeFile(QString::fromLatin1(wideCaptionsFile), wideCaptions());
    if (atStart)
        f.writeFile(QStringLiteral("dishpoint.ini"),
                    QStringLiteral("[FORM]\r\nLANG=%1\r\n").arg(position).toLatin1());
    f.startWith(*smallDatabase());
    DishpointApplication& app = f.app();
    const QList<QDialog*> dialogs = {loaded(app, "sat"), loaded(app, "tp"), loaded(app, "channel"),
                                     loaded(app, "lnb"), settingsDialog(*app.mainWindow())};
    auto showAll = [&](const std::function<void(QDialog*)>& check) {
        for (QDialog* d : dialogs) {
            d->show();
            QApplication::processEvents();
            check(d);
            d->hide();
        }
    };
    if (!atStart) {
        showAll([](QDialog*) {});
        languageBox(*app.mainWindow())->setCurrentIndex(position);
    }
    QCOMPARE(languageBox(*app.mainWindow())->currentIndex(), position);
    QStringList cut;
    showAll([&](QDialog* d) { cut << cutLabels(d); });
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    button(*app.mainWindow(), "dxBLB_Save")->setEnabled(false); // no close question
    f.close();
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
