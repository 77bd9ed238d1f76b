/*
 * Shows a non-modal message box and turns the way it closes into a result. ShowAsync suspends
 * until the box finishes, while showError starts it detached and drops the answer.
 */
#include "ContentDialog.h"

#include "UnhandledError.h"
#include "Window.h"

#include <QCoro/QCoroSignal>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace Quorvel {

namespace {
std::function<void(QMessageBox *)> shownHook;
}

void ContentDialog::setShownHook(std::function<void(QMessageBox *)> hook)
{
    shownHook = std::move(hook);
}

void ContentDialog::showError(const QString &title, const QString &content)
{
    // Passed as a parameter, the dialog lives in the coroutine's frame; a capture would die with
    // the temporary lambda.
    startDetached([](ContentDialog dialog) -> QCoro::Task<> {
        co_await dialog.ShowAsync();
    }(ContentDialog{title, content, QStringLiteral("OK"), {}}));
}

QCoro::Task<ContentDialogResult> ContentDialog::ShowAsync() const
{
    auto box = std::make_unique<QMessageBox>(Window::Current());
    box->setWindowModality(Qt::NonModal);
    box->setWindowTitle(Title);
    box->setText(Title);
    box->setInformativeText(Content);
    box->setIcon(QMessageBox::Warning);
    QPushButton *primary = PrimaryButtonText.isEmpty() ? nullptr : box->addButton(PrimaryButtonText, QMessageBox::AcceptRole);
    QPushButton *secondary = SecondaryButtonText.isEmpty() ? nullptr : box->addButton(SecondaryButtonText, QMessageBox::ActionRole);
    // Escape and the window's close button dismiss it without either button: Qt routes them
    // to the escape button, so give it one of its own that nobody sees.
    QPushButton *dismiss = box->addButton(QMessageBox::Cancel);
    dismiss->hide();
    box->setEscapeButton(dismiss);
    if (primary)
        box->setDefaultButton(primary);

    box->show();
    if (shownHook)
        shownHook(box.get());
    // The hook may already have closed the box; finished would then have fired before the wait
    // began, and the coroutine would never resume.
    if (box->isVisible())
        co_await qCoro(box.get(), &QDialog::finished);

    const QAbstractButton *clicked = box->clickedButton();
    box->hide();
    // Deletion waits for the event loop, as the box may still be emitting finished here.
    box.release()->deleteLater();
    // With no primary text and no click both pointers are null, which must not count as Primary.
    if (clicked && clicked == primary)
        co_return ContentDialogResult::Primary;
    if (clicked && clicked == secondary)
        co_return ContentDialogResult::Secondary;
    co_return ContentDialogResult::None;
}

} // namespace Quorvel
