#include "promptshots.h"

#include "localisation/languagefile.h"
#include "localisation/languagemanager.h"
#include "localisation/messages.h"
#include "mainwindow/mainwindow.h"
#include "platform/fileio.h"
#include "support/gui/mainwindowparts.h"
#include "widgets/qtprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {
using Step = std::function<void(QWidget*)>;

void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void pressKey(QWidget* w, int key) {
    QWidget* target = w->focusWidget() ? w->focusWidget() : w;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// The offscreen platform draws no title bar; this one is drawn as Windows
// lays it out (icon, caption, three 46-pixel buttons), so that a caption
// the window is too narrow for shows cut.
QImage withTitleBar(QWidget* w) {
    const QImage body = w->grab().toImage();
    constexpr int barHeight = 30;
    constexpr int buttons = 3 * 46;
    QImage shot(body.width(), body.height() + barHeight, QImage::Format_RGB32);
    shot.fill(Qt::white);
    QPainter p(&shot);
    p.fillRect(QRect(0, 0, body.width(), barHeight), QColor(0xF0, 0xF0, 0xF0));
    p.drawImage(0, barHeight, body);
    p.setPen(Qt::gray);
    p.drawRect(8, 7, 15, 15);
    p.setPen(Qt::black);
    p.setFont(QApplication::font("QMdiSubWindowTitleBar"));
    const QRect caption(32, 0, qMax(0, body.width() - 32 - buttons), barHeight);
    p.drawText(caption, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(w->windowTitle(), Qt::ElideMiddle, caption.width()));
    const QString glyphs = QStringLiteral(u"\u2013\u25A1\u00D7");
    for (int i = 0; i < 3; ++i)
        p.drawText(QRect(body.width() - buttons + i * 46, 0, 46, barHeight), Qt::AlignCenter,
                   glyphs.mid(i, 1));
    return shot;
}

bool saveShot(QWidget* w, const QString& dir, const QString& name) {
    settle();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!withTitleBar(w).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Acts on the modal windows in the order they come up; one without a step
// is closed with Esc.
class ModalSteps : public QObject {
public:
    explicit ModalSteps(QList<Step> steps) : m_steps(std::move(steps)) {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == m_last)
                return;
            m_last = w;
            Step step = m_steps.isEmpty() ? Step([](QWidget* u) { pressKey(u, Qt::Key_Escape); })
                                          : m_steps.takeFirst();
            // Outside this slot, so that a window the step opens is seen.
            QTimer::singleShot(0, w, [w, step] { step(w); });
        });
        m_poll.start(10);
    }

private:
    QList<Step> m_steps;
    QPointer<QWidget> m_last;
    QTimer m_poll;
};

Step shootThenClose(bool& ok, const QString& dir, const QString& name) {
    return [&ok, dir, name](QWidget* w) {
        ok &= saveShot(w, dir, name);
        pressKey(w, Qt::Key_Escape);
    };
}

Step typeFileName(const QString& name) {
    return [name](QWidget* w) {
        if (auto* edit = optionalPart<QLineEdit>(w, "fileNameEdit")) {
            edit->setFocus();
            edit->setText(name);
        }
        pressKey(w, Qt::Key_Return);
    };
}
} // namespace

bool ShootPrompts(MainWindow* w, const QString& programFolder, const QString& dir) {
    bool ok = true;
    QtPrompts prompts;
    const QString defaultDatabase = QDir(programFolder).filePath(QStringLiteral("dishpoint.db5"));
    const QString missingFolder = QDir(programFolder).filePath(QStringLiteral("no/such/folder"));
    LanguageManager& languages = LanguageManager::instance();
    for (int p = 0; p < languageBox(*w)->count(); ++p) {
        languageBox(*w)->setCurrentIndex(p);
        // Qt's translator change arrives as a posted event; delivered inside
        // the first box's loop it would put Qt's own button texts back.
        QCoreApplication::processEvents();
        const QString suffix =
            p == 0 ? QString()
                   : QLatin1Char('-') + LanguageLocale(languages.languageId(p)).name().left(2);
        {
            ModalSteps steps({shootThenClose(ok, dir, "prompt-question" + suffix)});
            prompts.askYesNoCancel(w, ConstText("SaveChanges"));
        }
        {
            ModalSteps steps({shootThenClose(ok, dir, "prompt-error" + suffix)});
            prompts.showError(w, QLatin1String(FileIo::AccessDenied) + QStringLiteral("\n\n") +
                                     QDir::toNativeSeparators(defaultDatabase));
        }
        // The dialogs as the window's commands open them, in its language.
        const FileDialogSpec open = w->fileDialog(QStringLiteral("odDatabase"));
        const FileDialogSpec database = w->fileDialog(QStringLiteral("sdDatabase"));
        {
            QString last = defaultDatabase;
            ModalSteps steps({shootThenClose(ok, dir, "dialog-open" + suffix)});
            prompts.openFileName(w, open, last);
        }
        {
            QString last = defaultDatabase;
            ModalSteps steps({[&](QWidget* d) {
                                  ok &= saveShot(d, dir, "dialog-save" + suffix);
                                  typeFileName(missingFolder + "/x.db5")(d);
                              },
                              shootThenClose(ok, dir, "prompt-folder-not-found" + suffix),
                              typeFileName(defaultDatabase),
                              shootThenClose(ok, dir, "prompt-replace" + suffix)});
            prompts.saveFileName(w, database, last);
        }
    }
    languageBox(*w)->setCurrentIndex(0);
    return ok;
}
