#include "FaceAPIException.h"

namespace Quorvel {

namespace {

std::string describe(const QString &code, const QString &message, int status)
{
    QString text = QStringLiteral("Face API error (HTTP %1").arg(status);
    if (!code.isEmpty())
        text += QLatin1Char(' ') + code;
    text += QLatin1Char(')');
    if (!message.isEmpty())
        text += QStringLiteral(": ") + message;
    return text.toStdString();
}

} // namespace

FaceAPIException::FaceAPIException(const QString &errorCode, const QString &errorMessage, int httpStatus)
    : std::runtime_error(describe(errorCode, errorMessage, httpStatus))
    , ErrorCode(errorCode)
    , ErrorMessage(errorMessage)
    , HttpStatus(httpStatus)
{
}

} // namespace Quorvel
