// Compile-time proof that the portable copies of Windows' numbers, which the
// core and the stand-in use without <windows.h>, are Windows' own.
#include <windows.h>

#include <ime.h>

#include "core/host/emulator_window.h"

namespace q17::host {

static_assert(msg::Null == WM_NULL && msg::SetFocus == WM_SETFOCUS &&
              msg::KillFocus == WM_KILLFOCUS);
static_assert(msg::KeyDown == WM_KEYDOWN && msg::KeyUp == WM_KEYUP && msg::Char == WM_CHAR);

static_assert(vk::Back == VK_BACK && vk::Tab == VK_TAB && vk::Return == VK_RETURN &&
              vk::Shift == VK_SHIFT && vk::Escape == VK_ESCAPE && vk::Space == VK_SPACE);
static_assert(vk::Left == VK_LEFT && vk::Up == VK_UP && vk::Right == VK_RIGHT &&
              vk::Down == VK_DOWN);
static_assert(vk::Numpad0 == VK_NUMPAD0 && vk::Numpad9 == VK_NUMPAD9 &&
              vk::Multiply == VK_MULTIPLY && vk::Add == VK_ADD && vk::Separator == VK_SEPARATOR &&
              vk::Subtract == VK_SUBTRACT && vk::Decimal == VK_DECIMAL && vk::Divide == VK_DIVIDE);
static_assert(vk::F1 == VK_F1 && vk::F4 == VK_F4 && vk::F6 == VK_F6 && vk::F10 == VK_F10 &&
              vk::Scroll == VK_SCROLL);
static_assert(vk::Oem1 == VK_OEM_1 && vk::OemPlus == VK_OEM_PLUS && vk::OemComma == VK_OEM_COMMA &&
              vk::OemMinus == VK_OEM_MINUS && vk::OemPeriod == VK_OEM_PERIOD &&
              vk::Oem2 == VK_OEM_2 && vk::Oem3 == VK_OEM_3 && vk::Oem4 == VK_OEM_4 &&
              vk::Oem5 == VK_OEM_5 && vk::Oem6 == VK_OEM_6 && vk::Oem7 == VK_OEM_7 &&
              vk::Oem102 == VK_OEM_102);
static_assert(vk::Alphanumeric == VK_DBE_ALPHANUMERIC && vk::Hiragana == VK_DBE_HIRAGANA);

// The lParam bits as WM_KEYDOWN's and WM_KEYUP's documentation and
// KF_EXTENDED, KF_REPEAT and KF_UP (the same bits of the lParam's high word)
// give them.
static_assert(kExtendedBit == KF_EXTENDED << 16 && kWasDownBit == KF_REPEAT << 16 &&
              kReleasingBit == static_cast<std::uint32_t>(KF_UP) << 16);
static_assert(kScanAndExtendedBits == (0xFFu << 16 | kExtendedBit));
static_assert(kFirstPressFlags == 0x00000001 && kRepeatFlags == 0x40000001 &&
              kReleaseFlags == 0xC0000001);
static_assert(KeyBits(0x1D, true) == 0x011D0000 && KeyBits(0x1E, false) == 0x001E0000);

} // namespace q17::host
