// Font creation from a face name, height, character set and DPI.
#include "win/font.h"

#include <cwchar>
#include <utility>

namespace q17::win {

Font::Font(const wchar_t* face, int lfHeight, BYTE charset, UINT dpi) {
    LOGFONTW lf{};
    lf.lfHeight = Scale(lfHeight, dpi);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = charset;
    lf.lfQuality = DEFAULT_QUALITY;
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    font_ = CreateFontIndirectW(&lf);
}

Font::~Font() {
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

Font::Font(Font&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

Font& Font::operator=(Font&& other) noexcept {
    if (this != &other) {
        if (font_ != nullptr) {
            DeleteObject(font_);
        }
        font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
}

} // namespace q17::win
