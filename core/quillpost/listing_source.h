// A listing file's bytes as text: the encoding from its mark (or its UTF-8
// form), code page 932 decoded by the caller's table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace q17::quillpost {

using Cp932Decoder = std::function<std::u16string(std::string_view)>;

// The text of a file, without its byte-order mark; nothing when it is no
// text (it holds a NUL character, as binary files do).
std::optional<std::u16string> ListingTextOf(std::string_view bytes, const Cp932Decoder& cp932);

} // namespace q17::quillpost
