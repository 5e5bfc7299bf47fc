// An owned GDI font, released with its holder, made for the DPI of the
// windows it serves.
#pragma once

#include <windows.h>

#include "win/dpi.h"

namespace q17::win {

class Font {
  public:
    Font() = default;
    // lfHeight as LOGFONT takes it at 96 DPI: negative for a character
    // height, positive for a cell height, in pixels; the font gets it
    // scaled to dpi.
    Font(const wchar_t* face, int lfHeight, BYTE charset, UINT dpi = kDesignDpi);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;

    HFONT handle() const { return font_; }

  private:
    HFONT font_ = nullptr;
};

} // namespace q17::win
