#pragma once

#include <QByteArray>
#include <QString>

namespace toolkit {

// Whether code in a file is as much the player's as the program is: no user but root and the
// player can change the file, the folder it lies in, or any folder on the way to it (its real
// path, with symbolic links resolved). A folder on the way that others may write counts only
// if it is sticky (as /tmp is), where others cannot rename what they do not own. A file or
// folder can be changed by its owner, by others when its mode lets them, and by its group (or
// the users an access ACL names) unless that is the player's own group (named after the
// player, with no other members) and no ACL names others.
struct TrustedFile {
    QByteArray realPath;  // to load, once trusted: the path that was checked
    QString why;          // empty if the file is trusted, else what another user can change
};

// Nothing is trusted that cannot be found or that is not a regular file.
TrustedFile checkTrusted(const QString& path);

}  // namespace toolkit
