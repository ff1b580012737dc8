// The work floor: the empty blue window with one 100 × 75 picture whose pixels are swapped
// on one precise 25 ms timer, the least any Qt program pays for 40 ticks and 40 small
// repaints a second.
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <array>

#include "BlueWindow.h"

namespace {

class SwappingImage : public QWidget {
  public:
    explicit SwappingImage(QWidget* parent) : QWidget(parent) {
        setGeometry(0, 0, 100, 75);
        setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers the box
        pictures_[0].fill(QColor(0, 128, 192));
        pictures_[1].fill(QColor(192, 128, 0));
    }

    void swap() {
        shown_ = 1 - shown_;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, pictures_[static_cast<std::size_t>(shown_)]);
    }

  private:
    std::array<QPixmap, 2> pictures_{QPixmap(100, 75), QPixmap(100, 75)};
    int shown_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    makeBlueWindow(window);
    SwappingImage image(&window);
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &image, &SwappingImage::swap);
    tick.start(25);
    window.show();
    return QApplication::exec();
}
