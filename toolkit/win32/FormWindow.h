#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "BackBuffer.h"
#include "Peers.h"

namespace toolkit {
class TForm;
}

namespace toolkit::win32 {

class ButtonPeer;

// A control drawn into the window's frame (the pictures and the labels; the button is a
// window of its own).
class DrawnPeer : public ControlPeer {
  public:
    // Draws the control into the frame, limited to clip.
    virtual void draw(BackBuffer& frame, const RECT& clip) = 0;
};

// The form's window: a top-level window of fixed client size, no sizing frame, the game at
// its top-left on the form's colour when maximised. Every control is drawn, in stacking
// order, into a frame that then goes to the screen whole.
class FormWindow final : public FormPeer {
  public:
    explicit FormWindow(TForm& form);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    void changed(Change what) override;
    std::unique_ptr<ControlPeer> createPeer(TImage& image) override;
    std::unique_ptr<ControlPeer> createPeer(TLabel& label) override;
    std::unique_ptr<ControlPeer> createPeer(TButton& button) override;

    // Shows the window centred on the work area, its first button holding the focus.
    void show();

    HWND hwnd() const { return hwnd_; }
    // Redraws the part of a box of the client area.
    void invalidate(const TRect& box) const;
    void forget(ButtonPeer& button);

  private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    void paint();
    void fitClientSize() const;
    void takeLook();
    void focusFirstButton() const;
    TPoint gamePoint(LPARAM l) const;

    TForm& form_;
    HWND hwnd_ = nullptr;
    BackBuffer frame_;
    std::vector<ButtonPeer*> buttons_;  // in the order made
    std::string iconFile_;  // the embedded icon that bigIcon_ and smallIcon_ were made of
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
};

}  // namespace toolkit::win32
