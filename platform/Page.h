#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace Quorvel {

class Frame;

// A page shown by a Frame. A page that is left is hidden at once but deleted only when the
// operations it started without waiting have ended; each such operation holds an Operation.
// A page can still be deleted directly (at exit, in tests), so an operation waits through
// guarded() (Guarded.h), which ends it where it would resume on a page that is gone.
class Page : public QWidget
{
    Q_OBJECT
public:
    explicit Page(QWidget *parent = nullptr);

    // Keeps the page alive while a coroutine that touches it is still under way.
    class Operation
    {
    public:
        explicit Operation(Page *page);
        Operation(Operation &&other) noexcept;
        Operation(const Operation &) = delete;
        Operation &operator=(const Operation &) = delete;
        Operation &operator=(Operation &&) = delete;
        ~Operation();

        // False once the page is gone.
        explicit operator bool() const { return !page.isNull(); }

    private:
        QPointer<Page> page;
    };

    Operation holdOperation() { return Operation(this); }
    int pendingOperations() const { return pending; }

    // The frame that shows the page, or null.
    class Frame *Frame() const;

    // Called by the Frame with the navigation parameter once the page is its content.
    virtual void OnNavigatedTo(const QVariant &parameter);

    // Called by the Frame when the page is left.
    void retire();
    bool isRetired() const { return retired; }

    void setVisible(bool visible) override;

signals:
    // Raised once, just before the page is first shown, ahead of Loaded.
    void Loading();
    // Raised once, when the page is first shown in the window.
    void Loaded();
    // Raised when the frame leaves the page for another; it is never shown again.
    void Left();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void deleteWhenIdle();

    int pending = 0;
    bool retired = false;
    bool loadingRaised = false;
    bool loadedRaised = false;
};

} // namespace Quorvel
