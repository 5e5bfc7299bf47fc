// The encodings in which an editor saves a text file (Rapidkey's settings
// file, a listing for Quillpost): plain code page 932, or UTF-8 or UTF-16LE
// announced by a byte-order mark.
#pragma once

#include <string_view>

namespace q17::text {

enum class FileEncoding { Cp932, Utf8, Utf16Le };

// The encoding that the bytes' byte-order mark announces; Cp932 without one.
FileEncoding DetectEncoding(std::string_view bytes);

// The byte-order mark that starts a file in this encoding (none for Cp932).
std::string_view ByteOrderMark(FileEncoding encoding);

// A text file without a mark may still be UTF-8: well-formed UTF-8 holding a
// character beyond ASCII is read as such (code page 932's kana and kanji
// almost never form it), anything else as code page 932.
FileEncoding DetectEncodingWithoutMark(std::string_view bytes);

} // namespace q17::text
