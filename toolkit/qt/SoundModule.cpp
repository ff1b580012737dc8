/*
 * Finds the sound module, loads it and keeps the outcome for the rest of the run.
 * soundOutputSource() fills one shared slot through load() when the slot is empty;
 * linkSoundOutput() writes the same slot, so after it load() is not run. A failure is kept as
 * well, as a null opener with its reason, and is not tried again.
 */
#include "SoundModule.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <optional>

#include "TrustedFile.h"

namespace toolkit {

namespace {

std::optional<SoundOutputSource>& source() {
    static std::optional<SoundOutputSource> loaded;
    return loaded;
}

SoundOutputSource failed(const QString& why) {
    return {nullptr, QStringLiteral("The sound module %1; the game plays silently.").arg(why)};
}

// The module stays loaded to the end: the outputs it made and the sound library live in it.
SoundOutputSource load() {
    const QString dir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        dir + QStringLiteral("/" KIVO_SOUND_MODULE),
        QDir::cleanPath(dir + QStringLiteral("/" KIVO_SOUND_MODULE_DIR "/" KIVO_SOUND_MODULE)),
    };
    // The first candidate that is a file decides: if it fails, the second is not tried.
    for (const QString& path : candidates) {
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        // Code that another user can change would run as the player: not loaded.
        const TrustedFile file = checkTrusted(path);
        if (!file.why.isEmpty()) {
            return failed(QStringLiteral("at %1 is not loaded, as %2").arg(path, file.why));
        }
        // RTLD_NOW makes an unresolved symbol fail here, with a reason to report, rather than at a
        // later call.
        void* module = dlopen(file.realPath.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            return failed(
                QStringLiteral("cannot be loaded (%1)").arg(QString::fromLocal8Bit(dlerror())));
        }
        using Entry = OpenSoundOutput (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(module, "kivo_sound_output_opener"));
        if (!entry) {
            return failed(QStringLiteral("at %1 has no entry point").arg(path));
        }
        return {entry(), {}};
    }
    return failed(QStringLiteral("is missing (") + candidates.last() + QStringLiteral(")"));
}

}  // namespace

const SoundOutputSource& soundOutputSource() {
    if (!source()) {
        source() = load();
    }
    return *source();
}

void linkSoundOutput(OpenSoundOutput open) {
    source() = SoundOutputSource{open, {}};
}

}  // namespace toolkit
