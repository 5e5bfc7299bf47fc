// The firing engine's timelines on a virtual clock.
#include "core/rapidkey/firing_engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

namespace q17::rapidkey {
namespace {

struct Row {
    std::int64_t t;
    std::uint32_t message;
    std::uint8_t vk;
    std::uint32_t lParam;
    bool operator==(const Row&) const = default;
};

constexpr std::uint32_t kDown = host::msg::KeyDown;
constexpr std::uint32_t kUp = host::msg::KeyUp;
constexpr std::uint32_t kPressEnded = 0xE0D; // a log row for the bar's notification

// Records posts, sleeps and timers against a virtual clock. Timers that
// fall due together fire in the order of their ids.
class RecordingHost : public EngineHost {
  public:
    std::int64_t now = 0;
    std::vector<Row> log;
    std::vector<bool> busy;
    std::map<int, std::pair<std::int32_t, std::int64_t>> timers; // id -> period, due

    void PostKey(std::uint32_t message, std::uint8_t vk, std::uint32_t lParam) override {
        log.push_back({now, message, vk, lParam});
    }
    void Sleep(std::int32_t ms) override { now += ms; }
    void SetTimer(int id, std::int32_t period) override { timers[id] = {period, now + period}; }
    void KillTimer(int id) override { timers.erase(id); }
    void PressEnded() override { log.push_back({now, kPressEnded, 0, 0}); }
    void SetBusy(bool on) override { busy.push_back(on); }

    // Fires every timer that falls due up to `until`, then sets the clock there.
    void RunUntil(FiringEngine& engine, std::int64_t until) {
        for (;;) {
            auto next = timers.end();
            for (auto it = timers.begin(); it != timers.end(); ++it) {
                if (next == timers.end() || it->second.second < next->second.second) {
                    next = it;
                }
            }
            if (next == timers.end() || next->second.second > until) {
                break;
            }
            now = next->second.second;
            next->second.second = now + next->second.first;
            engine.OnTimer(next->first);
        }
        now = std::max(now, until);
    }
};

std::string Dump(const std::vector<Row>& rows, std::size_t i) {
    if (i >= rows.size()) {
        return "-";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%5lld %s %02X %08X", static_cast<long long>(rows[i].t),
                  rows[i].message == kDown ? "down"
                  : rows[i].message == kUp ? "up  "
                                           : "end ",
                  rows[i].vk, rows[i].lParam);
    return text;
}

void ExpectTimeline(const std::vector<Row>& expected, const std::vector<Row>& actual) {
    if (expected == actual) {
        return;
    }
    std::ostringstream table;
    table << "expected                      | recorded\n";
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        std::string left = Dump(expected, i);
        table << left << std::string(30 - std::min<std::size_t>(left.size(), 29), ' ') << "| "
              << Dump(actual, i)
              << (i < expected.size() && i < actual.size() && expected[i] == actual[i] ? ""
                                                                                       : "   <==")
              << '\n';
    }
    ADD_FAILURE() << table.str();
}

constexpr std::uint8_t kA = 0x41;
constexpr std::uint32_t kABits = 0x001E0000;
constexpr std::uint8_t kCtrl = 0x11;
constexpr std::uint32_t kRightCtrlBits = 0x011D0000;

Row Down(std::int64_t t) {
    return {t, kDown, kA, 0x00000001 | kABits};
}
Row Repeat(std::int64_t t) {
    return {t, kDown, kA, 0x40000001 | kABits};
}
Row Up(std::int64_t t) {
    return {t, kUp, kA, 0xC0000001 | kABits};
}
Row Ended(std::int64_t t) {
    return {t, kPressEnded, 0, 0};
}

struct EngineTest : ::testing::Test {
    KeySet keys{{kA}, {kABits}, 0};
    RecordingHost host;
    FiringEngine engine{keys, host};
};

TEST_F(EngineTest, SinglePressTimelines) {
    struct Case {
        std::int32_t hold;
        std::vector<Row> rows;
    } cases[] = {
        {250, {Down(0), Up(250), Ended(250)}},
        {251, {Down(0), Repeat(200), Up(251), Ended(251)}},
        {1000,
         {Down(0), Repeat(200), Repeat(400), Repeat(600), Repeat(800), Up(1000), Ended(1000)}},
        {0, {Down(0), Up(10), Ended(10)}}, // below the timer minimum: 10 ms
        {-40, {Down(0), Up(10), Ended(10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        RecordingHost fresh;
        FiringEngine single(keys, fresh);
        single.StartSingle(c.hold);
        fresh.RunUntil(single, 5000);
        ExpectTimeline(c.rows, fresh.log);
        EXPECT_FALSE(single.RapidRunning());
        EXPECT_TRUE(fresh.timers.empty());
        EXPECT_EQ(fresh.busy, (std::vector<bool>{true, false}));
    }
}

TEST_F(EngineTest, RapidFireAtInterval100And102HoldsFor75WithGapsOf50) {
    for (std::int32_t interval : {100, 102}) {
        RecordingHost fresh;
        FiringEngine rapid(keys, fresh);
        rapid.StartRapid(interval);
        EXPECT_EQ(rapid.HoldTime(), 75);
        fresh.RunUntil(rapid, 400);
        ExpectTimeline({Down(0), Up(75), Down(125), Up(200), Down(250), Up(325), Down(375)},
                       fresh.log);
    }
}

TEST_F(EngineTest, RapidFireAtInterval400RepeatsOncePerHold) {
    engine.StartRapid(400);
    host.RunUntil(engine, 1100);
    ExpectTimeline({Down(0), Repeat(200), Up(300), Down(350), Repeat(550), Up(650), Down(700),
                    Repeat(900), Up(1000), Down(1050)},
                   host.log);
    EXPECT_EQ(host.busy, std::vector<bool>{true}); // busy through the gaps
}

TEST_F(EngineTest, StopWhileHoldingEndsThePressNormally) {
    engine.StartRapid(400);
    host.RunUntil(engine, 250);
    engine.StopRapid();
    host.RunUntil(engine, 2000);
    ExpectTimeline({Down(0), Repeat(200), Up(300), Ended(300)}, host.log);
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
}

TEST_F(EngineTest, StopDuringTheGapGoesIdleAtOnce) {
    engine.StartRapid(400);
    host.RunUntil(engine, 320);
    engine.StopRapid();
    host.RunUntil(engine, 2000);
    ExpectTimeline({Down(0), Repeat(200), Up(300)}, host.log);
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
}

TEST_F(EngineTest, ClosingDuringAHoldKillsTheTimersAndStillReleases) {
    engine.StartSingle(1000);
    host.RunUntil(engine, 500);
    engine.StopTimers();
    engine.ReleaseAllKeys();
    host.RunUntil(engine, 3000);
    ExpectTimeline({Down(0), Repeat(200), Repeat(400), Up(500)}, host.log);
    EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
}

TEST_F(EngineTest, OrderedKeysPauseAfterEachFirstKeyDownOnly) {
    keys = {{kCtrl, kA}, {kRightCtrlBits, kABits}, 40};
    engine.StartSingle(300);
    host.RunUntil(engine, 1000);
    ExpectTimeline({{0, kDown, kCtrl, 0x00000001 | kRightCtrlBits},
                    {40, kDown, kA, 0x00000001 | kABits},
                    {280, kDown, kCtrl, 0x40000001 | kRightCtrlBits},
                    {280, kDown, kA, 0x40000001 | kABits},
                    {380, kUp, kCtrl, 0xC0000001 | kRightCtrlBits},
                    {380, kUp, kA, 0xC0000001 | kABits},
                    Ended(380)},
                   host.log);
}

TEST_F(EngineTest, AnEmptySetPostsNothingButTimesAsUsual) {
    keys.Clear();
    engine.StartSingle(600);
    host.RunUntil(engine, 1000);
    ExpectTimeline({Ended(600)}, host.log);
}

TEST_F(EngineTest, PostsAtMost256Keys) {
    keys = {std::vector<std::uint8_t>(300, kA), std::vector<std::uint32_t>(300, kABits), 0};
    engine.StartSingle(100);
    EXPECT_EQ(host.log.size(), kMaxKeys);
    engine.ReleaseAllKeys();
    EXPECT_EQ(host.log.size(), 2 * kMaxKeys);
}

constexpr std::uint8_t kB = 0x42;
constexpr std::uint32_t kBBits = 0x00300000;

// The current set changes while a press holds its keys (a stored set loaded
// or the set cleared right after a stop): the keys that went down repeat
// and go up, none of the new set.
TEST_F(EngineTest, APressRepeatsAndReleasesTheKeysThatWentDown) {
    struct Case {
        const char* name;
        void (*act)(FiringEngine&, RecordingHost&, KeySet&);
        std::vector<Row> rows;
    } cases[] = {
        {"stop, then another set",
         [](FiringEngine& e, RecordingHost& h, KeySet& k) {
             e.StartRapid(400);
             h.RunUntil(e, 100);
             e.StopRapid();
             k = {{kB}, {kBBits}, 0};
             h.RunUntil(e, 2000);
         },
         {Down(0), Up(300), Ended(300)}}, // a stop ends the repeats
        {"cleared during a hold",
         [](FiringEngine& e, RecordingHost& h, KeySet& k) {
             e.StartSingle(500);
             h.RunUntil(e, 100);
             k.Clear();
             h.RunUntil(e, 2000);
         },
         {Down(0), Repeat(200), Repeat(400), Up(500), Ended(500)}},
        {"closed after the set changed",
         [](FiringEngine& e, RecordingHost& h, KeySet& k) {
             e.StartSingle(5000);
             h.RunUntil(e, 100);
             k = {{kB}, {kBBits}, 0};
             e.StopTimers();
             e.ReleaseAllKeys();
             e.ReleaseAllKeys(); // nothing is down any more
         },
         {Down(0), Up(100)}},
        {"closed while idle",
         [](FiringEngine& e, RecordingHost& h, KeySet&) {
             e.StartSingle(100);
             h.RunUntil(e, 1000);
             e.StopTimers();
             e.ReleaseAllKeys();
         },
         {Down(0), Up(100), Ended(100)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeySet current{{kA}, {kABits}, 0};
        RecordingHost fresh;
        FiringEngine fired(current, fresh);
        c.act(fired, fresh, current);
        ExpectTimeline(c.rows, fresh.log);
        EXPECT_FALSE(fired.KeysDown());
    }
}

TEST_F(EngineTest, TheNextRapidPressTakesTheSetAsItIsThen) {
    engine.StartRapid(100);
    host.RunUntil(engine, 100);
    keys = {{kB}, {kBBits}, 0};
    host.RunUntil(engine, 130);
    ExpectTimeline({Down(0), Up(75), {125, kDown, kB, 0x00000001 | kBBits}}, host.log);
    EXPECT_TRUE(engine.KeysDown());
}

} // namespace
} // namespace q17::rapidkey
