#pragma once

#include <QString>

#include <exception>

namespace Quorvel {

// A page shows its own fixed text when a step fails; the reason behind it goes to standard
// error, so that a wrong key can be told from a mistyped endpoint. Every catch of a page calls
// this: one line, "quorvel: <step>: <reason>", where step is the page's failure text (or names
// the step where the page shows none) and the reason is the error's what(); a Face API error's
// carries its HTTP status, error code and message.
void reportFailure(const char *step, std::exception_ptr error);

// The reason as reportFailure writes it: one line, secrets masked, bounded in length.
QString failureReason(std::exception_ptr error);

// The subscription key, for one: masked wherever it would appear in a reason.
void keepOutOfReports(const QString &secret);

} // namespace Quorvel
