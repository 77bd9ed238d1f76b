#pragma once

#include <QString>
#include <QStringList>

namespace Quorvel {

// The Face API settings: environment first, then the settings file
// Quorvel/Quorvel.conf in the user's configuration folder. Nothing is taken from
// that file unless it is the user's own and no one else can change it; its key
// only when no one else has any access to it. A file that fails is refused whole.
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
    // The settings file exists but was refused.
    bool fileRefused() const { return refused; }

private:
    QString key;
    QString root;
    QString group;
    QStringList issues;
    bool refused = false;
};

} // namespace Quorvel
