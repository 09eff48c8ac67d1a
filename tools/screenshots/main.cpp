// Renders every window of the program to PNG files, for looking at them:
//   dishpoint-screenshots DATABASE OUTDIR
// Runs the real program against a temporary program folder holding DATABASE.

#include "base/usage.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "editors/channeldialog.h"
#include "editors/channelupdatedialog.h"
#include "editors/comparewindow.h"
#include "editors/lnbdialog.h"
#include "editors/satellitedialog.h"
#include "editors/transponderdialog.h"
#include "editors/transponderupdatedialog.h"
#include "localisation/languagemanager.h"
#include "mainwindow/dishpointapplication.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/splashscreen.h"
#include "mainwindow/usagebar.h"
#include "promptshots.h"
#include "settings/devicesettingsdialog.h"
#include "support/gui/mainwindowparts.h"
#include "widgets/grid/columnfilters.h"
#include "widgets/grid/customfilterdialog.h"
#include "widgets/grid/filterpopup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool save(QWidget* w, const QString& dir, const QString& name) {
    settle();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!w->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A window with a popup of it drawn in where the screen shows it.
bool saveWithPopup(QWidget* w, QWidget* popup, const QString& dir, const QString& name) {
    settle();
    QPixmap shot = w->grab();
    QPainter painter(&shot);
    painter.drawPixmap(w->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    painter.end();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!shot.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The popup menus of the three lists over their pages, with a focused row,
// to see that no item text is cut.
bool shootPopupMenus(MainWindow* w, const QString& dir, const QString& suffix) {
    const struct {
        int page;
        const char* grid;
        const char* menu;
        const char* name;
    } menus[] = {{0, "cxGTV_Channel", "pmChannels", "menu-channels"},
                 {1, "cxGTV_TP", "pmTPs", "menu-tps"},
                 {2, "cxGTV_SAT", "pmSatellites", "menu-satellites"}};
    bool ok = true;
    for (const auto& m : menus) {
        pages(*w)->setCurrentIndex(m.page);
        GridView* g = grid(*w, m.grid);
        g->focusRecord(0);
        QMenu* menu = popupMenu(*w, m.menu);
        menu->popup(g->viewport()->mapToGlobal(QPoint(60, 40)));
        ok &= saveWithPopup(w, menu, dir, QString::fromLatin1(m.name) + suffix);
        menu->close();
    }
    pages(*w)->setCurrentIndex(0);
    return ok;
}

// The main window at its default and smallest width, in every language the
// language box offers, where long captions are tightest: each of the four
// grids, with a sorted column and (where there are filters) a filtered one,
// so that the sort arrow and the bold caption show too.
bool shootMainInEveryLanguage(MainWindow* w, const QString& dir) {
    const QSize before = w->size();
    const int language = languageBox(*w)->currentIndex();
    const char* pageNames[] = {"channels", "tps", "satellites", "lnbs"};
    GridView* grids[] = {grid(*w, "cxGTV_Channel"), grid(*w, "cxGTV_TP"), grid(*w, "cxGTV_SAT"),
                         grid(*w, "cxGTV_LNB")};
    w->resize(800, 600);
    bool ok = true;
    for (int i = 0; i < languageBox(*w)->count(); ++i) {
        languageBox(*w)->setCurrentIndex(i);
        QString name;
        for (const QChar c : languageBox(*w)->itemText(i).normalized(QString::NormalizationForm_KD))
            if (c.isLetter() && c.unicode() < 128)
                name += c.toLower();
        for (int page = 0; page < 4; ++page) {
            GridView* grid = grids[page];
            grid->sortByColumn(1, Qt::AscendingOrder);
            if (ColumnFilters* filters = grid->filters()) {
                const QStringList values = filters->distinctValues(2);
                if (!values.isEmpty())
                    filters->setCondition(2, ColumnCondition::ofValue(values.first()));
            }
            pages(*w)->setCurrentIndex(page);
            ok &= save(w, dir, QStringLiteral("main-800x600-%1-%2").arg(pageNames[page], name));
            if (ColumnFilters* filters = grid->filters())
                filters->clearAll();
            grid->sortByColumn(-1, Qt::AscendingOrder);
        }
    }
    pages(*w)->setCurrentIndex(0);
    languageBox(*w)->setCurrentIndex(language);
    w->resize(before);
    return ok;
}

// The ribbon with full usage bars, where the darkest fills lie under the texts.
bool shootFullUsageBars(MainWindow* w, const QString& dir) {
    const QList<UsageBar*> bars = {usageBar(*w, "cxBarEditItem1"), usageBar(*w, "cxBarEditItem2"),
                                   usageBar(*w, "cxBarEditItem3")};
    QList<QPair<int, QString>> shown;
    for (UsageBar* bar : bars) {
        shown.append({bar->position(), bar->text()});
        bar->setPosition(bar->maximum());
        bar->setText(UsageText(unsigned(bar->maximum()), unsigned(bar->maximum())));
    }
    const bool ok = save(ribbon(*w), dir, QStringLiteral("ribbon-usage-full"));
    for (int i = 0; i < bars.size(); ++i) { // the database's figures again
        bars[i]->setPosition(shown[i].first);
        bars[i]->setText(shown[i].second);
    }
    return ok;
}

// "de", "fr", "tr" for the shipped languages, else the identifier.
QString languageCode(int position) {
    switch (LanguageManager::instance().languageId(position)) {
    case 1031:
        return QStringLiteral("de");
    case 1036:
        return QStringLiteral("fr");
    case 1055:
        return QStringLiteral("tr");
    default:
        return QString::number(LanguageManager::instance().languageId(position));
    }
}

bool shoot(QDialog* d, const QString& dir, const QString& name) {
    d->show();
    const bool ok = save(d, dir, name);
    d->hide();
    return ok;
}

// The update of the second satellite (Hot Bird in the demonstration
// database) from the scan table at its orbit, one removal checked so that
// the warning shows; then a new satellite of the same table.
bool shootTpUpdate(DishpointApplication& program, const QString& dir, const QString& suffix) {
    TransponderUpdateDialog* d = program.transponderUpdateDialog();
    d->LoadSatellite(qMin(1, program.db().SatCount - 1));
    d->show();
    if (auto* table = optionalPart<QTableWidget>(d, "cxGTV_TpDiff")) {
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem* item = table->item(row, 0);
            if (item->checkState() == Qt::Unchecked && !table->item(row, 4)->text().isEmpty() &&
                table->item(row, 4)->text() != QLatin1String("0")) {
                item->setCheckState(Qt::Checked);
                break;
            }
        }
    }
    bool ok = save(d, dir, QStringLiteral("dialog-tpupdate") + suffix);
    // A list as real ones come: another orbit, a narrow carrier, a Ka-band
    // entry, a stale duplicate and a line that cannot be read.
    QTemporaryDir temp;
    const QString messy = temp.filePath(QStringLiteral("Hispasat-30.0W.ini"));
    QFile file(messy);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("[SATTYPE]\n1=3300\n2=Hispasat 30W\n[DVB]\n0=8\n1=10730,H,27500,34\n"
                   "2=10770,V,285,34\n3=11011,H,27500,34\n4=11011,H,29900,34,S2,8PSK\n"
                   "5=11604,W,3200,34\n6=11885,V,27500,34\n7=12015,L,27500,34\n"
                   "8=19000,V,27500,34\n");
        file.close();
    }
    // As "File..." leaves it: no scan table chosen.
    if (auto* tables = optionalPart<QListWidget>(d, "cxLB_Tables"))
        tables->setCurrentRow(-1);
    if (d->OpenList(messy))
        ok &= save(d, dir, QStringLiteral("dialog-tpupdate-notes") + suffix);
    d->hide();
    d->LoadNewSatellite(1);
    ok &= shoot(d, dir, QStringLiteral("dialog-tpupdate-new") + suffix);
    return ok;
}

template <class... Args> QByteArray latin1(const char* format, Args... args) {
    return QString::asprintf(format, args...).toLatin1();
}

// A lamedb for satellite sat as public lists hold one: its first
// transponders with their channels (the first one's PIDs changed), new
// services on each, and a transponder the satellite lacks.
QByteArray sampleLamedb(const Database& db, int sat) {
    const uint16_t word = db.SatList[size_t(sat)].Orbit;
    const int orbit = (word & 0x8000) ? (word & 0x7fff) : -(word & 0x7fff);
    QByteArray tps = "eDVB services /4/\ntransponders\n";
    QByteArray services = "end\nservices\n";
    int listed = 0;
    uint16_t lastFrequency = 10700;
    auto service = [&](int tsid, int sid, const QByteArray& name, int video, int audio,
                       bool h264 = false, bool scrambled = false) {
        services += latin1("%04x:00820000:%04x:0001:%d:0\n", sid, tsid, h264 ? 25 : 1) + name +
                    latin1("\np:Demo,c:00%04x,c:01%04x,c:03%04x,C:%04x\n", video, audio, video,
                           scrambled ? 0x100 : 0);
    };
    for (int t = 0; t < db.TpCount && listed < 4; ++t) {
        const TTpRecord& tp = db.TpList[size_t(t)];
        if (tp.SatIndex != sat)
            continue;
        ++listed;
        lastFrequency = std::max(lastFrequency, tp.Frequency);
        // lamedb: 0 H, 1 V, 2 L, 3 R.
        const int pol = tp.Polarity == 0 ? 1 : tp.Polarity == 1 ? 0 : tp.Polarity;
        tps += latin1("00820000:%04x:0001\n\ts %d000:%d000:%d:2:%d:2:0\n/\n", listed, tp.Frequency,
                      tp.SymbolRate, pol, orbit);
        int kept = 0;
        for (int c = 0; c < db.ChannelCount && kept < 3; ++c) {
            const TChannelRecord& ch = db.ChannelList[size_t(c)];
            if (ch.TpIndex != t)
                continue;
            const int video = kept == 0 ? ch.VideoPid + 1 : ch.VideoPid;
            service(listed, ch.Sid, UnpackName(ch.Name).toUtf8(), video, ch.AudioPid,
                    ch.VideoCodec == 1, ch.Scrambled != 0);
            ++kept;
        }
        service(listed, 0x7000 + listed, "News " + QByteArray::number(listed), 0x100 + listed,
                0x200 + listed);
    }
    const int lacking = std::min(12749, lastFrequency + 37);
    tps += latin1("00820000:0063:0001\n\ts %d000:27500000:1:2:%d:2:0\n/\n", lacking, orbit);
    service(0x63, 0x7100, "Sports", 0x120, 0x121);
    service(0x63, 0x7101, "Movies", 0x130, 0x131);
    return tps + services + "end\n";
}

// The channel update of the second satellite from a lamedb made of its
// own channels.
bool shootChUpdate(DishpointApplication& program, const QString& dir, const QString& suffix) {
    const Database& db = program.db();
    if (db.SatCount < 1)
        return true;
    const int sat = qMin(1, db.SatCount - 1);
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("lamedb"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(sampleLamedb(db, sat));
        file.close();
    }
    ChannelUpdateDialog* d = program.channelUpdateDialog();
    d->LoadSatellite(sat);
    d->show();
    d->OpenList(path);
    const bool ok = save(d, dir, QStringLiteral("dialog-chupdate") + suffix);
    d->hide();
    return ok;
}

// The check panel over a few problems made for it, and the Compare window
// against a changed copy of the database, in every language.
bool shootCheckAndCompare(MainWindow* w, const QString& folder, const QString& dir) {
    DatabaseDocument& document = w->document();
    const Database& db = document.database();
    if (db.ChannelCount < 2 || db.TpCount < 2 || db.SatCount < 1)
        return true;
    auto there = std::make_unique<Database>(db);
    PackName(QStringLiteral("Renamed"), there->ChannelList[1].Name);
    there->TpList[0].SymbolRate = uint16_t(there->TpList[0].SymbolRate + 1000);
    if (there->SatCount < MaxSatellites && there->TpCount < MaxTransponders) {
        TSatRecord& sat = there->SatList[there->SatCount];
        sat = there->SatList[0];
        PackName(QStringLiteral("Thor 5/6/7"), sat.Name);
        sat.Orbit = 8;
        TTpRecord& tp = there->TpList[there->TpCount];
        tp = there->TpList[0];
        tp.SatIndex = there->SatCount;
        ++there->SatCount;
        ++there->TpCount;
    }
    const QString otherPath = QDir(folder).filePath(QStringLiteral("other.db5"));
    if (!SaveDB5(*there, otherPath))
        return false;

    TChannelRecord nameless = db.ChannelList[0];
    nameless.Name = {};
    document.storeChannel(0, nameless);
    TTpRecord slow = db.TpList[1];
    slow.SymbolRate = 500;
    document.storeTransponder(1, slow);

    CompareWindow* compare = MainWindowParts::part<CompareWindow>(*w, "F_Compare");
    if (!compare->LoadOther(otherPath))
        return false;
    action(*w, "aCheck")->trigger();
    const QSize before = w->size();
    w->resize(800, 600);
    bool ok = true;
    const int language = languageBox(*w)->currentIndex();
    for (int i = 0; i < languageBox(*w)->count(); ++i) {
        languageBox(*w)->setCurrentIndex(i);
        const QString suffix = i ? QLatin1Char('-') + languageCode(i) : QString();
        ok &= save(w, dir, QStringLiteral("main-800x600-check") + suffix);
        ok &= shoot(compare, dir, QStringLiteral("dialog-compare") + suffix);
    }
    languageBox(*w)->setCurrentIndex(language);
    w->resize(before);
    // Unchanged again: the program closes without its question.
    document.undo();
    document.undo();
    part<QWidget>(w, "dpCheck")->hide();
    return ok;
}
// The ribbon's letters while Alt is held, and the keys in the ribbon after
// F10 (on Load), in every language.
bool shootRibbonKeys(MainWindow* w, const QString& dir) {
    const QSize before = w->size();
    w->resize(800, 600);
    bool ok = true;
    const int language = languageBox(*w)->currentIndex();
    w->activateWindow(); // the keys go to the active window
    auto key = [w](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, code, modifiers);
        QWidget* focus = w->focusWidget();
        QApplication::sendEvent(focus ? focus : w, &event);
    };
    for (int i = 0; i < languageBox(*w)->count(); ++i) {
        languageBox(*w)->setCurrentIndex(i);
        pages(*w)->setCurrentIndex(0);
        grid(*w, "cxGTV_Channel")->setFocus();
        const QString suffix = i ? QLatin1Char('-') + languageCode(i) : QString();
        key(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
        ok &= save(w, dir, QStringLiteral("main-800x600-letters") + suffix);
        key(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        key(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
        ok &= save(w, dir, QStringLiteral("main-800x600-ribbon-keys") + suffix);
        key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    }
    languageBox(*w)->setCurrentIndex(language);
    w->resize(before);
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: dishpoint-screenshots DATABASE OUTDIR\n");
        return 2;
    }
    QTemporaryDir folder;
    if (!QFile::copy(args.at(1), folder.filePath(QStringLiteral("dishpoint.db5")))) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(1)));
        return 2;
    }
    const QString out = args.at(2);
    QDir().mkpath(out);
    // The shipped translations beside the program, for the translated pictures.
    const QDir translations(QStringLiteral(DISHPOINT_TRANSLATIONS_DIR));
    for (const QString& name : translations.entryList({QStringLiteral("*.lng")}, QDir::Files))
        QFile::copy(translations.filePath(name), folder.filePath(name));

    DishpointApplication program(folder.path());
    program.start(false);
    // No dishpoint.ini in the folder: the main window has the size of a
    // first start, as a new user sees it.
    MainWindow* w = program.mainWindow();
    GridView* channels = grid(*w, "cxGTV_Channel");
    bool ok = true;
    const char* pageNames[] = {"main-channels", "main-tps", "main-satellites", "main-lnbs"};
    for (int i = 0; i < 4; ++i) {
        pages(*w)->setCurrentIndex(i);
        ok &= save(w, out, QString::fromLatin1(pageNames[i]));
    }
    pages(*w)->setCurrentIndex(0);
    ok &= shootMainInEveryLanguage(w, out);
    ok &= shootPopupMenus(w, out, QString());
    ok &= shootFullUsageBars(w, out);

    // Column filters: conditions on the channel list, a drop-down and the
    // custom filter dialog.
    if (ColumnFilters* filters = channels->filters(); filters && program.db().ChannelCount) {
        const QStringList satellites = filters->distinctValues(ChannelColumn::Satellite);
        if (!satellites.isEmpty())
            filters->setCondition(ChannelColumn::Satellite,
                                  ColumnCondition::ofValue(satellites.first()));
        filters->setCondition(
            ChannelColumn::Name,
            ColumnCondition::custom({FilterOperator::Like, QStringLiteral("%HD%")},
                                    {FilterOperator::Like, QStringLiteral("B%")}, true));
        ok &= save(w, out, QStringLiteral("main-channels-filtered"));
        if (FilterPopup* popup = channels->openFilterPopup(ChannelColumn::Name)) {
            ok &= saveWithPopup(w, popup, out, QStringLiteral("main-channels-filter-dropdown"));
            popup->close();
        }
        CustomFilterDialog dialog(channels->store()->column(ChannelColumn::Name),
                                  filters->distinctValues(ChannelColumn::Name),
                                  filters->condition(ChannelColumn::Name), program.prompts(),
                                  channels);
        ok &= shoot(&dialog, out, QStringLiteral("dialog-custom-filter"));
        filters->clearAll();
    }

    ok &= shoot(program.splashScreen(), out, QStringLiteral("splash"));
    // The About box adds the folder of the working files; the manual shows
    // a system-wide install's, not this run's temporary folder.
    program.splashScreen()->setWorkingFilesText(
        QStringLiteral("Working files: /home/user/.local/share/dishpoint"));
    ok &= shoot(program.splashScreen(), out, QStringLiteral("about"));
    // A folder too long for one line is wrapped, not cut.
    program.splashScreen()->setWorkingFilesText(
        QStringLiteral("Working files: /home/a-user-with-a-long-name/Documents/Meters/"
                       "Dishpoint DVB-S2 HD/working copies of the databases/2026/December"));
    ok &= shoot(program.splashScreen(), out, QStringLiteral("about-long-folder"));
    program.splashScreen()->setWorkingFilesText(QString());
    const Database& db = program.db();
    if (db.SatCount > 0) {
        satDialog(*program.mainWindow())->LoadRecord(0);
        ok &= shoot(satDialog(*program.mainWindow()), out, QStringLiteral("dialog-satellite"));
    }
    if (db.TpCount > 0) {
        tpDialog(*program.mainWindow())->LoadRecord(0);
        ok &= shoot(tpDialog(*program.mainWindow()), out, QStringLiteral("dialog-transponder"));
    }
    if (db.ChannelCount > 0) {
        channelDialog(*program.mainWindow())->LoadRecord(0);
        ok &= shoot(channelDialog(*program.mainWindow()), out, QStringLiteral("dialog-channel"));
    }
    for (int i = 0; i < db.LnbCount; ++i) {
        if (db.LnbList[i].Editable == 1 || i == 0) {
            lnbDialog(*program.mainWindow())->LoadRecord(i);
            ok &= shoot(lnbDialog(*program.mainWindow()), out,
                        QStringLiteral("dialog-lnb-%1")
                            .arg(db.LnbList[i].Editable == 1 ? QStringLiteral("user")
                                                             : QStringLiteral("fixed")));
        }
    }
    if (db.LnbCount > 0) {
        part<QComboBox>(lnbDialog(*program.mainWindow()), "cxCB_LNB_Type")
            ->setCurrentIndex(1); // MDU: every frequency row
        ok &= shoot(lnbDialog(*program.mainWindow()), out, QStringLiteral("dialog-lnb-mdu"));
    }
    ok &= shoot(settingsDialog(*program.mainWindow()), out, QStringLiteral("dialog-settings"));
    ok &= shootTpUpdate(program, out, QString());
    ok &= shootChUpdate(program, out, QString());
    // The same windows in every shipped language, to see that nothing is
    // clipped: the names end in the language's code ("-de").
    for (int language = 1; language < languageBox(*w)->count(); ++language) {
        languageBox(*w)->setCurrentIndex(language);
        const QString suffix = QLatin1Char('-') + languageCode(language);
        for (int i = 0; i < 4; ++i) {
            pages(*w)->setCurrentIndex(i);
            ok &= save(w, out, QString::fromLatin1(pageNames[i]) + suffix);
        }
        pages(*w)->setCurrentIndex(0);
        ok &= shootPopupMenus(w, out, suffix);
        const std::pair<QDialog*, const char*> dialogs[] = {
            {satDialog(*program.mainWindow()), "dialog-satellite"},
            {tpDialog(*program.mainWindow()), "dialog-transponder"},
            {channelDialog(*program.mainWindow()), "dialog-channel"},
            {lnbDialog(*program.mainWindow()), "dialog-lnb"},
            {settingsDialog(*program.mainWindow()), "dialog-settings"}};
        for (const auto& d : dialogs)
            ok &= shoot(d.first, out, QString::fromLatin1(d.second) + suffix);
        ok &= shoot(program.splashScreen(), out, QStringLiteral("splash") + suffix);
        if (db.LnbCount > 0 && db.LnbList[0].Editable != 1) {
            lnbDialog(*program.mainWindow())->LoadRecord(0);
            ok &= shoot(lnbDialog(*program.mainWindow()), out,
                        QStringLiteral("dialog-lnb-fixed") + suffix);
        }
        ok &= shootTpUpdate(program, out, suffix);
        ok &= shootChUpdate(program, out, suffix);
        if (FilterPopup* popup = channels->openFilterPopup(ChannelColumn::Name)) {
            ok &= saveWithPopup(w, popup, out,
                                QStringLiteral("main-channels-filter-dropdown") + suffix);
            popup->close();
        }
        const ColumnCondition both = ColumnCondition::custom(
            {FilterOperator::GreaterEqual, QStringLiteral("100")}, {FilterOperator::IsNotNull, {}});
        CustomFilterDialog filterDialog(channels->store()->column(ChannelColumn::VideoPid), {},
                                        both, program.prompts(), channels);
        ok &= shoot(&filterDialog, out, QStringLiteral("dialog-custom-filter") + suffix);
    }
    languageBox(*w)->setCurrentIndex(0);
    ok &= shootRibbonKeys(w, out);
    ok &= shootCheckAndCompare(w, folder.path(), out);
    ok &= ShootPrompts(w, folder.path(), out);
    button(*w, "dxBLB_Save")->setEnabled(false); // no close question
    w->close();
    return ok ? 0 : 1;
}
