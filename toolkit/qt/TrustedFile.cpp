#include "TrustedFile.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace toolkit {

namespace {

// Room for one getpwuid_r or getgrgid_r answer.
std::vector<char> entryRoom() {
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    return std::vector<char>(size > 0 ? static_cast<std::size_t>(size) * 4 : 1u << 16);
}

// The player's user private group: the player's primary group, named after the player, with
// no member but the player.
bool playersOwnGroup(gid_t gid) {
    std::vector<char> userRoom = entryRoom(), groupRoom = entryRoom();
    passwd user{};
    passwd* me = nullptr;
    group groupEntry{};
    group* found = nullptr;
    if (getpwuid_r(geteuid(), &user, userRoom.data(), userRoom.size(), &me) != 0 || !me ||
        me->pw_gid != gid ||
        getgrgid_r(gid, &groupEntry, groupRoom.data(), groupRoom.size(), &found) != 0 || !found ||
        std::strcmp(found->gr_name, me->pw_name) != 0) {
        return false;
    }
    for (char** member = found->gr_mem; *member != nullptr; ++member) {
        if (std::strcmp(*member, me->pw_name) != 0) {
            return false;
        }
    }
    return true;
}

// An access ACL may let named users write where the group bits (its mask) allow writing.
bool hasAccessAcl(const QByteArray& path) {
    return lgetxattr(path.constData(), "system.posix_acl_access", nullptr, 0) > 0;
}

QString userName(uid_t uid) {
    std::vector<char> room = entryRoom();
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, room.data(), room.size(), &found) == 0 && found) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QString::number(uid);
}

// Why a user other than root and the player can change the file or folder at path, or empty.
// With stickyWillDo (a folder on the way), one that others may write will do if it is sticky.
QString whoElseCanChange(const QByteArray& path, bool stickyWillDo) {
    struct stat st {};
    const QString name = QFile::decodeName(path);
    if (lstat(path.constData(), &st) != 0) {
        return QStringLiteral("%1 cannot be checked").arg(name);
    }
    if (S_ISLNK(st.st_mode)) {
        return QStringLiteral("%1 became a symbolic link while it was checked").arg(name);
    }
    if (st.st_uid != 0 && st.st_uid != geteuid()) {
        return QStringLiteral("%1 belongs to the user %2").arg(name, userName(st.st_uid));
    }
    const bool groupWrites =
        (st.st_mode & S_IWGRP) != 0 && (!playersOwnGroup(st.st_gid) || hasAccessAcl(path));
    const bool othersWrite = (st.st_mode & S_IWOTH) != 0 || groupWrites;
    if (othersWrite && !(stickyWillDo && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0)) {
        return QStringLiteral("other users can write %1").arg(name);
    }
    return {};
}

}  // namespace

TrustedFile checkTrusted(const QString& path) {
    TrustedFile result;
    const std::unique_ptr<char, decltype(&std::free)> real(
        realpath(QFile::encodeName(path).constData(), nullptr), &std::free);
    if (!real) {
        result.why = QStringLiteral("%1 cannot be found").arg(path);
        return result;
    }
    result.realPath = real.get();
    struct stat st {};
    if (lstat(real.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.why = QStringLiteral("%1 is not a file").arg(QFile::decodeName(result.realPath));
        return result;
    }
    // From the root down: each folder on the way, the file's own folder, then the file.
    const qsizetype fileStart = result.realPath.lastIndexOf('/');
    for (qsizetype end = 0;; end = result.realPath.indexOf('/', end + 1)) {
        const QByteArray folder = end == 0 ? QByteArray("/") : result.realPath.left(end);
        result.why = whoElseCanChange(folder, end < fileStart);
        if (!result.why.isEmpty() || end == fileStart) {
            break;
        }
    }
    if (!result.why.isEmpty()) {
        return result;
    }
    result.why = whoElseCanChange(result.realPath, false);
    return result;
}

}  // namespace toolkit
