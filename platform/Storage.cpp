#include "Storage.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <stdexcept>

namespace Quorvel {

namespace {
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}
} // namespace

QString Storage::PicturesLibrary()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (path.isEmpty())
        path = QDir::home().filePath(QStringLiteral("Pictures"));
    return path;
}

QCoro::Task<> Storage::yield()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

QCoro::Task<bool> Storage::TryGetItemAsync(QString folder, QString name)
{
    co_await yield();
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        fail(QStringLiteral("Not an item name: \"%1\"").arg(name));
    co_return QFileInfo::exists(QDir(folder).filePath(name));
}

QCoro::Task<QString> Storage::CreateFolderAsync(QString parent, QString name)
{
    co_await yield();
    const QString path = QDir(parent).filePath(name);
    if (QFileInfo(path).isDir())
        co_return path;
    if (!QDir().mkpath(path))
        fail(QStringLiteral("Could not create the folder %1").arg(path));
    co_return path;
}

QCoro::Task<QString> Storage::GetFolderAsync(QString parent, QString name)
{
    co_await yield();
    const QString path = QDir(parent).filePath(name);
    if (!QFileInfo(path).isDir())
        fail(QStringLiteral("There is no folder %1").arg(path));
    co_return path;
}

QCoro::Task<QString> Storage::CreateFileReplacingAsync(QString folder, QString name)
{
    co_await yield();
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("Could not create %1: %2").arg(path, file.errorString()));
    co_return path;
}

} // namespace Quorvel
