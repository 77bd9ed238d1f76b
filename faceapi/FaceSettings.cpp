#include "FaceSettings.h"

#include "ApiRoot.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Quorvel {

namespace {

QString fromEnvironment(const char *name)
{
    return qEnvironmentVariable(name).trimmed();
}

// As for a password file: no permission at all for the group or others (mask 0077),
// since one who may write the file may also point the key elsewhere.
bool ownerOnly(const QString &path)
{
    constexpr QFileDevice::Permissions groupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return !(QFileInfo(path).permissions() & groupOrOther);
}

} // namespace

QString FaceSettings::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Quorvel/Quorvel.conf");
}

FaceSettings FaceSettings::load()
{
    FaceSettings settings;
    settings.key = fromEnvironment("QUORVEL_FACE_KEY");
    settings.root = fromEnvironment("QUORVEL_FACE_ENDPOINT");
    settings.group = fromEnvironment("QUORVEL_PERSON_GROUP");

    const QString path = filePath();
    const QSettings file(path, QSettings::IniFormat);
    const auto fill = [&](QString &value, const char *entry) {
        if (value.isEmpty())
            value = file.value(QLatin1String(entry)).toString().trimmed();
    };
    fill(settings.root, "FaceApi/Endpoint");
    fill(settings.group, "FaceApi/PersonGroup");
    if (settings.group.isEmpty())
        settings.group = QStringLiteral("tarnwhistle");

    bool refused = false;
    if (settings.key.isEmpty()) {
        fill(settings.key, "FaceApi/Key");
        if (!settings.key.isEmpty() && !ownerOnly(path)) {
            settings.key.clear();
            refused = true;
        }
    }

    if (refused)
        settings.issues << QStringLiteral("The Face API key in %1 is ignored: other users have access to that file. "
                                          "Make it readable and writable by its owner only (chmod 600).")
                               .arg(path);
    else if (settings.key.isEmpty())
        settings.issues << QStringLiteral("The Face API key is not set: set QUORVEL_FACE_KEY or FaceApi/Key in %1.")
                               .arg(path);
    if (settings.root.isEmpty())
        settings.issues << QStringLiteral(
                               "The Face API endpoint is not set: set QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %1.")
                               .arg(path);
    else if (const QString why = ApiRoot::refusal(settings.root); !why.isEmpty())
        settings.issues << QStringLiteral("The Face API endpoint %1: set QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %2.")
                               .arg(why, path);
    return settings;
}

} // namespace Quorvel
