#include "mainwindow/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QtEndian>

namespace {

// A request is a 4-byte length and the file name's UTF-16 units, which keep
// every name the editor can hold, even one that is not valid UTF-8.
constexpr qint64 HeaderSize = 4;
// Far above any path; a longer length is not read.
constexpr quint32 MaxRequestBytes = 64 * 1024;
const char Taken = 'y';

// The running editor may still be building its window: it answers then.
constexpr int HandOverMilliseconds = 20000;

QString canonicalFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

} // namespace

SingleInstance::SingleInstance(const QString& workingFolder, QObject* parent) : QObject(parent) {
    const QString folder = canonicalFolder(workingFolder);
    // In the temporary folder, where a socket's short path fits; named after
    // the working folder, so editors of other folders run side by side.
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    m_serverName = QStringLiteral("dishpoint-") + QString::fromLatin1(hash);
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("dishpoint.lock")));
    // Only a lock whose process is gone is stale: an editor may run for days.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    if (m_lock->tryLock(0))
        return true;
    return m_lock->error() != QLockFile::LockFailedError;
}

bool SingleInstance::listen() {
    if (m_server)
        return true;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // This start holds the lock: a socket file left behind is a crashed
    // editor's.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::takeConnections);
    return true;
}

void SingleInstance::takeConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket* socket) {
    if (socket->bytesAvailable() < HeaderSize)
        return;
    uchar header[HeaderSize];
    socket->peek(reinterpret_cast<char*>(header), HeaderSize);
    const quint32 length = qFromBigEndian<quint32>(header);
    if (length > MaxRequestBytes || length % 2 != 0) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < HeaderSize + length)
        return;
    socket->read(HeaderSize);
    const QByteArray units = socket->read(length);
    const QString file(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2);
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    // Answered before the request runs: opening may ask the user first,
    // and the later start need not wait for that.
    socket->write(&Taken, 1);
    socket->flush();
    if (file.isEmpty())
        emit raiseRequested();
    else
        emit openRequested(file);
}

bool SingleInstance::handOver(const QString& file) const {
    const QDeadlineTimer deadline(HandOverMilliseconds);
    QLocalSocket socket;
    // Until the running editor listens.
    for (;;) {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 0))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    const QByteArray units(reinterpret_cast<const char*>(file.utf16()), file.size() * 2);
    uchar header[HeaderSize];
    qToBigEndian<quint32>(quint32(units.size()), header);
    socket.write(reinterpret_cast<const char*>(header), HeaderSize);
    socket.write(units);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 1))))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() ||
            !socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
            return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == Taken;
}
