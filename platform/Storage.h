#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

namespace Quorvel {

// File-system steps as the pages use them; each resumes later on the UI thread, never within
// the call that started it. Folders and files are plain paths.
class Storage
{
public:
    // The user's Pictures folder.
    static QString PicturesLibrary();

    // True when the folder holds a file or folder of that name.
    static QCoro::Task<bool> TryGetItemAsync(QString folder, QString name);
    // Creates the folder unless it exists; an existing one and its content are left alone.
    static QCoro::Task<QString> CreateFolderAsync(QString parent, QString name);
    // The named subfolder; fails when there is none.
    static QCoro::Task<QString> GetFolderAsync(QString parent, QString name);
    // The named file in the folder; fails when there is none.
    static QCoro::Task<QString> GetFileAsync(QString folder, QString name);
    // The file opened for reading; fails when it cannot be opened.
    static QCoro::Task<std::unique_ptr<QFile>> OpenReadAsync(QString path);
    // Creates the file if it is missing. An existing file keeps its content until a write
    // replaces it whole (replaceFile), so it is never empty in between.
    static QCoro::Task<QString> CreateFileAsync(QString folder, QString name);

    // Replaces the file's content in one step, at once: the new content is written and synced
    // beside it, then renamed over it. A reader, or a kill at any moment, finds the old complete
    // content or the new one; a failure leaves the old file and no temporary.
    static void replaceFile(const QString &path, const QByteArray &content);

    // Tests make a step fail: the hook sees each step's name ("TryGetItem", "CreateFolder",
    // "GetFolder", "GetFile", "OpenRead", "CreateFile", and "ReplaceFile" once the new content
    // is complete beside the file) and the path, and may throw.
    static void setFaultHook(std::function<void(const char *step, const QString &path)> hook);
};

} // namespace Quorvel
