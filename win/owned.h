// Holders that own one Win32 object each and free it when they go out of
// scope: file handles, hooks, menus, and a GDI object selected into a device
// context for a while. Header-only, so that the plug-ins use them too.
#pragma once

#include <windows.h>

#include <utility>

namespace q17::win {

// Owns one handle of the kind Traits describes (its type, its empty value
// and how it is freed); move-only.
template <typename Traits> class Owned {
  public:
    using Handle = typename Traits::Handle;

    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(other.release()) {}
    Owned& operator=(Owned&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Owned() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::Empty(); }

    // Gives the handle up without freeing it.
    Handle release() { return std::exchange(handle_, Traits::Empty()); }

    // Frees the handle held, if any, and takes the one given.
    void reset(Handle handle = Traits::Empty()) {
        const Handle old = std::exchange(handle_, handle);
        if (old != Traits::Empty()) {
            Traits::Free(old);
        }
    }

  private:
    Handle handle_ = Traits::Empty();
};

struct FileTraits {
    using Handle = HANDLE;
    static Handle Empty() { return INVALID_HANDLE_VALUE; }
    static void Free(Handle file) { CloseHandle(file); }
};

struct KernelObjectTraits {
    using Handle = HANDLE;
    static Handle Empty() { return nullptr; }
    static void Free(Handle object) { CloseHandle(object); }
};

struct HookTraits {
    using Handle = HHOOK;
    static Handle Empty() { return nullptr; }
    static void Free(Handle hook) { UnhookWindowsHookEx(hook); }
};

struct MenuTraits {
    using Handle = HMENU;
    static Handle Empty() { return nullptr; }
    static void Free(Handle menu) { DestroyMenu(menu); }
};

// A file from CreateFile (INVALID_HANDLE_VALUE when empty).
using OwnedFile = Owned<FileTraits>;
// A kernel object that is null when empty (a mutex, an access token).
using OwnedKernelObject = Owned<KernelObjectTraits>;
// A hook from SetWindowsHookEx.
using OwnedHook = Owned<HookTraits>;
// A menu from CreateMenu or CreatePopupMenu that no window owns.
using OwnedMenu = Owned<MenuTraits>;

// Selects a GDI object into a device context and puts the previous one back
// when the scope ends.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject() { SelectObject(dc_, previous_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

} // namespace q17::win
