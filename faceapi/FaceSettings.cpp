#include "FaceSettings.h"

#include "ApiRoot.h"
#include "SettingsFile.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Quorvel {

namespace {

QString fromEnvironment(const char *name)
{
    return qEnvironmentVariable(name).trimmed();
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

    // The file is read only for what the environment leaves open, and only once it is
    // known that no one else can change it: its endpoint decides where the key goes.
    const QString path = filePath();
    const bool needed = settings.key.isEmpty() || settings.root.isEmpty() || settings.group.isEmpty();
    if (needed && QFileInfo::exists(path)) {
        QString why = SettingsFile::refusal(path, false);
        QString fileKey;
        QString fileRoot;
        QString fileGroup;
        if (why.isEmpty()) {
            const QSettings file(path, QSettings::IniFormat);
            const auto entry = [&](const char *name) { return file.value(QLatin1String(name)).toString().trimmed(); };
            fileKey = entry("FaceApi/Key");
            fileRoot = entry("FaceApi/Endpoint");
            fileGroup = entry("FaceApi/PersonGroup");
            if (settings.key.isEmpty() && !fileKey.isEmpty())
                why = SettingsFile::refusal(path, true);
        }
        if (why.isEmpty()) {
            const auto fill = [](QString &value, const QString &fromFile) {
                if (value.isEmpty())
                    value = fromFile;
            };
            fill(settings.key, fileKey);
            fill(settings.root, fileRoot);
            fill(settings.group, fileGroup);
        } else {
            settings.refused = true;
            settings.issues << QStringLiteral("The settings file %1 is ignored: %2. Nothing in it is used until it "
                                              "belongs to you and only you can read or change it (chmod 600), in "
                                              "folders only you can change.")
                                   .arg(path, why);
        }
    }
    if (settings.group.isEmpty())
        settings.group = QStringLiteral("tarnwhistle");

    // A refused file is the one reason given for what it would have set.
    if (settings.key.isEmpty() && !settings.refused)
        settings.issues << QStringLiteral("The Face API key is not set: set QUORVEL_FACE_KEY or FaceApi/Key in %1.")
                               .arg(path);
    if (settings.root.isEmpty()) {
        if (!settings.refused)
            settings.issues << QStringLiteral("The Face API endpoint is not set: set QUORVEL_FACE_ENDPOINT or "
                                              "FaceApi/Endpoint in %1.")
                                   .arg(path);
    } else if (const QString why = ApiRoot::refusal(settings.root); !why.isEmpty()) {
        settings.issues << QStringLiteral("The Face API endpoint %1: set QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %2.")
                               .arg(why, path);
    }
    return settings;
}

} // namespace Quorvel
