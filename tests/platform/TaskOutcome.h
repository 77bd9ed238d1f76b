#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// Runs a task on the event loop and keeps how it ended: a value, or the text of what it threw.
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
    QString error() const { return state->error; }
    const auto &value() const { return state->value; }

    // Turns the event loop until the task ends; false after five seconds.
    bool wait()
    {
        QDeadlineTimer deadline(5000);
        while (!state->ended && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        return state->ended;
    }

private:
    struct Empty {};
    struct State
    {
        bool ended = false;
        QString error;
        std::optional<std::conditional_t<std::is_void_v<T>, Empty, T>> value;
    };

    static QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                state->value = Empty{};
            } else {
                state->value = co_await std::move(task);
            }
        } catch (const std::exception &error) {
            state->error = QString::fromStdString(error.what());
        }
        state->ended = true;
    }

    std::shared_ptr<State> state;
    bool endedWithinCall = false;
};

// Waits for the task and returns what it threw, empty when it succeeded.
template<typename T>
QString errorOf(QCoro::Task<T> task)
{
    TaskOutcome<T> outcome(std::move(task));
    if (!outcome.wait())
        return QStringLiteral("(still running)");
    return outcome.error();
}
