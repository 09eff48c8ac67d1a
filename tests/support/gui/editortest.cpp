#include "support/gui/editortest.h"
#include "support/gui/mainwindowparts.h"

#include "database/model.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "widgets/grid/gridview.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

EditorSession::EditorSession(const Database& db, int page) {
    f.startWith(db);
    pages(main())->setCurrentIndex(page);
    QApplication::processEvents();
}

EditorSession::~EditorSession() {
    f.prompts.answers.clear(); // the close question, if any, answers No
    f.close();
}

const Database& EditorSession::db() {
    return f.app().db();
}

bool whileShown(QDialog& dialog, const std::function<void()>& open,
                const std::function<void()>& act) {
    bool shown = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        shown = dialog.isVisible();
        if (!shown)
            return;
        if (act)
            act();
        if (dialog.isVisible())
            dialog.close();
    });
    timer.start(0);
    open();
    timer.stop(); // open showed nothing: nothing to act on
    return shown;
}

void typeInto(QAbstractSpinBox* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

void clearField(QAbstractSpinBox* box) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

QStringList gridColumn(const GridView* grid, int column) {
    QStringList texts;
    for (int i = 0; i < grid->store()->recordCount(); ++i)
        texts << grid->store()->displayText(i, column);
    return texts;
}

QStringList comboItems(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList tabChain(QWidget* first) {
    QStringList chain;
    QWidget* next = first;
    do {
        if ((next->focusPolicy() & Qt::TabFocus) && !next->objectName().isEmpty() &&
            !next->objectName().startsWith(QLatin1String("qt_")))
            chain << next->objectName();
        next = next->nextInFocusChain();
    } while (next != first);
    return chain;
}

QHash<QString, QString> keyNamedTexts(const QStringList& keys) {
    QHash<QString, QString> texts;
    for (const QString& key : keys)
        texts.insert(key, QStringLiteral("#") + key);
    return texts;
}

QString labelRowsFault(QWidget* dialog, const QList<QPair<QString, QString>>& labels,
                       const QStringList& controls, int& lastTop) {
    lastTop = -1;
    for (int i = 0; i < labels.size(); ++i) {
        const QString& name = labels[i].first;
        auto* label = optionalPart<QLabel>(dialog, name);
        if (!label)
            return QStringLiteral("no label %1").arg(name);
        if (label->text() != labels[i].second)
            return QStringLiteral("%1 says \"%2\", not \"%3\"")
                .arg(name, label->text(), labels[i].second);
        if (!label->font().bold())
            return name + QStringLiteral(" is not bold");
        auto* control = optionalPart<QWidget>(dialog, controls[i]);
        if (!control)
            return QStringLiteral("no control %1").arg(controls[i]);
        const QPoint labelPos = label->mapTo(dialog, QPoint(0, 0));
        if (labelPos.x() + label->width() > control->mapTo(dialog, QPoint(0, 0)).x())
            return QStringLiteral("%1 reaches into %2").arg(name, controls[i]);
        if (labelPos.y() <= lastTop)
            return name + QStringLiteral(" is not below the row before");
        lastTop = labelPos.y();
    }
    return {};
}

StoreWatch::StoreWatch(std::initializer_list<GridView*> grids) {
    for (GridView* grid : grids)
        watch(grid);
}

void StoreWatch::watch(GridView* grid) {
    const QString name = grid->objectName();
    QObject::connect(grid->store(), &QAbstractItemModel::modelAboutToBeReset, grid,
                     [this, name] { resets << name; });
    QObject::connect(grid->store(), &QAbstractItemModel::dataChanged, grid,
                     [this, name](const QModelIndex& a, const QModelIndex& b) {
                         for (int r = a.row(); r <= b.row(); ++r)
                             rowChanges.append({name, r});
                     });
}
