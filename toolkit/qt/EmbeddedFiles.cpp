#include "FrontEnd.h"

#include <QByteArray>
#include <QFile>
#include <QResource>
#include <QString>
#include <map>
#include <string>

namespace toolkit::frontend {

// The generator's files are Qt resources under :/assets, the font under :/fonts. A file that
// the resource holds uncompressed is its bytes in the program itself; a compressed one is
// read once, on first use, and kept to the program's end.
std::span<const std::uint8_t> embeddedFile(std::string_view name) {
    static std::map<std::string, QByteArray, std::less<>> read;
    if (const auto it = read.find(name); it != read.end()) {
        return {reinterpret_cast<const std::uint8_t*>(it->second.constData()),
                static_cast<std::size_t>(it->second.size())};
    }
    const QString file = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (const char* folder : {":/assets/", ":/fonts/"}) {
        const QResource resource(QLatin1String(folder) + file);
        if (!resource.isValid()) {
            continue;
        }
        if (resource.compressionAlgorithm() == QResource::NoCompression) {
            return {resource.data(), static_cast<std::size_t>(resource.size())};
        }
        QByteArray& bytes = read[std::string(name)];
        bytes = resource.uncompressedData();
        return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                static_cast<std::size_t>(bytes.size())};
    }
    return {};
}

}  // namespace toolkit::frontend
