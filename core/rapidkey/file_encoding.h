// The encodings in which an editor may save the settings file: plain code
// page 932, or UTF-8 or UTF-16LE announced by a byte-order mark. The
// platform's profile functions read all three.
#pragma once

#include <string_view>

namespace q17::rapidkey {

enum class FileEncoding { Cp932, Utf8, Utf16Le };

// The encoding that the bytes' byte-order mark announces; Cp932 without one.
FileEncoding DetectEncoding(std::string_view bytes);

// The byte-order mark that starts a file in this encoding (none for Cp932).
std::string_view ByteOrderMark(FileEncoding encoding);

} // namespace q17::rapidkey
