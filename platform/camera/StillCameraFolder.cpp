/*
 * Turns an environment variable into a camera: configured() lists the directory afresh on each
 * call, and the result carries a snapshot of its files and an id built from its path.
 */
#include "StillCameraFolder.h"

#include <QDir>
#include <QFileInfo>

namespace Quorvel {

std::optional<StillCameraFolder> StillCameraFolder::configured()
{
    const QString configuredPath = qEnvironmentVariable("QUORVEL_CAMERA_DIR");
    if (configuredPath.isEmpty())
        return std::nullopt;
    const QDir dir(configuredPath);
    if (!dir.exists())
        return std::nullopt;
    QStringList files;
    const auto entries = dir.entryInfoList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                           QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &entry : entries)
        files << entry.absoluteFilePath();
    if (files.isEmpty())
        return std::nullopt;
    // The canonical path resolves links and relative parts, so the id stays the same however the
    // variable spells the folder.
    return StillCameraFolder(dir.canonicalPath(), files);
}

StillCameraFolder::StillCameraFolder(const QString &path, const QStringList &files)
    : path(path)
    , files(files)
{
}

DeviceInformation StillCameraFolder::device() const
{
    return {QStringLiteral("still:") + path,
            QStringLiteral("Still camera (%1)").arg(QFileInfo(path).fileName())};
}

} // namespace Quorvel
