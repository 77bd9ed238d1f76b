#pragma once

#include <QString>

#include <stdexcept>

namespace Quorvel {

// A camera operation that failed; what() is a sentence a status line or a log can show.
class CameraError : public std::runtime_error
{
public:
    explicit CameraError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

} // namespace Quorvel
