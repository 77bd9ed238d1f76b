#pragma once

#include "XamlType.h"

#include <QHash>

namespace Quorvel {

// The page types the root frame can make, by full name.
class XamlTypeInfoProvider : public IXamlMetadataProvider
{
public:
    XamlTypeInfoProvider();

    std::optional<XamlType> GetXamlType(const QString &fullName) override;

private:
    QHash<QString, XamlType> types;
};

} // namespace Quorvel
