// Decoding a listing file.
#include "core/quillpost/listing_source.h"

#include "core/text/file_encoding.h"
#include "core/text/text_encoding.h"

namespace q17::quillpost {

std::optional<std::u16string> ListingTextOf(std::string_view bytes, const Cp932Decoder& cp932) {
    text::FileEncoding encoding = text::DetectEncodingWithoutMark(bytes);
    if (bytes.starts_with(text::ByteOrderMark(encoding))) {
        bytes.remove_prefix(text::ByteOrderMark(encoding).size());
    }
    std::u16string decoded;
    switch (encoding) {
    case text::FileEncoding::Utf8:
        decoded = text::DecodeUtf8(bytes);
        break;
    case text::FileEncoding::Utf16Le:
        decoded = text::DecodeUtf16Le(bytes);
        break;
    case text::FileEncoding::Cp932:
        decoded = cp932(bytes);
        break;
    }
    if (decoded.find(u'\0') != std::u16string::npos) {
        return std::nullopt;
    }
    return decoded;
}

} // namespace q17::quillpost
