// A top-level or child window owned by a C++ object: `this` travels through
// CreateWindowEx's lpParam and every message reaches the virtual OnMessage.
//
// Destroying the object destroys its window, but by the time ~Window runs
// the derived part is gone: ~Window detaches the object first, so the
// window's last messages (WM_DESTROY, WM_NCDESTROY) reach only DefWindowProc.
// A derived window that handles them, or whose children must still find it,
// calls DestroyWindow(hwnd()) in its own destructor.
#pragma once

#include <windows.h>

#include <string>

namespace q17::win {

class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND hwnd() const { return hwnd_; }

  protected:
    // Registers the class on first use (arrow cursor, no icon unless given).
    static void RegisterClassOnce(const wchar_t* className, HBRUSH background, UINT style = 0,
                                  HICON icon = nullptr);

    // Creates the window of a class registered with RegisterClassOnce.
    HWND CreateWindowObject(DWORD exStyle, const wchar_t* className, const wchar_t* title,
                            DWORD style, int x, int y, int width, int height, HWND parent,
                            HMENU menu = nullptr);

    // Handles one message; the default is DefWindowProc.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

// Releases the mouse capture and runs the system's move loop as if window's
// caption were dragged from where the button was pressed.
void DragByCaption(HWND window);

// The text of a window or control, of any length.
std::wstring WindowText(HWND window);

} // namespace q17::win
