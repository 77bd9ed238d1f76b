/*
 * Counts a page's running operations and deletes the page once it is both retired and idle. Both
 * retire and the end of an Operation run that check, so whichever comes last schedules the
 * deletion. Loading and Loaded each have a flag that keeps them from being raised twice.
 */
#include "Page.h"

#include "Frame.h"

#include <QShowEvent>

namespace Quorvel {

Page::Page(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

Page::Operation::Operation(Page *p)
    : page(p)
{
    if (page)
        ++page->pending;
}

Page::Operation::Operation(Operation &&other) noexcept
    : page(other.page)
{
    // The moved-from object must let go of the page, or one operation would be counted down twice.
    other.page = nullptr;
}

Page::Operation::~Operation()
{
    if (!page)
        return;
    --page->pending;
    page->deleteWhenIdle();
}

Frame *Page::Frame() const
{
    for (QObject *p = parent(); p; p = p->parent()) {
        if (auto *frame = qobject_cast<class Frame *>(p))
            return frame;
    }
    return nullptr;
}

void Page::OnNavigatedTo(const QVariant &) {}

void Page::retire()
{
    retired = true;
    hide();
    emit Left();
    deleteWhenIdle();
}

void Page::deleteWhenIdle()
{
    if (retired && pending == 0)
        deleteLater();
}

void Page::setVisible(bool visible)
{
    if (visible && !loadingRaised) {
        // Set before the signal, so a handler that shows the page does not raise Loading again.
        loadingRaised = true;
        emit Loading();
    }
    QWidget::setVisible(visible);
}

void Page::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!loadedRaised && !event->spontaneous()) {
        loadedRaised = true;
        emit Loaded();
    }
}

} // namespace Quorvel
