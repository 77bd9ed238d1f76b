#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace Quorvel::AnswerBounds {

// Bounds no real answer of the service comes near; an answer beyond one would only cost
// memory and time on the UI thread. The longest texts a real answer holds are a person's
// user data (at most 16 KB) and error messages.
constexpr int maxDepth = 64;
constexpr std::size_t maxTextBytes = 64 * 1024;
constexpr std::size_t maxValues = 100000;

enum class Check { Within, NotJson, Beyond };

struct Result
{
    Check check = Check::Within;
    QString beyond; // what was exceeded, for Check::Beyond
};

// Reads the body without building a document, stopping at the first bound passed.
Result check(const QByteArray &body);

} // namespace Quorvel::AnswerBounds
