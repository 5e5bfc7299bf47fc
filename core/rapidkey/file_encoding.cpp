// Byte-order marks of the settings file's encodings.
#include "core/rapidkey/file_encoding.h"

namespace q17::rapidkey {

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

} // namespace q17::rapidkey
