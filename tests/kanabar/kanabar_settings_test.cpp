// Kanabar's settings file from outside: the host's class, and files that are
// damaged or hostile, which must give defaults and never stop the bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "kanabar/form_main.h"
#include "tests/kanabar/kanabar_rig.h"
#include "tests/support/key_sequence.h"
#include "tests/support/wait.h"

namespace q17::test {
namespace {

using namespace q17::kanabar;

struct DockCase {
    const char* name;
    std::string ini;
    bool docks; // under a Q17 stand-in at (100, 50)-(746, 519), else at its own place
};

std::string Garbage() {
    std::string bytes;
    for (int i = 0; i < 70000; ++i) {
        bytes += static_cast<char>((i * 131 + 7) % 256);
    }
    return bytes;
}

const DockCase kDockCases[] = {
    {"Empty", "", true},
    {"NoSection", "PosLeft=1\r\nQ17ClassName=Nothing\r\n", true},
    {"OtherSection", "[Other]\r\nQ17ClassName=Nothing\r\n", true},
    {"Garbage", Garbage(), true},
    {"MegabyteLine",
     "[Env]\r\nTiming=" + std::string(1 << 20, '7') +
         "\r\nQ17ClassName=" + std::string(1 << 20, 'x') + "\r\n",
     false},
    {"LongClassName", "[Env]\r\nQ17ClassName=" + std::string(300, 'Q') + "\r\n", false},
    {"DuplicateKeys", "[Env]\r\nQ17ClassName=Q17p2 WinUI\r\nQ17ClassName=Nothing\r\n", true},
    {"LowerCaseKey", "[env]\r\nq17classname=Nothing\r\n", false},
};

void PrintTo(const DockCase& c, std::ostream* out) {
    *out << c.name;
}

class KanabarSettingsFile : public ::testing::TestWithParam<DockCase> {};

TEST_P(KanabarSettingsFile, StartsAndDocksOrStays) {
    StandinEmulator host(L"Q17", {}, kDockHost);
    ASSERT_TRUE(host.ready());
    KanabarUnderTest bar(&GetParam().ini);
    ASSERT_TRUE(bar.ready());
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Its own place, (366, 736), kept on the work area.
    const int ownTop = std::min<int>(736, work.bottom - 56);
    RECT rect = bar.BarRect();
    EXPECT_EQ(rect.left, GetParam().docks ? 100 : 366);
    EXPECT_EQ(rect.top, GetParam().docks ? 519 : ownTop);
    EXPECT_EQ(bar.OpenMessageBoxes(), 0);
    EXPECT_TRUE(bar.process().running());
}

INSTANTIATE_TEST_SUITE_P(Files, KanabarSettingsFile, ::testing::ValuesIn(kDockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KanabarHostClass, TheClassSettingChoosesTheHost) {
    const std::string ini = "[Env]\r\nQ17ClassName=PC88EmuWClass\r\nTiming=0x0\r\n";
    StandinEmulator q17(L"Q17", {}, StandinRect{10, 10, 300, 200});
    StandinEmulator p8w(L"P8W", {}, kDockHost);
    ASSERT_TRUE(q17.ready());
    ASSERT_TRUE(p8w.ready());
    KanabarUnderTest bar(&ini);
    ASSERT_TRUE(bar.ready());
    EXPECT_EQ(bar.BarRect().left, 100);
    EXPECT_EQ(bar.BarRect().top, 519);
    bar.Click(IDC_BTNSEND);
    const std::vector<KeyRow> sent = {{WM_KEYDOWN, VK_RETURN, 1}, {WM_KEYUP, VK_RETURN, 1}};
    p8w.WaitForKeys(sent.size());
    ExpectKeySequence(sent, KeysBeforeFence(p8w));
    EXPECT_TRUE(q17.Keys().empty());
}

} // namespace
} // namespace q17::test
