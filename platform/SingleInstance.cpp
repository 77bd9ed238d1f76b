/*
 * Keeps one program per user over a local socket. handOff() is the client side: it connects, sends
 * the arguments as one line and waits for an answer. listen() makes this process the server, and
 * readLaunch() turns each complete line into launchRequested. handOff() has to come before
 * listen(), which removes an existing socket name when its first attempt to take it fails.
 */
#include "SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace Quorvel {

namespace {
constexpr qint64 MaxLaunchBytes = 64 * 1024;
}

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , name(std::move(serverName))
{
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &SingleInstance::readLaunch);
}

QString SingleInstance::defaultServerName()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // The user id keeps users apart in a shared temp folder: user 1000 gets "quorvel-1000.sock".
    return QDir(dir).filePath(QStringLiteral("quorvel-%1.sock").arg(getuid()));
}

SingleInstance::HandOff SingleInstance::handOff(const QString &arguments, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) {
        const auto error = socket.error();
        // Just these two errors mean that nobody listens. A timeout counts as a running program,
        // so a busy one is not displaced.
        if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError)
            return HandOff::NoneRunning;
        return HandOff::HandedOver;
    }
    socket.write(arguments.toUtf8() + '\n');
    socket.waitForBytesWritten(timeoutMs);
    // The running program answers once it has taken the launch.
    socket.waitForReadyRead(timeoutMs);
    return HandOff::HandedOver;
}

bool SingleInstance::listen()
{
    if (server.listen(name))
        return true;
    // A program that died leaves its socket behind; nobody answered on it, so take it over.
    QLocalServer::removeServer(name);
    return server.listen(name);
}

void SingleInstance::readLaunch()
{
    while (QLocalSocket *socket = server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > MaxLaunchBytes) {
                socket->abort();
                return;
            }
            // A launch can arrive in pieces; the bytes stay buffered until the newline from
            // handOff() is there.
            if (!socket->canReadLine())
                return;
            const QString arguments = QString::fromUtf8(socket->readLine()).chopped(1);
            // Answered before the signal, so a slow handler does not keep the sender waiting.
            socket->write("ok\n");
            socket->flush();
            emit launchRequested(arguments);
        });
    }
}

} // namespace Quorvel
