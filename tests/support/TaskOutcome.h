#pragma once

#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace Quorvel {

// How a task ended: a value, or what it threw.
template<typename T>
struct Outcome
{
    struct Empty {};
    std::optional<std::conditional_t<std::is_void_v<T>, Empty, T>> value;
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

// Runs a task on the event loop and keeps how it ended. QCoro::waitFor of this QCoro version
// never returns when the task throws, hence this.
template<typename T = void>
class TaskOutcome
{
public:
    explicit TaskOutcome(QCoro::Task<T> task)
        : state(std::make_shared<State>())
    {
        run(std::move(task), state);
        endedWithinCall = state->ended;
    }

    bool ended() const { return state->ended; }
    bool endedWithinTheCall() const { return endedWithinCall; }
    const Outcome<T> &outcome() const { return state->outcome; }
    const auto &value() const { return state->outcome.value; }
    QString failure() const { return state->outcome.failure(); }

    // Turns the event loop until the task ends; false once the deadline passed (none when negative).
    bool wait(int milliseconds = 5000)
    {
        if (state->ended)
            return true;
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        if (milliseconds >= 0)
            deadline.start(milliseconds);
        state->loop = &loop;
        loop.exec();
        state->loop = nullptr;
        return state->ended;
    }

private:
    struct State
    {
        bool ended = false;
        Outcome<T> outcome;
        QEventLoop *loop = nullptr;
    };

    static QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                state->outcome.value.emplace();
            } else {
                state->outcome.value = co_await std::move(task);
            }
        } catch (...) {
            state->outcome.error = std::current_exception();
        }
        state->ended = true;
        if (state->loop)
            state->loop->quit();
    }

    std::shared_ptr<State> state;
    bool endedWithinCall = false;
};

// Runs the task to its end and returns how it ended.
template<typename T>
Outcome<T> await(QCoro::Task<T> task)
{
    TaskOutcome<T> running(std::move(task));
    running.wait(-1);
    return running.outcome();
}

// Waits for the task and returns what it threw, empty when it succeeded.
template<typename T>
QString errorOf(QCoro::Task<T> task)
{
    TaskOutcome<T> running(std::move(task));
    if (!running.wait())
        return QStringLiteral("(still running)");
    return running.failure();
}

} // namespace Quorvel
