#include "EmbeddedFont.h"

#include <unistd.h>

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>
#include <cstdio>
#include <map>
#include <string>

namespace toolkit::qt {

namespace {

[[noreturn]] void exitForWantOfTheFont(const QString& path, const char* why) {
    std::fprintf(stderr, "The game cannot use its built-in font %s: %s.\n", qPrintable(path), why);
    std::fflush(stderr);
    _exit(1);
}

// A font's 'head' table holds its version, checksum and dates: equal tables, same font file.
QByteArray headTable(const QRawFont& font) {
    return font.fontTable("head");
}

// Registers the embedded face and returns the family name that finds it, such as "PT Sans"
// or, when an installed font of another foundry shares its name, "PT Sans [PARA]".
QString registerEmbeddedFont(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    const QRawFont embedded(path, 20);
    if (id < 0 || families.isEmpty() || !embedded.isValid()) {
        exitForWantOfTheFont(path, "it is missing from the program or unreadable");
    }
    // An installed font of the same family name may come first in a lookup by that name. The
    // database names each foundry of a shared family apart ("family [foundry]"); take the name
    // that finds the embedded face itself.
    const QString family = families.first();
    QStringList candidates{family};
    for (const QString& name : QFontDatabase::families()) {
        if (name.startsWith(family + QStringLiteral(" ["))) {
            candidates << name;
        }
    }
    for (const QString& name : candidates) {
        QFont font(name);
        font.setPixelSize(20);
        if (headTable(QRawFont::fromFont(font)) == headTable(embedded)) {
            return name;
        }
    }
    // Every name finds an installed face of the same family and foundry: drawing with it is
    // better than no game, and it is all but the same font.
    return family;
}

// The family name that finds each embedded file's face, registered once.
const QString& familyOf(const std::string& file) {
    static std::map<std::string, QString> families;
    auto it = families.find(file);
    if (it == families.end()) {
        const QString path = QStringLiteral(":/fonts/") + QString::fromStdString(file);
        it = families.emplace(file, registerEmbeddedFont(path)).first;
    }
    return it->second;
}

}  // namespace

QFont qtFont(const TFont& embedded) {
    QFont font;
    if (!embedded.file.empty()) {
        font = QFont(familyOf(embedded.file));
    }
    font.setPixelSize(embedded.pixelHeight);
    // Debian's own setting ("hintslight"), fixed here so that the look and the width of the
    // texts do not depend on the fontconfig setup, which without it hints fully.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

}  // namespace toolkit::qt
