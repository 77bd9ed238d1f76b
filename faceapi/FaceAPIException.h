#pragma once

#include <QString>

#include <stdexcept>

namespace Quorvel {

// An error answer of the Face API. The text never holds the subscription key.
class FaceAPIException : public std::runtime_error
{
public:
    // errorCode and errorMessage may be empty when the answer had no error body.
    FaceAPIException(const QString &errorCode, const QString &errorMessage, int httpStatus);

    QString ErrorCode;
    QString ErrorMessage;
    int HttpStatus = 0;
};

} // namespace Quorvel
