#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "BackBuffer.h"
#include "DeviceGrid.h"
#include "Dpi.h"
#include "FrontEnd.h"
#include "Geometry.h"
#include "MessageLoop.h"
#include "TFont.h"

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
// order, into a frame that then goes to the screen whole. On a scaled monitor the client area
// and everything in it grow by the monitor's scale, which the game never sees: its geometry
// and the mouse stay in the form's own units.
class FormWindow final : public FormPeer, public AfterServing {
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
    void showWindow() override;

    HWND hwnd() const { return hwnd_; }
    // The form's units on the window's monitor.
    const core::DeviceGrid& deviceGrid() const { return device_; }
    // A box of the form's units in the client area's device pixels.
    RECT deviceBox(const TRect& units) const;
    // A font of the form's units at the monitor's scale.
    TFont deviceFont(TFont font) const;
    // Redraws the part of a box (in the form's units) of the client area: once what changed
    // it has been served (served()), with what else changed meanwhile.
    void invalidate(const TRect& box);
    // Draws what changed since the last time straight to the window, without the round trips
    // of a paint message; where the window is not shown, asks for a paint when it is.
    void served() override;
    void forget(ButtonPeer& button);

  private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    void paint();
    bool shown() const;
    // Draws the part of the client area (device pixels) into the frame and then onto screen.
    void drawPart(HDC screen, const RECT& part);
    void fitClientSize() const;
    // Moves the window so that a box of it (in screen coordinates, its frame as it shows)
    // lies centred on the work area.
    void placeCentred(const RECT& box) const;
    void takeDpi(int dpi);
    // Every picture lets go of the forms drawn for the old scale.
    void forgetDrawnPictures() const;
    void takeLook();
    void focusFirstButton() const;
    // Keeps the control that holds the focus as the window goes inactive, and gives the focus
    // back to it (or to the first button) whenever the window has it itself.
    void rememberFocus();
    void giveFocusBack() const;
    // The form's unit under the device pixel of a mouse message.
    TPoint unitAt(LPARAM l) const;
    bool onGame(TPoint unit) const;
    void press(LPARAM l, MouseButton button);
    void release(LPARAM l, MouseButton button);

    TForm& form_;
    HWND hwnd_ = nullptr;
    BackBuffer frame_;
    RECT changed_{};  // what changed since it was last drawn, in device pixels
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    core::DeviceGrid device_;
    std::vector<ButtonPeer*> buttons_;  // in the order made
    HWND focused_ = nullptr;            // the control that had the focus when last active
    std::string iconFile_;  // the embedded icon that bigIcon_ and smallIcon_ were made of
    int iconDpi_ = 0;       // and the DPI whose sizes they have
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
};

}  // namespace toolkit::win32
