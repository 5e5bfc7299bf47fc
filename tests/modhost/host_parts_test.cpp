// The module host's parts on their own: the script parser, block-wise
// mixing with syncs in between, and clipping at the output.
#include <gtest/gtest.h>

#include <climits>

#include "standin/modhost/mixdown.h"
#include "standin/modhost/script.h"
#include "standin/modhost/wav_file.h"

namespace q17::modhost {
namespace {

TEST(ModhostScript, ReadsTimedWritesReadsAndWaits) {
    Script script = ParseScript("# drive status\n"
                                "0 0x103 0x10\n"
                                "  12.5\t259 ?   # a read\n"
                                "\r\n"
                                "12.5 0x10 0xFFFFFFFF\r\n"
                                "12.5 wait 1500\n"
                                "13 wait 0x10\n"
                                "3600000 0xFFFF 0\n"
                                "3600000 wait 3600000\n");
    ASSERT_EQ(script.error, "");
    using enum ScriptAction;
    std::vector<ScriptOp> expected = {{0, 0x103, kWrite, 0x10},
                                      {12500, 259, kRead, 0},
                                      {12500, 0x10, kWrite, 0xFFFFFFFF},
                                      {12500, 0, kWait, 1500},
                                      {13000, 0, kWait, 16},
                                      {3600000000ull, 0xFFFF, kWrite, 0},
                                      {3600000000ull, 0, kWait, 3600000}};
    EXPECT_EQ(script.ops, expected);
}

TEST(ModhostScript, NamesTheFirstBadLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 0x10\n", "line 1: expected <time> <port> <value or ?>, or <time> wait <ms>"},
        {"1 0x10 1 2\n", "line 1: expected <time> <port> <value or ?>, or <time> wait <ms>"},
        {"1 wait\n", "line 1: expected <time> <port> <value or ?>, or <time> wait <ms>"},
        {"1 wait 3600001\n", "line 1: bad wait \"3600001\" (milliseconds, 0 to 3600000)"},
        {"1 wait ?\n", "line 1: bad wait \"?\" (milliseconds, 0 to 3600000)"},
        {"1 wait 1.5\n", "line 1: bad wait \"1.5\" (milliseconds, 0 to 3600000)"},
        {"\n1.2345 0x10 1\n", "line 2: bad time \"1.2345\" (milliseconds, up to 3 decimals)"},
        {"1. 0x10 1\n", "line 1: bad time \"1.\" (milliseconds, up to 3 decimals)"},
        {"-1 0x10 1\n", "line 1: bad time \"-1\" (milliseconds, up to 3 decimals)"},
        {"0x10 0x10 1\n", "line 1: bad time \"0x10\" (milliseconds, up to 3 decimals)"},
        {"3600000.001 0x10 1\n",
         "line 1: bad time \"3600000.001\" (milliseconds, up to 3 decimals)"},
        {"1 0x10000 1\n", "line 1: bad port \"0x10000\" (0 to 0xFFFF)"},
        {"1 0x10 0x100000000\n", "line 1: bad value \"0x100000000\" (0 to 0xFFFFFFFF, or ?)"},
        {"1 0x10 ??\n", "line 1: bad value \"??\" (0 to 0xFFFFFFFF, or ?)"},
        {"1 0x10 0x\n", "line 1: bad value \"0x\" (0 to 0xFFFFFFFF, or ?)"},
        {"5 0x10 1\n4.999 0x10 1\n", "line 2: time goes back"},
    };
    for (const Case& c : cases) {
        Script script = ParseScript(c.text);
        EXPECT_EQ(script.error, c.error) << c.text;
        EXPECT_TRUE(script.ops.empty()) << c.text;
    }
}

// Records each mixing call and fills its frames with their output index.
class IndexSource final : public MixSource {
  public:
    void MixInto(abi::StereoFrame* frames, int32_t count, uint64_t first) override {
        calls.push_back({first, count});
        for (int32_t i = 0; i < count; ++i) {
            frames[i].left += static_cast<int32_t>(first) + i;
            frames[i].right -= static_cast<int32_t>(first) + i;
        }
        if (reenter != nullptr) {
            reentered = reenter->MixUpToNow();
        }
    }
    std::vector<std::pair<uint64_t, int32_t>> calls;
    Mixdown* reenter = nullptr;
    bool reentered = true;
};

class BlockSink final : public FrameSink {
  public:
    void Write(const abi::StereoFrame* frames, size_t count) override {
        sizes.push_back(count);
        this->frames.insert(this->frames.end(), frames, frames + count);
    }
    std::vector<size_t> sizes;
    std::vector<abi::StereoFrame> frames;
};

TEST(ModhostMixdown, MixesUpToThePresentWithinBlocks) {
    BlockSink sink;
    IndexSource source;
    Mixdown mixdown(1000, 4, sink); // one frame per millisecond, blocks of 4
    mixdown.SetSource(&source);
    EXPECT_EQ(mixdown.NextBlockTime(), 4000u);
    mixdown.AdvanceTo(2999); // frame 2 has not begun
    mixdown.MixUpToNow();
    mixdown.AdvanceTo(6500); // a sync past a block end: up to it, then on
    mixdown.MixUpToNow();
    EXPECT_EQ(mixdown.NextBlockTime(), 8000u);
    mixdown.AdvanceTo(6000); // the clock never goes back
    EXPECT_EQ(mixdown.now(), 6500u);
    mixdown.AdvanceTo(9200);
    mixdown.Finish();
    std::vector<std::pair<uint64_t, int32_t>> calls = {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 1}};
    EXPECT_EQ(source.calls, calls);
    EXPECT_EQ(sink.sizes, (std::vector<size_t>{4, 4, 1}));
    ASSERT_EQ(sink.frames.size(), 9u);
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(sink.frames[i].left, i);
        EXPECT_EQ(sink.frames[i].right, -i);
    }
}

TEST(ModhostMixdown, BlockEndsFallOnTheFirstMicrosecondOfTheirFrame) {
    BlockSink sink;
    Mixdown mixdown(44100, 512, sink);
    // Frame 512 begins at 11609.977 us: the block ends at 11610.
    EXPECT_EQ(mixdown.NextBlockTime(), 11610u);
    mixdown.AdvanceTo(11609);
    EXPECT_EQ(mixdown.PresentFrame(), 511u);
    mixdown.AdvanceTo(11610);
    EXPECT_EQ(mixdown.PresentFrame(), 512u);
    mixdown.MixUpToNow();
    EXPECT_EQ(sink.sizes, std::vector<size_t>{512});
}

TEST(ModhostMixdown, IgnoresASyncFromWithinMixing) {
    BlockSink sink;
    IndexSource source;
    Mixdown mixdown(1000, 8, sink);
    source.reenter = &mixdown;
    mixdown.SetSource(&source);
    mixdown.AdvanceTo(3000);
    EXPECT_TRUE(mixdown.MixUpToNow());
    EXPECT_FALSE(source.reentered);
    EXPECT_EQ(source.calls.size(), 1u);
}

TEST(ModhostWavOutput, ClipsTo16BitsOnlyThere) {
    struct Case {
        int32_t mixed;
        int16_t sample;
    } cases[] = {{0, 0},           {32767, 32767},   {32768, 32767},    {-32768, -32768},
                 {-32769, -32768}, {INT_MAX, 32767}, {INT_MIN, -32768}, {-1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClipToSample(c.mixed), c.sample) << c.mixed;
    }
}

} // namespace
} // namespace q17::modhost
