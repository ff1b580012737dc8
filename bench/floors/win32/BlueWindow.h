#pragma once

#include <windows.h>

// The window both Windows floors open, written as a plain Windows program: the game's client
// size, style and blue, the two score labels drawn in the game's font loaded from the
// program's resources (as the game loads it), and the real pause button, focused; so that a
// floor pays for the same text and controls as the game.
//
// KIVO_FONT_RESOURCE and KIVO_FONT_FAMILY name the font resource and its family.

namespace blue_window {

inline constexpr int kClientWidth = 595;
inline constexpr int kClientHeight = 423;
inline constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

struct Fonts {
    HFONT labels = nullptr;
    HFONT button = nullptr;
};

inline HFONT sansFont(int pixelHeight) {
    return CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                       KIVO_FONT_FAMILY);
}

// The font from the program's resources, for this process only.
inline Fonts loadFonts() {
    HRSRC found = FindResourceW(nullptr, KIVO_FONT_RESOURCE, MAKEINTRESOURCEW(10) /* RCDATA */);
    HGLOBAL data = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    DWORD faces = 0;
    if (data == nullptr || AddFontMemResourceEx(LockResource(data), SizeofResource(nullptr, found),
                                                nullptr, &faces) == nullptr) {
        return {};
    }
    return {sansFont(20), sansFont(11)};
}

// The labels' texts, white from their boxes' top-left, where the paint reaches them; the blue
// comes from the class's brush.
inline void paintLabels(HDC dc, const RECT& paint, const Fonts& fonts) {
    constexpr RECT kLabels{30, 200, 30 + 355, 226 + 27};
    RECT drawn;
    if (!IntersectRect(&drawn, &paint, &kLabels)) {
        return;
    }
    const HGDIOBJ old = SelectObject(dc, fonts.labels);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    RECT label2{30, 226, 30 + 347, 226 + 27};
    DrawTextW(dc, L"Label2", -1, &label2, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    RECT label1{30, 200, 30 + 355, 200 + 27};
    DrawTextW(dc, L"Label1", -1, &label1, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

// Registers the class and makes the window, centred on the work area, with its button.
inline HWND create(const wchar_t* className, WNDPROC procedure, const Fonts& fonts) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
    wc.lpszClassName = className;
    if (RegisterClassExW(&wc) == 0) {
        return nullptr;
    }
    RECT outer{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HWND window = CreateWindowExW(0, className, L"Floor", kStyle,
                                  work.left + (work.right - work.left - width) / 2,
                                  work.top + (work.bottom - work.top - height) / 2, width, height,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        return nullptr;
    }
    HWND button =
        CreateWindowExW(0, L"BUTTON", L"Пауза", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        2, 392, 153, 25, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.button), FALSE);
    return window;
}

// Shows the window and gives its button the focus, as the game does.
inline void show(HWND window) {
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);
    SetFocus(GetWindow(window, GW_CHILD));
}

// What both floors' windows do alike: the button keeps the focus when the window gets it, and
// the program ends with the window. False for any other message.
inline bool handleCommon(HWND window, UINT message) {
    switch (message) {
        case WM_SETFOCUS:
            SetFocus(GetWindow(window, GW_CHILD));
            return true;
        case WM_DESTROY:
            PostQuitMessage(0);
            return true;
        default:
            return false;
    }
}

}  // namespace blue_window
