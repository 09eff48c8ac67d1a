#include "editors/listreadprogress.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

namespace ListReadProgress {

Result ReadOffThread(QWidget* parent, const QString& label, const QString& cancelText,
                     const std::function<Result(TpLists::ReadProgress*)>& read, bool& cancelled) {
    TpLists::ReadProgress progress;
    Result result;
    std::unique_ptr<QThread> worker(QThread::create([&] { result = read(&progress); }));
    worker->start();
    cancelled = false;
    // Most lists are read before anyone could see a progress bar.
    if (worker->wait(QDeadlineTimer(250)))
        return result;
    QProgressDialog box(label, cancelText, 0, 1000, parent);
    box.setObjectName(QStringLiteral("cxPD_Reading"));
    box.setWindowModality(Qt::WindowModal);
    box.setMinimumDuration(0);
    box.setAutoClose(false);
    box.setAutoReset(false);
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(&box, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        progress.cancel = true;
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        // Esc and the close box cancel too, without the signal.
        if (box.wasCanceled() && !cancelled) {
            cancelled = true;
            progress.cancel = true;
        }
        box.setValue(progress.permille.load());
        // The finished signal may have gone before the connection was made.
        if (worker->isFinished())
            loop.quit();
    });
    poll.start(50);
    box.show();
    if (!worker->isFinished())
        loop.exec();
    worker->wait();
    return result;
}

} // namespace ListReadProgress
