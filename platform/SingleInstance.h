#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace Quorvel {

// One running program per user: a later start hands its launch to the running one.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QString serverName, QObject *parent = nullptr);

    // The per-user name, in the runtime folder.
    static QString defaultServerName();

    enum class HandOff { NoneRunning, HandedOver };
    // Hands the arguments to a running program. A program that answers the connection is
    // running even when it is too busy to confirm in time: it keeps its place.
    HandOff handOff(const QString &arguments, int timeoutMs = 2000);
    // Becomes the running program; false when the name cannot be taken.
    bool listen();

signals:
    void launchRequested(const QString &arguments);

private:
    void readLaunch();

    QString name;
    QLocalServer server;
};

} // namespace Quorvel
