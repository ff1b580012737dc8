/*
 * Connects pictures, labels and buttons to the form's window. Pictures and labels have no window
 * of their own: a change only marks boxes as invalid, and the window later calls draw with its
 * back buffer, where they remember the box they were drawn in. A button is a child window, so its
 * changes go straight to the system, and its clicks come back as WM_COMMAND to the form's window,
 * which looks the button up in its list.
 */
#include "ControlPeers.h"

#include "DeviceGrid.h"
#include "EmbeddedFont.h"
#include "Picture.h"
#include "PictureSets.h"
#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "Wide.h"

namespace toolkit::win32 {

namespace {

COLORREF gdiColour(TColour c) {
    return RGB(c.r, c.g, c.b);
}

// Where a control was drawn and where it is drawn now, each once: a control shown in the box
// it had needs one redraw, a hidden one none where it goes.
void redrawMoved(FormWindow& window, TRect& shown, const TControl& control) {
    // A hidden control counts as an empty box, which invalidate ignores, so hiding one redraws
    // only the place it leaves.
    const TRect now = control.Visible() ? control.BoundsRect() : TRect{};
    if (now != shown) {
        window.invalidate(shown);
        shown = now;
    }
    window.invalidate(now);
}

}  // namespace

void ImagePeer::changed(Change /*what*/) {
    redrawMoved(window_, shown_, image_);
}

void ImagePeer::draw(BackBuffer& frame, const RECT& clip) {
    // Noted before any early return, so that a later move also clears a box in which nothing could
    // be drawn.
    shown_ = image_.BoundsRect();
    const auto* picture = static_cast<const Picture*>(image_.Picture().data());
    if (picture == nullptr || image_.Picture().isEmpty()) {
        return;
    }
    const core::DeviceGrid& grid = window_.deviceGrid();
    const RECT box = window_.deviceBox(shown_);
    const auto [width, height] =
        core::drawnSize(shown_, {picture->width(), picture->height()}, image_.Stretch(), grid);
    if (width <= 0 || height <= 0) {
        return;
    }
    const bool keyed = image_.Transparent();
    const int set = core::pictureSetFor(grid.scale);
    // Never beyond the control's own box.
    RECT inBox{};
    // An unstretched picture may be larger than its control; every drawing path below is limited
    // to this intersection.
    IntersectRect(&inBox, &box, &clip);
    // At natural size, with no key colour and the set for scale 1, the file's own pixels already
    // are the result, so no drawn copy is asked for.
    if (set == 1 && !keyed && width == picture->width() && height == picture->height()) {
        if (const auto* source = picture->source();
            source != nullptr && source->layout.width == width && source->layout.height == height) {
            frame.drawBitmapFile(source->file, source->layout.pixelOffset, width, height, box.left,
                                 box.top, inBox);
        }
        return;
    }
    const auto pixels = picture->drawn(set, width, height, keyed);
    if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;  // a damaged picture: nothing to draw
    }
    // Keyed pixels carry alpha and must be blended over what earlier controls drew; the others
    // simply replace it.
    if (keyed) {
        frame.blend(pixels.data(), width, height, box.left, box.top, inBox);
    } else {
        frame.copy(pixels.data(), width, height, box.left, box.top, inBox);
    }
}

void LabelPeer::changed(Change /*what*/) {
    redrawMoved(window_, shown_, label_);
}

void LabelPeer::draw(BackBuffer& frame, const RECT& clip) {
    shown_ = label_.BoundsRect();
    RECT box = window_.deviceBox(shown_);
    RECT inBox{};
    IntersectRect(&inBox, &box, &clip);
    if (IsRectEmpty(&inBox)) {
        return;
    }
    if (!label_.Transparent()) {
        frame.fill(box, inBox, label_.Colour().argb());
    }
    const std::wstring text = wide(label_.Caption());
    HDC dc = frame.dc();
    // The clip, font, colour and background mode set below all belong to the shared context, and
    // RestoreDC puts them back for the next control.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, inBox.left, inBox.top, inBox.right, inBox.bottom);
    SelectObject(dc, fontFor(window_.deviceFont(label_.Font())));
    SetTextColor(dc, gdiColour(label_.FontColour()));
    // Without this, GDI would fill the background behind the letters, even for a transparent
    // label.
    SetBkMode(dc, TRANSPARENT);
    // From the top-left, on one line, cut at the box's right edge.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

ButtonPeer::ButtonPeer(FormWindow& window, TButton& button) : window_(window), button_(button) {
    // The button starts with no size and no caption; it gets them when changed is called for its
    // bounds and caption.
    hwnd_ =
        CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                        0, 0, window_.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    takeFont();
}

ButtonPeer::~ButtonPeer() {
    // Leaves the window's list first, so that the window cannot reach a destroyed peer through it.
    // The handle is already null if the form's window went before and took its child along.
    window_.forget(*this);
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

void ButtonPeer::takeFont() const {
    if (hwnd_ != nullptr) {
        // The button only borrows the font: fontFor keeps it for the program's life, so the
        // previous one must not be deleted here.
        SendMessageW(hwnd_, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fontFor(window_.deviceFont(button_.Font()))), TRUE);
    }
}

void ButtonPeer::place() const {
    if (hwnd_ != nullptr) {
        const RECT box = window_.deviceBox(button_.BoundsRect());
        MoveWindow(hwnd_, box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
    }
}

void ButtonPeer::changed(Change what) {
    if (hwnd_ == nullptr) {
        return;
    }
    switch (what) {
        case Change::Bounds:
            place();
            break;
        case Change::Visible:
            ShowWindow(hwnd_, button_.Visible() ? SW_SHOW : SW_HIDE);
            break;
        case Change::Caption:
            SetWindowTextW(hwnd_, wide(button_.Caption()).c_str());
            break;
        case Change::Look:
        case Change::Picture:
            takeFont();
            break;
    }
}

}  // namespace toolkit::win32
