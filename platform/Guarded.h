#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QFuture>
#include <QPointer>

#include <chrono>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Quorvel {

// Thrown where a guarded wait resumes after its page is gone. It is no failure, so it does not
// derive from std::exception: the steps' failure handlers (which touch the page) let it pass,
// the coroutines unwind to their starter, and startDetached ends them quietly.
struct PageGone
{
};

namespace detail {
// Ends a wait whose page is gone, on the next turn of the event loop: the unwinding then never
// runs inside the signal that resumed the wait, so it may free that signal's sender.
inline QCoro::Task<> gone()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    throw PageGone();
}

template<typename T, typename Awaitable>
QCoro::Task<T> guardedWait(QPointer<QObject> page, Awaitable operation)
{
    struct Nothing {};
    std::optional<std::conditional_t<std::is_void_v<T>, Nothing, T>> value;
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(operation);
        else
            value.emplace(co_await std::move(operation));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!page)
        co_await gone();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*value);
}
} // namespace detail

// Waits for the operation; when it resumes after the page is gone, the awaiting coroutine ends
// there (PageGone unwinds it) instead of touching the page, whatever the operation gave.
template<typename T>
QCoro::Task<T> guarded(QObject *page, QCoro::Task<T> &&operation)
{
    return detail::guardedWait<T>(page, std::move(operation));
}

template<typename T>
QCoro::Task<T> guarded(QObject *page, const QFuture<T> &operation)
{
    return detail::guardedWait<T>(page, operation);
}

} // namespace Quorvel
