// Byte-order marks of text files' encodings.
#include "core/text/file_encoding.h"

#include "core/text/text_encoding.h"

namespace q17::text {

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
} // namespace

FileEncoding DetectEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) {
        return FileEncoding::Utf8;
    }
    if (bytes.starts_with(kUtf16LeMark)) {
        return FileEncoding::Utf16Le;
    }
    return FileEncoding::Cp932;
}

std::string_view ByteOrderMark(FileEncoding encoding) {
    switch (encoding) {
    case FileEncoding::Utf8:
        return kUtf8Mark;
    case FileEncoding::Utf16Le:
        return kUtf16LeMark;
    case FileEncoding::Cp932:
        break;
    }
    return {};
}

FileEncoding DetectEncodingWithoutMark(std::string_view bytes) {
    FileEncoding marked = DetectEncoding(bytes);
    if (marked != FileEncoding::Cp932) {
        return marked;
    }
    return IsUtf8BeyondAscii(bytes) ? FileEncoding::Utf8 : FileEncoding::Cp932;
}

} // namespace q17::text
