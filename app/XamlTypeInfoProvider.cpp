#include "XamlTypeInfoProvider.h"

#include "GraphPage.h"
#include "MainPage.h"

namespace Quorvel {

namespace {
template<class PageType>
XamlType pageType()
{
    return {fullTypeName(PageType::staticMetaObject.className()), [] { return new PageType; }};
}
} // namespace

XamlTypeInfoProvider::XamlTypeInfoProvider()
{
    for (const XamlType &type : {pageType<MainPage>(), pageType<GraphPage>()})
        types.insert(type.FullName, type);
}

std::optional<XamlType> XamlTypeInfoProvider::GetXamlType(const QString &fullName)
{
    const auto it = types.constFind(fullName);
    if (it == types.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace Quorvel
