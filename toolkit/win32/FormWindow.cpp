#include "FormWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "ControlPeers.h"
#include "EmbeddedFont.h"
#include "Errors.h"
#include "MessageLoop.h"
#include "Picture.h"
#include "ShownFrame.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "Wide.h"

namespace toolkit::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KillerKivotrinForm";
// A single border with the system menu, minimise and maximise, and no sizing frame. The
// button is a child window: the frame is never drawn over it.
constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
// While the system runs a loop of its own (the window moved, the system menu open), a
// window timer serves the clock's wake-up, which the event loop serves otherwise.
constexpr UINT_PTR kModalLoopTimer = 1;
// The class's icons, of the sizes for the system's DPI, which a window has until it is given
// others.
constexpr char kClassIcon[] = "MAINICON.ico";
int classIconDpi = 0;

// The program's icon of that embedded name ("MAINICON.ico" is the resource MAINICON) at the
// size of a system metric at a DPI.
HICON loadIcon(const std::string& file, int widthMetric, int heightMetric,
               int dpi = USER_DEFAULT_SCREEN_DPI) {
    const std::string name = file.substr(0, file.rfind('.'));
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), wide(name).c_str(), IMAGE_ICON,
                                         systemMetricFor(widthMetric, dpi),
                                         systemMetricFor(heightMetric, dpi), LR_DEFAULTCOLOR));
}

void registerClass() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // No CS_DBLCLKS: the second press of a double click comes as a press, and counts.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    classIconDpi = dpiOf(nullptr);
    wc.hIcon = loadIcon(kClassIcon, SM_CXICON, SM_CYICON, classIconDpi);
    wc.hIconSm = loadIcon(kClassIcon, SM_CXSMICON, SM_CYSMICON, classIconDpi);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    if (RegisterClassExW(&wc) == 0) {
        failToStart("The game cannot register its window class.");
    }
    registered = true;
}

}  // namespace

FormWindow::FormWindow(TForm& form) : form_(form) {
    registerClass();
    hwnd_ = CreateWindowExW(kExStyle, kClassName, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (hwnd_ == nullptr) {
        failToStart("The game cannot create its window.");
    }
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::procedure));
    addAfterServing(*this);
    takeDpi(dpiOf(hwnd_));
}

void FormWindow::takeDpi(int dpi) {
    dpi_ = dpi;
    device_.scale = static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI;
}

TFont FormWindow::deviceFont(TFont font) const {
    font.pixelHeight = std::max(1, device_.edge(font.pixelHeight));
    return font;
}

FormWindow::~FormWindow() {
    removeAfterServing(*this);
    if (hwnd_ != nullptr) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    for (HICON icon : {bigIcon_, smallIcon_}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

void FormWindow::changed(Change what) {
    switch (what) {
        case Change::Caption:
            SetWindowTextW(hwnd_, wide(form_.Caption()).c_str());
            break;
        case Change::Bounds:
            fitClientSize();
            break;
        case Change::Look:
        case Change::Visible:
        case Change::Picture:
            takeLook();
            break;
    }
}

std::unique_ptr<ControlPeer> FormWindow::createPeer(TImage& image) {
    return std::make_unique<ImagePeer>(*this, image);
}

std::unique_ptr<ControlPeer> FormWindow::createPeer(TLabel& label) {
    return std::make_unique<LabelPeer>(*this, label);
}

std::unique_ptr<ControlPeer> FormWindow::createPeer(TButton& button) {
    auto peer = std::make_unique<ButtonPeer>(*this, button);
    buttons_.push_back(peer.get());
    return peer;
}

void FormWindow::forget(ButtonPeer& button) {
    std::erase(buttons_, &button);
}

void FormWindow::fitClientSize() const {
    if (hwnd_ == nullptr || IsZoomed(hwnd_)) {
        return;
    }
    const int width = device_.edge(form_.ClientWidth());
    const int height = device_.edge(form_.ClientHeight());
    RECT outer = outerRectFor(width, height, kStyle, kExStyle, dpi_);
    // The frame as the window has it, where it can be read: after a change of DPI, Wine keeps
    // the frame of the system's DPI rather than the one the new DPI would give.
    RECT window;
    RECT client;
    if (!IsIconic(hwnd_) && GetWindowRect(hwnd_, &window) && GetClientRect(hwnd_, &client) &&
        client.right > 0 && client.bottom > 0) {
        outer = {0, 0, width + (window.right - window.left) - client.right,
                 height + (window.bottom - window.top) - client.bottom};
    }
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::takeLook() {
    // The class's icons serve while they are the ones due: the form's are theirs, for the DPI
    // they were made for, and the window has been given no others.
    const bool classIcons =
        bigIcon_ == nullptr && form_.Icon() == kClassIcon && dpi_ == classIconDpi;
    if (!classIcons && (form_.Icon() != iconFile_ || (!iconFile_.empty() && iconDpi_ != dpi_))) {
        // The new icons, of the sizes for the window's DPI, go up before the old ones go.
        iconFile_ = form_.Icon();
        iconDpi_ = dpi_;
        HICON bigNew = loadIcon(iconFile_, SM_CXICON, SM_CYICON, dpi_);
        HICON smallNew = loadIcon(iconFile_, SM_CXSMICON, SM_CYSMICON, dpi_);
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigNew));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallNew));
        for (HICON icon : {bigIcon_, smallIcon_}) {
            if (icon != nullptr) {
                DestroyIcon(icon);
            }
        }
        bigIcon_ = bigNew;
        smallIcon_ = smallNew;
    }
    for (const ButtonPeer* button : buttons_) {
        button->takeFont();
    }
    if (shown()) {
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

void FormWindow::forgetDrawnPictures() const {
    for (const auto& component : form_.Components()) {
        if (const auto* image = dynamic_cast<const TImage*>(component.get())) {
            if (const auto* picture = static_cast<const Picture*>(image->Picture().data())) {
                picture->forgetDrawn();
            }
        }
    }
}

void FormWindow::placeCentred(const RECT& box) const {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const LONG width = box.right - box.left;
    const LONG height = box.bottom - box.top;
    // Centred, but never beyond the work area's left or top edge, so the title bar stays
    // within reach.
    const LONG left = std::max(work.left, work.left + (work.right - work.left - width) / 2);
    const LONG top = std::max(work.top, work.top + (work.bottom - work.top - height) / 2);
    RECT window;
    GetWindowRect(hwnd_, &window);
    SetWindowPos(hwnd_, nullptr, window.left + left - box.left, window.top + top - box.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::showWindow() {
    fitClientSize();
    // The frame for the monitor's DPI, which the window has from its creation.
    RECT outer;
    GetWindowRect(hwnd_, &outer);
    placeCentred(outer);
    ShowWindow(hwnd_, SW_SHOWDEFAULT);
    UpdateWindow(hwnd_);
    // Shown, the frame may show smaller than the window's rectangle: centred once more on
    // what shows, before anyone can move it.
    GetWindowRect(hwnd_, &outer);
    if (const RECT shown = shownFrame(hwnd_); !EqualRect(&shown, &outer)) {
        placeCentred(shown);
    }
    focusFirstButton();
}

void FormWindow::focusFirstButton() const {
    for (const ButtonPeer* button : buttons_) {
        if (button->hwnd() != nullptr && IsWindowVisible(button->hwnd())) {
            SetFocus(button->hwnd());
            return;
        }
    }
}

void FormWindow::rememberFocus() {
    if (HWND focus = GetFocus(); focus != nullptr && IsChild(hwnd_, focus)) {
        focused_ = focus;
    }
}

void FormWindow::giveFocusBack() const {
    // A minimised window keeps the focus itself (no control of it can take it); restored, it
    // is activated again and hands it on.
    if (IsIconic(hwnd_)) {
        return;
    }
    if (focused_ != nullptr && IsWindow(focused_) && IsChild(hwnd_, focused_) &&
        IsWindowVisible(focused_) && IsWindowEnabled(focused_)) {
        SetFocus(focused_);
        return;
    }
    focusFirstButton();
}

void FormWindow::invalidate(const TRect& box) {
    // None for a window not shown yet, which is drawn whole when it is, nor for a box beyond
    // the game's area, where nothing is drawn.
    if (hwnd_ == nullptr || box.width <= 0 || box.height <= 0 || !shown()) {
        return;
    }
    const RECT r = deviceBox(box);
    const RECT game = deviceBox({0, 0, form_.ClientWidth(), form_.ClientHeight()});
    RECT part;
    if (IntersectRect(&part, &r, &game)) {
        UnionRect(&changed_, &changed_, &part);
    }
}

bool FormWindow::shown() const {
    // The window's own style, which the system keeps in the program: a top-level window is
    // shown where it has WS_VISIBLE.
    return hwnd_ != nullptr && (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void FormWindow::served() {
    if (IsRectEmpty(&changed_) || hwnd_ == nullptr) {
        return;
    }
    const RECT part = changed_;
    changed_ = {};
    // A paint message takes some six round trips to the system; a tick of play changes a box
    // or two, drawn at once through the window's DC. A window minimised or hidden meanwhile is
    // drawn when it shows again.
    HDC screen = IsIconic(hwnd_) ? nullptr : GetDC(hwnd_);
    if (screen == nullptr) {
        InvalidateRect(hwnd_, &part, FALSE);
        return;
    }
    drawPart(screen, part);
    ReleaseDC(hwnd_, screen);
}

RECT FormWindow::deviceBox(const TRect& units) const {
    const TRect box = device_.box(units);
    return {box.left, box.top, box.left + box.width, box.top + box.height};
}

TPoint FormWindow::unitAt(LPARAM l) const {
    return {device_.unitAt(GET_X_LPARAM(l)), device_.unitAt(GET_Y_LPARAM(l))};
}

bool FormWindow::onGame(TPoint unit) const {
    return TRect{0, 0, form_.ClientWidth(), form_.ClientHeight()}.contains(unit);
}

void FormWindow::press(LPARAM l, MouseButton button) {
    // A press gives the focus back to the control, should the window hold it itself: as in the
    // Linux program, a click on the game never leaves the space bar without its button.
    if (GetFocus() == hwnd_) {
        giveFocusBack();
    }
    // The blue beyond the game's area in a maximised window is no part of the form.
    if (const TPoint unit = unitAt(l); onGame(unit)) {
        form_.MouseDown(unit, button);
    }
}

void FormWindow::release(LPARAM l, MouseButton button) {
    // Wherever it lands: the form's rule decides what it clicks.
    form_.MouseUp(unitAt(l), button);
}

void FormWindow::paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd_, &ps);
    drawPart(screen, ps.rcPaint);
    EndPaint(hwnd_, &ps);
}

void FormWindow::drawPart(HDC screen, const RECT& clip) {
    if (!IsRectEmpty(&clip) && frame_.fit(clip)) {
        frame_.fill(clip, clip, form_.Colour().argb());
        const RECT game = deviceBox({0, 0, form_.ClientWidth(), form_.ClientHeight()});
        RECT inGame;
        if (IntersectRect(&inGame, &game, &clip)) {
            for (const auto& component : form_.Components()) {
                const auto* control = dynamic_cast<const TControl*>(component.get());
                if (control == nullptr || !control->Visible()) {
                    continue;
                }
                if (auto* drawn = dynamic_cast<DrawnPeer*>(control->peer())) {
                    drawn->draw(frame_, inGame);
                }
            }
        }
        GdiFlush();
        BitBlt(screen, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top,
               frame_.dc(), clip.left, clip.top, SRCCOPY);
    }
}

LRESULT CALLBACK FormWindow::procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(hwnd, message, w, l);
    }
    return self->handle(hwnd, message, w, l);
}

LRESULT FormWindow::handle(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the frame covers everything
        case WM_PAINT:
            paint();
            return 0;
        // The window itself takes the focus when it is activated, restored or given it: it hands
        // it to the control that had it when the window was last active.
        case WM_SETFOCUS:
            giveFocusBack();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(w) == WA_INACTIVE) {
                rememberFocus();
            } else if (HIWORD(w) == 0) {  // not minimised
                giveFocusBack();
                return 0;
            }
            break;
        case WM_SIZE:
            // Restored from minimised, the window may hold the focus itself, already active.
            if ((w == SIZE_RESTORED || w == SIZE_MAXIMIZED) && GetFocus() == hwnd_) {
                giveFocusBack();
            }
            break;
        // Presses on the game's area and every release go to the form with their button; the
        // left button holds the mouse from its press, so its release comes here wherever it
        // lands.
        case WM_LBUTTONDOWN:
            SetCapture(hwnd_);
            press(l, MouseButton::Left);
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == hwnd_) {
                ReleaseCapture();
            }
            release(l, MouseButton::Left);
            return 0;
        case WM_RBUTTONDOWN:
            press(l, MouseButton::Right);
            return 0;
        case WM_RBUTTONUP:
            release(l, MouseButton::Right);
            return 0;
        case WM_MBUTTONDOWN:
            press(l, MouseButton::Middle);
            return 0;
        case WM_MBUTTONUP:
            release(l, MouseButton::Middle);
            return 0;
        case WM_XBUTTONDOWN:
            press(l, MouseButton::Other);
            return TRUE;
        case WM_XBUTTONUP:
            release(l, MouseButton::Other);
            return TRUE;
        case WM_COMMAND:
            if (HIWORD(w) == BN_CLICKED) {
                for (const ButtonPeer* button : buttons_) {
                    if (button->hwnd() == reinterpret_cast<HWND>(l)) {
                        button->button().Click();
                        break;
                    }
                }
                return 0;
            }
            break;
        case WM_ENTERSIZEMOVE:
        case WM_ENTERMENULOOP:
            SetTimer(hwnd_, kModalLoopTimer, USER_TIMER_MINIMUM, nullptr);
            break;
        case WM_EXITSIZEMOVE:
        case WM_EXITMENULOOP:
            KillTimer(hwnd_, kModalLoopTimer);
            break;
        case WM_TIMER:
            if (w == kModalLoopTimer) {
                serveSignalled();
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            // Moved to a monitor of another scale, or the scale changed: the window takes the
            // size the system suggests, fitted to the game's client area, and everything is
            // drawn anew for the scale.
            takeDpi(LOWORD(w));
            forgetDrawnPictures();
            const auto* suggested = reinterpret_cast<const RECT*>(l);
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            fitClientSize();
            for (const ButtonPeer* button : buttons_) {
                button->place();
            }
            takeLook();  // the icons and the buttons' fonts for the DPI, and a redraw
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            for (ButtonPeer* button : buttons_) {
                button->windowGone();
            }
            hwnd_ = nullptr;
            break;
        }
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, w, l);
}

}  // namespace toolkit::win32

namespace toolkit::frontend {

std::unique_ptr<FormPeer> createFormPeer(TForm& form) {
    return std::make_unique<win32::FormWindow>(form);
}

}  // namespace toolkit::frontend
