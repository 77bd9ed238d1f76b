#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace Quorvel {

// File-system steps as the pages use them; each resumes later on the UI thread, never within
// the call that started it. Folders and files are plain paths.
class Storage
{
public:
    // The user's Pictures folder.
    static QString PicturesLibrary();

    // Gives the event loop one turn.
    static QCoro::Task<> yield();

    // True when the folder holds a file or folder of that name.
    static QCoro::Task<bool> TryGetItemAsync(QString folder, QString name);
    // Creates the folder unless it exists; an existing one and its content are left alone.
    static QCoro::Task<QString> CreateFolderAsync(QString parent, QString name);
    // The named subfolder; fails when there is none.
    static QCoro::Task<QString> GetFolderAsync(QString parent, QString name);
    // Creates the file, replacing an existing one by an empty file.
    static QCoro::Task<QString> CreateFileReplacingAsync(QString folder, QString name);

    // Tests make a step fail: the hook sees each step's name ("TryGetItem", "CreateFolder",
    // "GetFolder", "CreateFile") and the path, and may throw.
    static void setFaultHook(std::function<void(const char *step, const QString &path)> hook);
};

} // namespace Quorvel
