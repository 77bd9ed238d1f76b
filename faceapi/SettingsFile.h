#pragma once

#include <QString>

namespace Quorvel::SettingsFile {

// Why the settings file at path may not be trusted, as the end of a sentence whose
// subject is the file ("belongs to another user"); empty when it may. A link is judged
// by the file it points to. The file must belong to the user and be writable by no one
// else, and so must every folder on the way to it, as written and as resolved (root may
// own a folder too; a sticky folder such as /tmp counts as safe). heldSecret: the file's
// key is used, so group and others may have no access at all.
// Call only for a file that exists.
QString refusal(const QString &path, bool heldSecret);

} // namespace Quorvel::SettingsFile
