// A plug-in DLL loaded by path for the module host, and the names the log
// gives to pointers: host objects and the module's objects by role, code of
// the module as an offset into its image.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

namespace q17::modhost {

class LoadedLibrary {
  public:
    // Loads the DLL; check loaded() and error().
    explicit LoadedLibrary(const std::wstring& path);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool loaded() const { return module_ != nullptr; }
    // Why LoadLibraryW failed, with the Windows error code.
    const std::string& error() const { return error_; }

    // The named export, or null.
    FARPROC Export(const char* name) const;

    // Whether the address lies in the DLL's image.
    bool Contains(const void* address) const;
    uintptr_t base() const { return reinterpret_cast<uintptr_t>(module_); }

  private:
    HMODULE module_;
    uint32_t imageSize_ = 0;
    std::string error_;
};

class PointerNames {
  public:
    explicit PointerNames(const LoadedLibrary& library) : library_(library) {}

    // Gives the pointer a fixed name (host objects).
    void Set(const void* pointer, const std::string& name) { names_[pointer] = name; }
    // The pointer's name; a pointer not named yet gets role plus a number
    // ("device1", "device2", ...). Null is "null".
    std::string Named(const void* pointer, const std::string& role);
    // The pointer's name, or its address in hex if it has none.
    std::string Name(const void* pointer) const;
    // A code address: "module+0x1234" inside the DLL, else its address.
    std::string Code(const void* address) const;

  private:
    const LoadedLibrary& library_;
    std::map<const void*, std::string> names_;
    std::map<std::string, int> counts_;
};

} // namespace q17::modhost
