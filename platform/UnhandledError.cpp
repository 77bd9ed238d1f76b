#include "UnhandledError.h"

#include <cstdio>

namespace Quorvel {

void reportUnhandled(std::exception_ptr error, const char *where)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quorvel: unhandled error in %s: %s\n", where, e.what());
    } catch (...) {
        std::fprintf(stderr, "quorvel: unhandled error in %s\n", where);
    }
    std::fflush(stderr);
}

namespace {
QCoro::Task<> awaitAndReport(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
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
