#include "FaceSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Quorvel {

namespace {

QString fromEnvironment(const char *name)
{
    return qEnvironmentVariable(name).trimmed();
}

bool ownerOnly(const QString &path)
{
    return !(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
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
        settings.issues << QStringLiteral("The Face API key in %1 is ignored: other users can read that file. "
                                          "Make it readable by its owner only (chmod 600).")
                               .arg(path);
    else if (settings.key.isEmpty())
        settings.issues << QStringLiteral("The Face API key is not set: set QUORVEL_FACE_KEY or FaceApi/Key in %1.")
                               .arg(path);
    if (settings.root.isEmpty())
        settings.issues << QStringLiteral(
                               "The Face API endpoint is not set: set QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %1.")
                               .arg(path);
    return settings;
}

} // namespace Quorvel
