#include "FileSavePicker.h"

#include "Window.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QPointer>
#include <QScopeGuard>

#include <memory>

namespace Quorvel {

namespace {
std::function<void(QFileDialog *)> shownHook;

// "PNG (*.png)", as Qt's name filters read.
QString nameFilter(const FileSavePicker::FileTypeChoice &choice)
{
    QStringList patterns;
    for (const QString &extension : choice.extensions)
        patterns << QLatin1Char('*') + extension;
    return QStringLiteral("%1 (%2)").arg(choice.text, patterns.join(QLatin1Char(' ')));
}
} // namespace

void FileSavePicker::setShownHook(std::function<void(QFileDialog *)> hook)
{
    shownHook = std::move(hook);
}

QCoro::Task<std::optional<QString>> FileSavePicker::PickSaveFileAsync() const
{
    // The window may own the dialog too (and delete it at exit): hold it weakly.
    QPointer<QFileDialog> dialog = new QFileDialog(Window::Current());
    const auto release = qScopeGuard([&dialog] {
        if (dialog)
            dialog->deleteLater();
    });
    dialog->setWindowModality(Qt::NonModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const FileTypeChoice &choice : FileTypeChoices)
        filters << nameFilter(choice);
    dialog->setNameFilters(filters);
    // Start folder, default suffix and button text stay Qt's own.
    if (!SuggestedFileName.isEmpty())
        dialog->selectFile(SuggestedFileName);

    dialog->show();
    if (shownHook)
        shownHook(dialog);
    if (dialog && dialog->isVisible())
        co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;

    std::optional<QString> picked;
    const QStringList files = dialog->selectedFiles();
    if (dialog->result() == QDialog::Accepted && !files.isEmpty())
        picked = files.first();
    dialog->hide();
    co_return picked;
}

} // namespace Quorvel
