#include "ApiRoot.h"

#include <QHostAddress>
#include <QUrl>

namespace Quorvel::ApiRoot {

QString refusal(const QString &root)
{
    const QUrl url(root, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("is not a valid URL");
    const bool loopback = url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || QHostAddress(url.host()).isLoopback();
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && loopback))
        return {};
    return QStringLiteral("must use https (plain http only for a loopback host), not %1://%2").arg(scheme, url.host());
}

} // namespace Quorvel::ApiRoot
