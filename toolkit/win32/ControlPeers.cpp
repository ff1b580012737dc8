#include "ControlPeers.h"

#include "EmbeddedFont.h"
#include "Keying.h"
#include "Picture.h"
#include "Scaling.h"
#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "Wide.h"

namespace toolkit::win32 {

namespace {

RECT toRect(const TRect& box) {
    return {box.left, box.top, box.left + box.width, box.top + box.height};
}

// The part of a box inside clip, or an empty rectangle.
RECT within(const TRect& box, const RECT& clip) {
    const RECT whole = toRect(box);
    RECT part{};
    IntersectRect(&part, &whole, &clip);
    return part;
}

COLORREF gdiColour(TColour c) {
    return RGB(c.r, c.g, c.b);
}

}  // namespace

void ImagePeer::changed(Change what) {
    if (what == Change::Picture || what == Change::Look ||
        (what == Change::Bounds && image_.Stretch())) {
        prepared_ = false;
    }
    window_.invalidate(shown_);
    shown_ = image_.BoundsRect();
    window_.invalidate(shown_);
}

void ImagePeer::prepare() {
    prepared_ = true;
    drawable_.clear();
    const auto* picture = static_cast<const Picture*>(image_.Picture().data());
    if (picture == nullptr || image_.Picture().isEmpty() ||
        (!image_.Transparent() && !image_.Stretch())) {
        return;  // drawn straight from the picture's own pixels
    }
    // The pictures are opaque, so their plain pixels are premultiplied ones too; keyed out,
    // they are 0, which smooth scaling blends as nothing.
    std::vector<std::uint32_t> pixels = picture->pixels();
    drawableWidth_ = picture->width();
    drawableHeight_ = picture->height();
    if (image_.Transparent()) {
        const core::Pixels view{pixels.data(), drawableWidth_, drawableHeight_, drawableWidth_};
        core::keyOut(view, core::keyColour(view));
    }
    if (image_.Stretch() && image_.Width() > 0 && image_.Height() > 0) {
        pixels =
            scaleSmoothly(pixels, drawableWidth_, drawableHeight_, image_.Width(), image_.Height());
        drawableWidth_ = image_.Width();
        drawableHeight_ = image_.Height();
    }
    drawable_ = std::move(pixels);
}

void ImagePeer::draw(BackBuffer& frame, const RECT& clip) {
    shown_ = image_.BoundsRect();
    const auto* picture = static_cast<const Picture*>(image_.Picture().data());
    if (picture == nullptr || image_.Picture().isEmpty()) {
        return;
    }
    if (!prepared_) {
        prepare();
    }
    // Never beyond the control's own box.
    const RECT inBox = within(shown_, clip);
    if (drawable_.empty()) {
        frame.copy(picture->pixels().data(), picture->width(), picture->height(), shown_.left,
                   shown_.top, inBox);
    } else {
        frame.blend(drawable_.data(), drawableWidth_, drawableHeight_, shown_.left, shown_.top,
                    inBox);
    }
}

void LabelPeer::changed(Change /*what*/) {
    window_.invalidate(shown_);
    shown_ = label_.BoundsRect();
    window_.invalidate(shown_);
}

void LabelPeer::draw(BackBuffer& frame, const RECT& clip) {
    shown_ = label_.BoundsRect();
    RECT box = toRect(shown_);
    const RECT inBox = within(shown_, clip);
    if (IsRectEmpty(&inBox)) {
        return;
    }
    if (!label_.Transparent()) {
        frame.fill(box, inBox, label_.Colour().argb());
    }
    const std::wstring text = wide(label_.Caption());
    HDC dc = frame.dc();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, inBox.left, inBox.top, inBox.right, inBox.bottom);
    SelectObject(dc, fontFor(label_.Font()));
    SetTextColor(dc, gdiColour(label_.FontColour()));
    SetBkMode(dc, TRANSPARENT);
    // From the top-left, on one line, cut at the box's right edge.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

ButtonPeer::ButtonPeer(FormWindow& window, TButton& button) : window_(window), button_(button) {
    hwnd_ =
        CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                        0, 0, window_.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    takeFont();
}

ButtonPeer::~ButtonPeer() {
    window_.forget(*this);
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

void ButtonPeer::takeFont() const {
    if (hwnd_ != nullptr) {
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(button_.Font())), TRUE);
    }
}

void ButtonPeer::changed(Change what) {
    if (hwnd_ == nullptr) {
        return;
    }
    switch (what) {
        case Change::Bounds:
            MoveWindow(hwnd_, button_.Left(), button_.Top(), button_.Width(), button_.Height(),
                       TRUE);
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
