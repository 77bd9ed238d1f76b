#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFileDialog;

namespace Quorvel {

// The save dialog: the user names a file, offered a list of file types. It is shown without
// blocking, so the page and its timers go on while it is open; awaiting PickSaveFileAsync gives
// the picked file's path, or none when the dialog was cancelled.
class FileSavePicker
{
public:
    struct FileTypeChoice
    {
        QString text;
        QStringList extensions; // each with its leading point, ".png"
    };

    // Offered in this order; the first is shown first.
    QList<FileTypeChoice> FileTypeChoices;
    QString SuggestedFileName;

    QCoro::Task<std::optional<QString>> PickSaveFileAsync() const;

    // Called with every save dialog once it is shown, so tests can answer it.
    static void setShownHook(std::function<void(QFileDialog *)> hook);
};

} // namespace Quorvel
