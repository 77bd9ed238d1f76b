/*
 * Runs file-system steps as coroutines that first yield to the event loop and then do blocking
 * work in one go. Each coroutine passes the fault hook before it touches the disk, while
 * replaceFile() runs at once and passes it between writing and renaming. Failures leave as
 * std::runtime_error, which a coroutine's caller meets when it awaits the task. The steps pass
 * plain path strings along, so nothing holds a file or folder in place between one step and the
 * next.
 */
#include "Storage.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <chrono>
#include <stdexcept>

namespace Quorvel {

using namespace std::chrono_literals;

namespace {
// Shared by the whole process and empty by default. faultPoint() skips an empty hook, since
// calling one would throw std::bad_function_call.
std::function<void(const char *, const QString &)> faultHook;

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

void faultPoint(const char *step, const QString &path)
{
    if (faultHook)
        faultHook(step, path);
}
// A name inside the folder, never a path that leads elsewhere.
QString itemPath(const QString &folder, const QString &name, const char *what)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        fail(QStringLiteral("Not the name of %1: \"%2\"").arg(QLatin1String(what), name));
    return QDir(folder).filePath(name);
}
} // namespace

void Storage::setFaultHook(std::function<void(const char *, const QString &)> hook)
{
    faultHook = std::move(hook);
}

QString Storage::PicturesLibrary()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (path.isEmpty())
        path = QDir::home().filePath(QStringLiteral("Pictures"));
    return path;
}

QCoro::Task<bool> Storage::TryGetItemAsync(QString folder, QString name)
{
    // A zero sleep still suspends, so the result never arrives inside the caller's own call. The
    // parameters are taken by value because they must outlive this wait.
    co_await QCoro::sleepFor(0ms);
    const QString path = itemPath(folder, name, "an item");
    faultPoint("TryGetItem", path);
    // A symbolic link whose target is missing counts as absent.
    co_return QFileInfo::exists(path);
}

QCoro::Task<QString> Storage::CreateFolderAsync(QString parent, QString name)
{
    co_await QCoro::sleepFor(0ms);
    const QString path = QDir(parent).filePath(name);
    faultPoint("CreateFolder", path);
    if (QFileInfo(path).isDir())
        co_return path;
    // mkpath() also creates missing parents, so for "a/b/c" it makes "a" and "a/b" where needed.
    if (!QDir().mkpath(path))
        fail(QStringLiteral("Could not create the folder %1").arg(path));
    co_return path;
}

QCoro::Task<QString> Storage::GetFolderAsync(QString parent, QString name)
{
    co_await QCoro::sleepFor(0ms);
    const QString path = QDir(parent).filePath(name);
    faultPoint("GetFolder", path);
    if (!QFileInfo(path).isDir())
        fail(QStringLiteral("There is no folder %1").arg(path));
    co_return path;
}

QCoro::Task<QString> Storage::GetFileAsync(QString folder, QString name)
{
    co_await QCoro::sleepFor(0ms);
    const QString path = itemPath(folder, name, "a file");
    faultPoint("GetFile", path);
    // A folder of that name fails here, although TryGetItemAsync() answers true for it.
    if (!QFileInfo(path).isFile())
        fail(QStringLiteral("There is no file %1").arg(path));
    co_return path;
}

QCoro::Task<std::unique_ptr<QFile>> Storage::OpenReadAsync(QString path)
{
    co_await QCoro::sleepFor(0ms);
    faultPoint("OpenRead", path);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        fail(QStringLiteral("Could not open %1: %2").arg(path, file->errorString()));
    // The caller owns the open file; destroying it closes it.
    co_return file;
}

QCoro::Task<QString> Storage::CreateFileAsync(QString folder, QString name)
{
    co_await QCoro::sleepFor(0ms);
    const QString path = QDir(folder).filePath(name);
    faultPoint("CreateFile", path);
    // Opening an existing file for writing could truncate it; it is never opened here.
    QFile file(path);
    // NewOnly makes open() fail when the name is taken. That failure is accepted if a regular file
    // is there; a folder of the same name still ends in an error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo(path).isFile())
        fail(QStringLiteral("Could not create %1: %2").arg(path, file.errorString()));
    co_return path;
}

void Storage::replaceFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    // A short write counts as a failure too, and flush() brings out errors on buffered bytes
    // before the rename is tried.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        fail(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    // Leaving here, by a fault or an error, discards the temporary and keeps the old file.
    faultPoint("ReplaceFile", path);
    if (!file.commit())
        fail(QStringLiteral("Could not replace %1: %2").arg(path, file.errorString()));
}

} // namespace Quorvel
