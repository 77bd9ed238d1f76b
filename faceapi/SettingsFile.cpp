#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace Quorvel::SettingsFile {

namespace {

constexpr mode_t groupOrOtherWrite = S_IWGRP | S_IWOTH;
constexpr mode_t groupOrOtherAny = S_IRWXG | S_IRWXO;

std::optional<struct stat> status(const QString &path, QString &why, const QString &what)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return info;
    why = QStringLiteral("%1 cannot be checked (%2)").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
    return std::nullopt;
}

// Whoever may write a folder may swap what is in it between the check and the read.
QString folderRefusal(const QString &folder)
{
    const QString what = QStringLiteral("its folder ") + folder;
    QString why;
    const auto info = status(folder, why, what);
    if (!info)
        return why;
    if (info->st_uid != ::geteuid() && info->st_uid != 0)
        return what + QStringLiteral(" belongs to another user");
    // In a sticky folder others may remove or rename only their own entries.
    if ((info->st_mode & groupOrOtherWrite) && !(info->st_mode & S_ISVTX))
        return what + QStringLiteral(" can be written by group or others");
    return {};
}

// The folders above path, nearest first, up to the root.
QStringList foldersAbove(const QString &path)
{
    QStringList folders;
    QString folder = QFileInfo(path).path();
    for (;;) {
        folders << folder;
        const QString up = QFileInfo(folder).path();
        if (up == folder)
            break;
        folder = up;
    }
    return folders;
}

} // namespace

QString refusal(const QString &path, bool heldSecret)
{
    QString why;
    const auto info = status(path, why, QStringLiteral("it"));
    if (!info)
        return why;
    if (!S_ISREG(info->st_mode))
        return QStringLiteral("it is not a regular file");
    if (info->st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if (info->st_mode & groupOrOtherWrite)
        return QStringLiteral("group or others can write to it");
    if (heldSecret && (info->st_mode & groupOrOtherAny))
        return QStringLiteral("group or others have access to the Face API key in it");

    const QString written = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QSet<QString> checked;
    for (const QString &start : {written, QFileInfo(written).canonicalFilePath()}) {
        for (const QString &folder : foldersAbove(start)) {
            if (checked.contains(folder))
                continue;
            checked.insert(folder);
            if (const QString folderWhy = folderRefusal(folder); !folderWhy.isEmpty())
                return folderWhy;
        }
    }
    return {};
}

} // namespace Quorvel::SettingsFile
