// Font creation from a face name, height and character set.
#include "win/font.h"

#include <cwchar>

namespace q17::win {

Font::Font(const wchar_t* face, int lfHeight, BYTE charset) {
    LOGFONTW lf{};
    lf.lfHeight = lfHeight;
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

} // namespace q17::win
