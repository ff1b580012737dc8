// An image format plugin of another user's, for the formats of the game's pictures and icon.
#include <QObject>

#define PLANTED_NAME "image format"
#include "PlantedProof.h"

class PlantedImageFormat : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE
                          "planted_image_format.json")
};

#include "planted_image_format.moc"
