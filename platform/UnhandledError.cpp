#include "UnhandledError.h"

#include "FailureReport.h"
#include "Guarded.h"

#include <cstdio>

namespace Quorvel {

void reportUnhandled(std::exception_ptr error, const char *where)
{
    std::fprintf(stderr, "quorvel: unhandled error in %s: %s\n", where, qUtf8Printable(failureReason(error)));
    std::fflush(stderr);
}

namespace {
QCoro::Task<> awaitAndReport(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const PageGone &) {
        // Its page went first: nothing is left to do or to tell.
    } catch (...) {
        reportUnhandled(std::current_exception(), "an operation started without waiting");
    }
}
} // namespace

void startDetached(QCoro::Task<> &&task)
{
    awaitAndReport(std::move(task));
}

} // namespace Quorvel
