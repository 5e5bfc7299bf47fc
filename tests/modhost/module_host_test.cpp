// The module host with a plug-in of the Q17CreateModule kind: the calls it
// sees in the log, port routing through the bindings, syncs, the scheduler,
// the output, and the options that take interfaces away or refuse the bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "tests/modhost/host_fixture.h"
#include "tests/support/concat.h"

namespace q17::modhost::test {
namespace {

using q17::test::Concat;

SessionOptions ModuleOptions() {
    SessionOptions options;
    options.plugin = BesideTest(L"TestModule.q17");
    options.blockFrames = 256;
    options.duration = 30000;
    return options;
}

const std::vector<std::string> kCreation = {
    "host> Q17CreateModule(services)",
    "module> FindInterface(services, {328ABDEB-7E10-11D3-BD4F-00A0C90AC9DA} PortBus) = bus",
    "module> FindInterface(services, {328ABDF2-7E10-11D3-BD4F-00A0C90AC9DA} SoundMixer) = mixer",
    "module> FindInterface(services, {328ABDF3-7E10-11D3-BD4F-00A0C90AC9DA} EventScheduler) = "
    "scheduler",
    "module> AttachDevice(bus, device1, [0x103 write 0 0x104 write 1 0x105 read 0]) = true",
    "module> AttachSource(mixer, source1)",
    "host< Q17CreateModule = module1",
};

TEST(ModuleHost, LogsTheModulesCallsInOrderWithArguments) {
    HostRun run = RunHost(ModuleOptions(), "1 0x103 1000\n"
                                           "2 0x104 20000\n"
                                           "3 0x105 ?\n"
                                           "5.5 0x103 40000\n"
                                           "6 0x106 1\n");
    ASSERT_TRUE(run.ran);
    std::vector<std::string> expected =
        Concat({kCreation,
                {
                    "script> write 0x103 = 0x3E8",
                    "host> device1.GetDescriptor()",
                    "host< device1.GetDescriptor() = descriptor",
                    "host> module+*(device1, 0x103, 0x3E8)",
                    "module> SyncSource(mixer, source1) at frame 44",
                    "host> source1.SetRate(44100)",
                    "host< source1.SetRate(44100) = true",
                    "script> write 0x104 = 0x4E20",
                    "host> module+*(device1, 0x104, 0x4E20)",
                    "module> ScheduleEvent(scheduler, 20000, device1, module+*, 20, 0)",
                    "script> read 0x105",
                    "host> module+*(device1, 0x105)",
                    "host< module+*(device1, 0x105) = 0xE8",
                    "script> write 0x103 = 0x9C40",
                    "host> module+*(device1, 0x103, 0x9C40)",
                    "module> SyncSource(mixer, source1) at frame 242",
                    "script> write 0x106 = 0x01",
                    "host: no device writes port 0x106",
                    "host> event module+*(device1, 20)",
                    "module> SyncSource(mixer, source1) at frame 970",
                    "module> CurrentTime(scheduler) = 22000",
                    "host> module1.Release()",
                    "module> DetachSource(mixer, source1)",
                    "module> DetachDevice(bus, device1)",
                }});
    EXPECT_TRUE(SameLines(expected, Calls(run.log)));
    // The event ran at its moment: 2 ms + 20000 units of one microsecond.
    auto event = std::find_if(run.log.begin(), run.log.end(), [](const std::string& line) {
        return line.find("host> event") != std::string::npos;
    });
    ASSERT_NE(event, run.log.end());
    EXPECT_TRUE(event->starts_with("22000 ")) << *event;
}

TEST(ModuleHost, SyncsMixUpToThePresentSoChangesStartAtTheirFrame) {
    HostRun run = RunHost(ModuleOptions(), "1 0x103 1000\n"
                                           "2 0x104 20000\n"
                                           "5.5 0x103 40000\n");
    ASSERT_TRUE(run.ran);
    ASSERT_EQ(run.frames.size(), 1323u); // 30 ms at 44100 Hz
    auto levelAt = [&run](size_t frame) { return run.frames[frame].left; };
    EXPECT_EQ(levelAt(43), 0);
    EXPECT_EQ(levelAt(44), 1000); // 1 ms
    EXPECT_EQ(levelAt(241), 1000);
    EXPECT_EQ(levelAt(242), 40000); // 5.5 ms, not clipped before the file
    EXPECT_EQ(run.frames[242].right, -40000);
    EXPECT_EQ(levelAt(969), 40000);
    EXPECT_EQ(levelAt(970), 20000); // the event at 22 ms
    EXPECT_EQ(levelAt(1322), 20000);
}

TEST(ModuleHost, MixesInContiguousPiecesThatNeverCrossABlock) {
    HostRun run = RunHost(ModuleOptions(), "1 0x103 1\n2.9 0x103 2\n9 0x103 3\n");
    ASSERT_TRUE(run.ran);
    static const std::regex mix("source1\\.Mix\\(frame ([0-9]+), ([0-9]+)\\)$");
    uint64_t next = 0;
    int pieces = 0;
    for (const std::string& line : run.log) {
        std::smatch m;
        if (std::regex_search(line, m, mix)) {
            uint64_t first = std::stoull(m[1]);
            uint64_t count = std::stoull(m[2]);
            EXPECT_EQ(first, next) << line;
            EXPECT_GT(count, 0u) << line;
            EXPECT_EQ(first / 256, (first + count - 1) / 256) << line;
            next = first + count;
            ++pieces;
        }
    }
    EXPECT_EQ(next, 1323u);
    EXPECT_EQ(pieces, 6 + 3); // 1323 frames are 6 blocks, and each sync adds one piece
}

TEST(ModuleHost, CancelEventsDropsThePendingEvent) {
    HostRun run = RunHost(ModuleOptions(), "1 0x104 5000\n2 0x104 9000\n3 0x104 0\n");
    ASSERT_TRUE(run.ran);
    std::vector<std::string> calls = Calls(run.log);
    std::vector<std::string> expected = {
        "module> ScheduleEvent(scheduler, 5000, device1, module+*, 5, 0)",
        "module> ScheduleEvent(scheduler, 9000, device1, module+*, 9, 0)",
        "module> CancelEvents(scheduler, device1): 2 dropped",
    };
    std::vector<std::string> scheduling;
    for (const std::string& call : calls) {
        if (call.starts_with("module> ScheduleEvent") || call.starts_with("module> CancelEvents") ||
            call.starts_with("host> event")) {
            scheduling.push_back(call);
        }
    }
    EXPECT_TRUE(SameLines(expected, scheduling));
}

TEST(ModuleHost, DetachingTheDeviceDropsItsPendingEvents) {
    HostRun run = RunHost(ModuleOptions(), "1 0x104 50000\n"); // due after the end, at 51 ms
    ASSERT_TRUE(run.ran);
    std::vector<std::string> calls = Calls(run.log);
    EXPECT_EQ(std::count(calls.begin(), calls.end(),
                         "module> ScheduleEvent(scheduler, 50000, device1, module+*, 50, 0)"),
              1);
    // Nothing follows the release: no event reaches the freed module, and
    // no event was left pending.
    std::vector<std::string> tail(calls.end() - 3, calls.end());
    EXPECT_TRUE(SameLines({"host> module1.Release()", "module> DetachSource(mixer, source1)",
                           "module> DetachDevice(bus, device1)"},
                          tail));
}

TEST(ModuleHost, EventsComeDueInTimeOrderWithTiesInScheduleOrder) {
    HostRun run = RunHost(ModuleOptions(), "1 0x104 9000\n2 0x104 3000\n4 0x104 1000\n");
    ASSERT_TRUE(run.ran);
    std::vector<std::string> due;
    for (const std::string& line : Calls(run.log)) {
        if (line.starts_with("host> event")) {
            due.push_back(line);
        }
    }
    std::vector<std::string> times;
    for (const std::string& line : run.log) {
        if (line.find("host> event") != std::string::npos) {
            times.push_back(line.substr(0, line.find(' ')));
        }
    }
    EXPECT_TRUE(SameLines({"host> event module+*(device1, 3)", "host> event module+*(device1, 1)",
                           "host> event module+*(device1, 9)"},
                          due));
    EXPECT_EQ(times, (std::vector<std::string>{"5000", "5000", "10000"}));
}

TEST(ModuleHost, AMissingInterfaceIsAskedForYetFailsTheModule) {
    struct Case {
        bool ModuleHostOptions::*missing;
        int line; // of kCreation whose answer becomes null
    } cases[] = {{&ModuleHostOptions::offerBus, 1},
                 {&ModuleHostOptions::offerMixer, 2},
                 {&ModuleHostOptions::offerScheduler, 3}};
    for (const Case& c : cases) {
        SessionOptions options = ModuleOptions();
        options.module.*c.missing = false;
        HostRun run = RunHost(options, "1 0x103 1000\n");
        EXPECT_FALSE(run.ran);
        std::vector<std::string> expected(kCreation.begin(), kCreation.begin() + 4);
        std::string& answer = expected[c.line];
        answer = answer.substr(0, answer.rfind(" = ")) + " = null";
        expected.push_back("host< Q17CreateModule = null");
        EXPECT_TRUE(SameLines(expected, Calls(run.log))) << "missing interface " << c.line;
    }
}

TEST(ModuleHost, ARefusingBusFailsTheModuleWithNothingAttached) {
    SessionOptions options = ModuleOptions();
    options.module.refuseAttach = true;
    HostRun run = RunHost(options, "1 0x103 1000\n");
    EXPECT_FALSE(run.ran);
    std::vector<std::string> expected(kCreation.begin(), kCreation.begin() + 4);
    expected.push_back(
        "module> AttachDevice(bus, device1, [0x103 write 0 0x104 write 1 0x105 read 0]) = false");
    expected.push_back("host< Q17CreateModule = null");
    EXPECT_TRUE(SameLines(expected, Calls(run.log)));
}

TEST(ModuleHost, ANonPluginIsReportedAndNotRun) {
    SessionOptions options = ModuleOptions();
    options.plugin = BesideTest(L"NoSuchPlugin.q17");
    HostRun run = RunHost(options, "");
    EXPECT_FALSE(run.ran);
    EXPECT_TRUE(SameLines(
        {"host: not a plug-in (no Q17CreateModule, nor Connect and Disconnect), or cannot load it"},
        Calls(run.log)));
}

} // namespace
} // namespace q17::modhost::test
