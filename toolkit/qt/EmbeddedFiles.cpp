#include "EmbeddedFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <map>
#include <string>

namespace toolkit {

// The generator's files are Qt resources under :/assets, the font under :/fonts. Each is read
// once, on first use, and kept to the program's end.
std::span<const std::uint8_t> embeddedFile(std::string_view name) {
    static std::map<std::string, QByteArray, std::less<>> read;
    auto it = read.find(name);
    if (it == read.end()) {
        const QString file = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        QByteArray bytes;
        for (const char* folder : {":/assets/", ":/fonts/"}) {
            QFile resource(QLatin1String(folder) + file);
            if (resource.open(QIODevice::ReadOnly)) {
                bytes = resource.readAll();
                break;
            }
        }
        it = read.emplace(std::string(name), std::move(bytes)).first;
    }
    return {reinterpret_cast<const std::uint8_t*>(it->second.constData()),
            static_cast<std::size_t>(it->second.size())};
}

}  // namespace toolkit
