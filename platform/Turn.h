#pragma once

#include <QFuture>
#include <QPromise>

#include <utility>

namespace Quorvel {

// One place in a line of operations that run one after the other: the operation waits for
// before(), and the next one to take a turn waits until this turn is destroyed.
class Turn
{
public:
    explicit Turn(QFuture<void> &line)
    {
        ended.start();
        previous = std::exchange(line, ended.future());
    }
    Turn(const Turn &) = delete;
    Turn &operator=(const Turn &) = delete;
    ~Turn() { ended.finish(); }

    // Finished once the turn before this one has ended.
    QFuture<void> before() const { return previous; }

private:
    QPromise<void> ended;
    QFuture<void> previous;
};

} // namespace Quorvel
