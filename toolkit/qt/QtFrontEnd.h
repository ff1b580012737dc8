#pragma once

// The Qt objects behind the components, for the tests and the benchmarks, which show, grab,
// click and compare what the platform holds.
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include "EmbeddedFont.h"
#include "FormWindow.h"
#include "ImageWidget.h"
#include "LabelWidget.h"
#include "QtPicture.h"
#include "QtWakeUp.h"
#include "TButton.h"
#include "TControl.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPicture.h"
#include "TimerService.h"

namespace toolkit::qt {

// The form's window.
inline FormWindow& widget(const TForm& form) {
    return static_cast<FormWindow&>(form.peer());
}

// A control's widget on its form's client area.
inline QWidget& widget(const TControl& control) {
    return *dynamic_cast<QWidget*>(control.peer());
}

// A label's widget, which holds its caption as drawn.
inline LabelWidget& widget(const TLabel& label) {
    return *dynamic_cast<LabelWidget*>(label.peer());
}

// A button's push button.
inline QPushButton& widget(const TButton& button) {
    return *dynamic_cast<QPushButton*>(button.peer());
}

// The platform's pixels of a picture, or none for an empty picture of no file.
inline const QtPicture* pixels(const TPicture& picture) {
    return static_cast<const QtPicture*>(picture.data());
}

// A picture's decoded pixels; a null pixmap for an empty picture.
inline const QPixmap& pixmap(const TPicture& picture) {
    static const QPixmap none;
    const QtPicture* p = pixels(picture);
    return p != nullptr ? p->pixmap() : none;
}

// A picture of those pixels.
inline TPicture picture(const QImage& image) {
    return TPicture(std::make_shared<QtPicture>(image));
}

// A picture file read with the reader of its suffix's format, decoded at once.
inline TPicture pictureFile(const QString& path) {
    return TPicture(std::make_shared<QtPicture>(path, QtPicture::Decode::Now));
}

// True while the real clock's wake-up waits to run the next tick.
inline bool wakeUpArmed(const TimerService& timers) {
    const auto* wakeUp = dynamic_cast<const QtWakeUp*>(timers.wakeUp());
    return wakeUp != nullptr && wakeUp->armed();
}

}  // namespace toolkit::qt
