// An owned GDI font, released with its holder.
#pragma once

#include <windows.h>

namespace q17::win {

class Font {
  public:
    // lfHeight as LOGFONT takes it: negative for a character height, positive
    // for a cell height, in pixels.
    Font(const wchar_t* face, int lfHeight, BYTE charset);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    HFONT handle() const { return font_; }

  private:
    HFONT font_;
};

} // namespace q17::win
