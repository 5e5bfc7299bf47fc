// Reading the settings file's bytes whole and handing them to the core.
#include "diskclack/settings_file.h"

#include <windows.h>

#include <memory>
#include <new>
#include <string_view>

#include "diskclack/file_places.h"

namespace q17::diskclack {

drivesound::SoundLevels ReadSettingsFile() {
    const win::OwnedFile file = OpenFirst(SettingsFolders(), L"diskclack.ini");
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > MAXDWORD) {
        return {};
    }
    const auto length = static_cast<DWORD>(size.QuadPart);
    const std::unique_ptr<char[]> text(new (std::nothrow) char[length]);
    DWORD got = 0;
    if (!text || !ReadFile(file.get(), text.get(), length, &got, nullptr)) {
        return {};
    }
    return drivesound::ReadSoundLevels(std::string_view(text.get(), got));
}

} // namespace q17::diskclack
