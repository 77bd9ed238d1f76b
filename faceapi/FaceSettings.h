#pragma once

#include <QString>
#include <QStringList>

namespace Quorvel {

// The Face API settings: environment first, then the settings file
// Quorvel/Quorvel.conf in the user's configuration folder. The key is
// taken from that file only when no one but its owner has any access to it.
class FaceSettings
{
public:
    static FaceSettings load();
    static QString filePath();

    QString subscriptionKey() const { return key; }
    QString apiRoot() const { return root; }
    QString personGroupId() const { return group; }
    // One message per missing or refused setting; names it, never shows a value.
    QStringList problems() const { return issues; }

private:
    QString key;
    QString root;
    QString group;
    QStringList issues;
};

} // namespace Quorvel
