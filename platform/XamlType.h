#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace Quorvel {

class Page;

// What the navigation needs to know of a page type: its full name and how to make one.
struct XamlType
{
    QString FullName;
    std::function<Page *()> ActivateInstance;
};

// Answers type requests by full name ("Quorvel.MainPage").
class IXamlMetadataProvider
{
public:
    virtual ~IXamlMetadataProvider() = default;
    virtual std::optional<XamlType> GetXamlType(const QString &fullName) = 0;
};

// "Quorvel::MainPage" -> "Quorvel.MainPage"
QString fullTypeName(const char *className);

} // namespace Quorvel
