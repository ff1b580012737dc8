#pragma once

#include <QIcon>
#include <QString>

namespace toolkit {

// Every picture of an icon file, read with the ICO reader alone (QIcon's own loading probes
// the file and loads the image-format plugins of other formats to ask them). An empty icon if
// the file cannot be read.
QIcon iconFromFile(const QString& path);
// Adds every picture of the icon file to the icon; none if the file cannot be read.
void addIconFile(QIcon& icon, const QString& path);

}  // namespace toolkit
