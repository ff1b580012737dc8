#pragma once

#include <windows.h>

#include "FormWindow.h"
#include "Geometry.h"

namespace toolkit {
class TImage;
class TLabel;
class TButton;
}  // namespace toolkit

namespace toolkit::win32 {

// A picture: at natural size from its box's top-left, or scaled smoothly into the box with
// Stretch; with Transparent, its key colour keyed out before any scaling. On a scaled screen
// it is drawn from the set for the scale, in the device pixels of its box.
class ImagePeer final : public DrawnPeer {
  public:
    ImagePeer(FormWindow& window, TImage& image) : window_(window), image_(image) {}
    void changed(Change what) override;
    void draw(BackBuffer& frame, const RECT& clip) override;

  private:
    FormWindow& window_;
    TImage& image_;
    TRect shown_;  // the box last drawn, to redraw when the control moves
};

// A label: its text from the box's top-left in its font and colour, cut at the box's edges.
class LabelPeer final : public DrawnPeer {
  public:
    LabelPeer(FormWindow& window, TLabel& label) : window_(window), label_(label) {}
    void changed(Change what) override;
    void draw(BackBuffer& frame, const RECT& clip) override;

  private:
    FormWindow& window_;
    TLabel& label_;
    TRect shown_;
};

// The push button: a real button window, which the system draws and which takes the focus,
// the space bar and clicks; its click runs the control's OnClick.
class ButtonPeer final : public ControlPeer {
  public:
    ButtonPeer(FormWindow& window, TButton& button);
    ~ButtonPeer() override;
    ButtonPeer(const ButtonPeer&) = delete;
    ButtonPeer& operator=(const ButtonPeer&) = delete;

    void changed(Change what) override;
    HWND hwnd() const { return hwnd_; }
    const TButton& button() const { return button_; }
    void takeFont() const;
    // Puts the button window at its box in device pixels.
    void place() const;
    void windowGone() { hwnd_ = nullptr; }

  private:
    FormWindow& window_;
    TButton& button_;
    HWND hwnd_ = nullptr;
};

}  // namespace toolkit::win32
