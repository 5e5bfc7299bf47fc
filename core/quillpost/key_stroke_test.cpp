// One key stroke: the messages of each action bit, their order, lParams and
// waits.
#include "core/quillpost/key_stroke.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/quillpost/recording_port.h"

namespace q17::quillpost {
namespace {

using test::Down;
using test::ExpectCalls;
using test::RecordingPort;
using test::Repeat;
using test::Slept;
using test::Up;

TEST(PostKeyStroke, PostsEachActionInPressRepeatReleaseOrderWithItsWait) {
    struct Case {
        std::uint8_t actions;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {KeyPress, {Down('T'), Slept(40)}},
        {KeyRelease, {Up('T'), Slept(20)}},
        {KeyRepeat, {Repeat('T'), Slept(20)}},
        {KeyPress | KeyRelease, {Down('T'), Slept(40), Up('T'), Slept(20)}},
        {KeyPress | KeyRepeat | KeyRelease,
         {Down('T'), Slept(40), Repeat('T'), Slept(20), Up('T'), Slept(20)}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "actions " << int{c.actions});
        RecordingPort port;
        PostKeyStroke(port, 20, 'T', c.actions, false);
        ExpectCalls(c.rows, port.calls);
    }
}

TEST(PostKeyStroke, APressWaitsTwiceEvenTheLongestWait) {
    for (std::int32_t wait : {std::int32_t{1} << 30, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(wait);
        RecordingPort port;
        PostKeyStroke(port, wait, 'T', KeyPress | KeyRelease, false);
        ExpectCalls({Down('T'), Slept(std::int64_t{wait} * 2), Up('T'), Slept(wait)}, port.calls);
        EXPECT_EQ(port.sleptMs, std::int64_t{wait} * 3);
    }
}

TEST(PostKeyStroke, CarriesScanCodeAndExtendedBitInEveryMessage) {
    RecordingPort port;
    PostKeyStroke(port, 10, 0x26, KeyPress | KeyRelease, true);
    ExpectCalls({Down(0x26, true), Slept(20), Up(0x26, true), Slept(10)}, port.calls);
    // Independently of the helpers: scan code of VK_UP on the fake layout.
    EXPECT_EQ(KeyParamBase(port, 0x26, true),
              0x01000000u | (std::uint32_t{(0x26 * 7 + 3) & 0xFF} << 16));
}

} // namespace
} // namespace q17::quillpost
