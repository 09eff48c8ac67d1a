#pragma once

// One editor per working folder. Two editors of one folder would share
// dishpoint.db5 and dishpoint.ini, and the one closed last would overwrite
// the other's working copy and recent files. The first start holds the
// folder's lock and listens; a later start hands its file (or only the wish
// to see the editor) to it and ends.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& workingFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True: this start is the folder's editor (or the lock cannot be made
    // at all, which must not keep the user out). A lock left behind by an
    // editor that crashed does not count.
    bool claim();
    // Takes the requests of later starts; after claim(), once the window
    // that serves them stands.
    bool listen();
    // From a later start: hands the file (absolute; empty: only bring the
    // editor to the front) to the running editor. False when it did not
    // take it within a few seconds.
    bool handOver(const QString& file) const;

    QString serverName() const { return m_serverName; }

signals:
    void openRequested(const QString& file);
    void raiseRequested();

private:
    void takeConnections();
    void readRequest(QLocalSocket* socket);

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
