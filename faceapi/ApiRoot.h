#pragma once

#include <QString>

namespace Quorvel::ApiRoot {

// Why the Face API root may not be used, as the end of a sentence whose subject
// is the root ("is not a valid URL", "must use https ..., not http://host");
// empty when it may. Names the scheme and host only, never user info or the key.
// Plain http is allowed to a loopback host only: the key travels in a header.
QString refusal(const QString &root);

} // namespace Quorvel::ApiRoot
