// Loading the plug-in DLL and naming pointers for the module host's log.
#include "standin/modhost/loaded_library.h"

#include "standin/modhost/call_log.h"

namespace q17::modhost {

LoadedLibrary::LoadedLibrary(const std::wstring& path) : module_(LoadLibraryW(path.c_str())) {
    if (module_ == nullptr) {
        error_ = "LoadLibraryW failed with error " + std::to_string(GetLastError());
        return;
    }
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module_);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const BYTE*>(module_) +
                                                         dos->e_lfanew);
    imageSize_ = nt->OptionalHeader.SizeOfImage;
}

LoadedLibrary::~LoadedLibrary() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}

FARPROC LoadedLibrary::Export(const char* name) const {
    return module_ != nullptr ? GetProcAddress(module_, name) : nullptr;
}

bool LoadedLibrary::Contains(const void* address) const {
    uintptr_t at = reinterpret_cast<uintptr_t>(address);
    return module_ != nullptr && at >= base() && at - base() < imageSize_;
}

std::string PointerNames::Named(const void* pointer, const std::string& role) {
    if (pointer == nullptr) {
        return "null";
    }
    auto known = names_.find(pointer);
    if (known != names_.end()) {
        return known->second;
    }
    std::string name = role + std::to_string(++counts_[role]);
    names_[pointer] = name;
    return name;
}

std::string PointerNames::Name(const void* pointer) const {
    if (pointer == nullptr) {
        return "null";
    }
    auto known = names_.find(pointer);
    return known != names_.end()
               ? known->second
               : Hex(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)), 8);
}

std::string PointerNames::Code(const void* address) const {
    uintptr_t at = reinterpret_cast<uintptr_t>(address);
    if (address != nullptr && library_.Contains(address)) {
        return "module+" + Hex(static_cast<uint32_t>(at - library_.base()), 1);
    }
    return address == nullptr ? "null" : Hex(static_cast<uint32_t>(at), 8);
}

} // namespace q17::modhost
