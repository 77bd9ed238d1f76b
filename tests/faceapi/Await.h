#pragma once

#include <QEventLoop>
#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace Quorvel {

// The outcome of a task run to its end in a nested event loop: a value or a failure.
template<typename T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;

    // The failure's text; empty when the task succeeded.
    QString failure() const
    {
        if (!error)
            return {};
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            return QString::fromStdString(e.what());
        } catch (...) {
            return QStringLiteral("unknown exception");
        }
    }

    template<typename E>
    std::optional<E> failureAs() const
    {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const E &e) {
            return e;
        } catch (...) {
        }
        return std::nullopt;
    }
};

// QCoro::waitFor of this QCoro version never returns when the task throws.
template<typename T>
Outcome<T> await(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    QEventLoop loop;
    bool done = false;
    const auto run = [&]() -> QCoro::Task<> {
        try {
            outcome.value = co_await task;
        } catch (...) {
            outcome.error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = run();
    if (!done)
        loop.exec();
    return outcome;
}

} // namespace Quorvel
