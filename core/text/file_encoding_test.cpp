// Which encoding a text file's first bytes announce.
#include "core/text/file_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace q17::text {
namespace {

TEST(DetectEncoding, TheByteOrderMarkDecides) {
    struct Case {
        std::string bytes;
        FileEncoding encoding;
    } cases[] = {
        {"", FileEncoding::Cp932},
        {"[Options]\r\n", FileEncoding::Cp932},
        {"\xEF\xBB\xBF[Options]", FileEncoding::Utf8},
        {"\xEF\xBB\xBF", FileEncoding::Utf8},
        {"\xEF\xBB", FileEncoding::Cp932}, // a mark cut short is text
        {std::string("\xFF\xFE[\0", 4), FileEncoding::Utf16Le},
        {"\xFE\xFF", FileEncoding::Cp932}, // big-endian UTF-16 is not read as such
        {"\x83\x57\x83\x83", FileEncoding::Cp932},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectEncoding(c.bytes), c.encoding) << c.bytes;
    }
}

TEST(ByteOrderMark, EachEncodingWritesTheMarkItIsDetectedBy) {
    for (FileEncoding encoding : {FileEncoding::Cp932, FileEncoding::Utf8, FileEncoding::Utf16Le}) {
        std::string start = std::string(ByteOrderMark(encoding)) + "[Options]";
        EXPECT_EQ(DetectEncoding(start), encoding);
    }
    EXPECT_TRUE(ByteOrderMark(FileEncoding::Cp932).empty());
}

TEST(DetectEncodingWithoutMark, AMarkDecidesElseWellFormedUtf8BeyondAscii) {
    struct Case {
        std::string bytes;
        FileEncoding encoding;
    } cases[] = {
        {"10 PRINT\r\n", FileEncoding::Cp932},
        {"10 PRINT \"\xE3\x81\x8B\"", FileEncoding::Utf8},
        {"10 PRINT \"\xB6\xC5\"", FileEncoding::Cp932},
        {"\x82\xA9\x82\xC8", FileEncoding::Cp932},
        {"\xEF\xBB\xBF"
         "10",
         FileEncoding::Utf8},
        {std::string("\xFF\xFE"
                     "1\0",
                     4),
         FileEncoding::Utf16Le},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectEncodingWithoutMark(c.bytes), c.encoding) << c.bytes;
    }
}

} // namespace
} // namespace q17::text
