#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QMessageBox;

namespace Quorvel {

enum class ContentDialogResult { None = 0, Primary = 1, Secondary = 2 };

// A message with up to two buttons, shown without blocking the page; awaiting ShowAsync
// gives the button that closed it, or None when it was dismissed otherwise.
class ContentDialog
{
public:
    QString Title;
    QString Content;
    QString PrimaryButtonText;
    QString SecondaryButtonText;

    QCoro::Task<ContentDialogResult> ShowAsync() const;

    // Tells of a failure with an "OK" button, without waiting for it to be read.
    static void showError(const QString &title, const QString &content);

    // Called with every dialog once it is shown, so tests can answer it.
    static void setShownHook(std::function<void(QMessageBox *)> hook);
};

} // namespace Quorvel
