#pragma once

#include <QCoro/QCoroTask>

#include <exception>

namespace Quorvel {

// The system installs no handler of its own for errors that escape an event handler or an
// operation started without waiting; the platform writes them to standard error and goes on.
void reportUnhandled(std::exception_ptr error, const char *where);

// Starts an operation without waiting for it: it runs up to its first wait inside this call,
// and an error it ends with is reported instead of vanishing with the dropped task.
void startDetached(QCoro::Task<> &&task);

} // namespace Quorvel
