#include "FailureReport.h"

#include "ExceptionText.h"

#include <QSet>

#include <cstdio>

namespace Quorvel {

namespace {
// A reason longer than this is not read by anyone; a hostile answer could make it megabytes.
constexpr qsizetype maxReasonLength = 1000;

QSet<QString> &secrets()
{
    static QSet<QString> kept;
    return kept;
}

// Line breaks and other controls of a service's message would split the line.
QString oneLine(QString text)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return text;
}
} // namespace

void keepOutOfReports(const QString &secret)
{
    if (!secret.isEmpty())
        secrets().insert(secret);
}

QString failureReason(std::exception_ptr error)
{
    QString reason = exceptionMessage(error);
    if (!error)
        reason = QStringLiteral("no reason given");
    else if (reason.isEmpty())
        reason = exceptionTypeName(error);
    for (const QString &secret : std::as_const(secrets()))
        reason.replace(secret, QStringLiteral("***"), Qt::CaseInsensitive);
    if (reason.size() > maxReasonLength) {
        const qsizetype cut = reason.at(maxReasonLength - 1).isHighSurrogate() ? maxReasonLength - 1 : maxReasonLength;
        reason = reason.left(cut) + QStringLiteral("…");
    }
    return oneLine(reason);
}

void reportFailure(const char *step, std::exception_ptr error)
{
    const QByteArray line = QStringLiteral("quorvel: %1: %2\n").arg(QString::fromUtf8(step), failureReason(error)).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace Quorvel
