// The listing's parts on the platform: each character converts as the text
// field converts it (the field's own LCMapString conversion), and listing
// files are read in every encoding, code page 932 through its real table.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/quillpost/listing_text.h"
#include "quillpost/half_kana.h"
#include "quillpost/listing_window.h"

namespace q17::quillpost {
namespace {

bool IsTypeable(std::string_view bytes) {
    for (char ch : bytes) {
        auto byte = static_cast<unsigned char>(ch);
        if (!((byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF))) {
            return false;
        }
    }
    return !bytes.empty();
}

// Every character of the Basic Multilingual Plane: what the listing types is
// what the field gives, and what the listing skips the field cannot type
// either (it drops it, keeps it double-byte or maps it to a control byte) or
// types as the "?" of a character that code page 932 lacks.
TEST(ListingHalfWidth, EveryCharacterAsTheTextFieldConvertsIt) {
    int differing = 0;
    for (char32_t ch = 0x20; ch < 0xFFFE; ++ch) {
        // The yen signs and ＼ (which the field keeps full-width) are typed
        // on the yen key in a listing.
        bool yenKey = ch == 0x00A5 || ch == 0xFFE5 || ch == 0xFF3C;
        if ((ch >= 0xD800 && ch <= 0xDFFF) || ch == '\t' || yenKey) {
            continue;
        }
        std::string listing(ListingHalfWidth(ch).view());
        std::string field = ToHalfKana(std::wstring(1, static_cast<wchar_t>(ch)));
        bool same = listing.empty() ? !IsTypeable(field) || field == "?" : listing == field;
        if (!same && ++differing <= 20) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(ch) << ": listing \""
                          << listing << "\", field \"" << field << "\"";
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(ReadListingFile, EveryEncodingAndTheMessagesForNoText) {
    const std::u16string expected = u"10 PRINT \"かｶ漢\"\r\n";
    const std::string files[] = {
        "10 PRINT \"\x82\xA9\xB6\x8A\xBF\"\r\n",
        "10 PRINT \"\xE3\x81\x8B\xEF\xBD\xB6\xE6\xBC\xA2\"\r\n",
        "\xEF\xBB\xBF"
        "10 PRINT \"\xE3\x81\x8B\xEF\xBD\xB6\xE6\xBC\xA2\"\r\n",
    };
    const std::wstring path = L"listing-parts-test.txt";
    auto write = [&](const std::string& bytes) {
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    };
    for (const std::string& bytes : files) {
        write(bytes);
        ListingFile file = ReadListingFile(path);
        EXPECT_EQ(file.text, expected) << bytes;
    }
    write(std::string("MZ\x90\0", 4));
    ListingFile binary = ReadListingFile(path);
    EXPECT_FALSE(binary.text);
    EXPECT_EQ(binary.message, L"テキストファイルではありません。\n" + path);
    DeleteFileW(path.c_str());
    ListingFile missing = ReadListingFile(path);
    EXPECT_FALSE(missing.text);
    EXPECT_EQ(missing.message.rfind(L"ファイルを読み込めません。\n" + path + L"\n", 0), 0u)
        << missing.message.size();
}

} // namespace
} // namespace q17::quillpost
