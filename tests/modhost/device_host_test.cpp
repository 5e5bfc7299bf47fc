// The module host with a plug-in of the Connect/Disconnect kind: the record
// it hands over and reads back, the port lists, SyncSound, the reserved
// entries of its function table, the output, and wrong check words.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/modhost/host_fixture.h"

namespace q17::modhost::test {
namespace {

SessionOptions DeviceOptions() {
    SessionOptions options;
    options.plugin = BesideTest(L"TestDevice.q17");
    options.rate = 8000;
    options.blockFrames = 64;
    options.duration = 20000;
    return options;
}

const std::vector<std::string> kConnect = {
    "host> Connect(context, functions, record) with check words 48, 258",
    "host< Connect = device1",
    "host: record: connected 1, write ports [0x10 0x40], read ports [0x40], Mix module+*, "
    "SetRate module+*, WritePort module+*, ReadPort module+*",
};

TEST(DeviceHost, LogsConnectRoutingSyncsAndDisconnect) {
    HostRun run = RunHost(DeviceOptions(), "0 0x40 ?\n"
                                           "1 0x10 0xC0\n"
                                           "2 0x40 1\n"
                                           "2.5 0x41 ?\n"
                                           "3 0x10 0x00\n");
    ASSERT_TRUE(run.ran);
    std::vector<std::string> expected = kConnect;
    for (const char* line : {
             "script> read 0x40",
             "host> ReadPort(device1, 0x40)",
             "host< ReadPort(device1, 0x40) = 0xFE",
             "script> write 0x10 = 0xC0",
             "host> WritePort(device1, 0x10, 0xC0)",
             "module> SyncSound(context) at frame 8",
             "host> SetRate(device1, 8000)",
             "host< SetRate(device1, 8000) = true",
             "script> write 0x40 = 0x01",
             "host> WritePort(device1, 0x40, 0x01)",
             "script> read 0x41",
             "host: no device reads port 0x41: 0xFF",
             "script> write 0x10 = 0x00",
             "host> WritePort(device1, 0x10, 0x00)",
             "module> SyncSound(context) at frame 24",
             "host> Disconnect(device1)",
             "host< Disconnect(device1) = true",
         }) {
        expected.push_back(line);
    }
    EXPECT_TRUE(SameLines(expected, Calls(run.log)));
}

// A wait stalls the host where it stands in the script: logged in its place,
// at the moment of the script.
TEST(DeviceHost, AWaitIsLoggedInItsPlace) {
    HostRun run = RunHost(DeviceOptions(), "1 0x10 0xC0\n"
                                           "1 wait 0\n"
                                           "1 0x40 0\n");
    ASSERT_TRUE(run.ran);
    std::vector<std::string> expected = kConnect;
    for (const char* line : {
             "script> write 0x10 = 0xC0",
             "host> WritePort(device1, 0x10, 0xC0)",
             "module> SyncSound(context) at frame 8",
             "host> SetRate(device1, 8000)",
             "host< SetRate(device1, 8000) = true",
             "script> wait 0 ms",
             "script> write 0x40 = 0x00",
             "host> WritePort(device1, 0x40, 0x00)",
             "host> Disconnect(device1)",
             "host< Disconnect(device1) = true",
         }) {
        expected.push_back(line);
    }
    EXPECT_TRUE(SameLines(expected, Calls(run.log)));
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "1000 script> wait 0 ms"), 1);
}

TEST(DeviceHost, HoldsEachSampleFromItsSyncOn) {
    HostRun run = RunHost(DeviceOptions(), "1 0x10 0xC0\n3 0x10 0x00\n");
    ASSERT_TRUE(run.ran);
    ASSERT_EQ(run.frames.size(), 160u); // 20 ms at 8000 Hz
    struct Case {
        size_t frame;
        int32_t value;
    } cases[] = {{0, 0},           {7, 0},           {8, 0x40 * 256},
                 {23, 0x40 * 256}, {24, -128 * 256}, {159, -128 * 256}};
    for (const Case& c : cases) {
        EXPECT_EQ(run.frames[c.frame].left, c.value) << c.frame;
        EXPECT_EQ(run.frames[c.frame].right, c.value) << c.frame;
    }
}

TEST(DeviceHost, WrongCheckWordsLeaveTheRecordUntouched) {
    struct Case {
        uint32_t size;
        uint32_t version;
    } cases[] = {{48, 257}, {47, 258}, {0, 0}, {258, 48}};
    for (const Case& c : cases) {
        SessionOptions options = DeviceOptions();
        options.device.recordSize = c.size;
        options.device.recordVersion = c.version;
        HostRun run = RunHost(options, "1 0x10 0xC0\n");
        EXPECT_FALSE(run.ran);
        std::string words = std::to_string(c.size) + ", " + std::to_string(c.version);
        EXPECT_TRUE(
            SameLines({"host> Connect(context, functions, record) with check words " + words,
                       "host< Connect = null", "host: record untouched"},
                      Calls(run.log)))
            << words;
    }
}

TEST(DeviceHost, ReservedEntriesAreTrapsOrNull) {
    struct Case {
        bool traps;
        std::vector<std::string> afterWrite;
    } cases[] = {
        {true, {"module> HostFunctions entry 3 (at offset 12): not for devices"}},
        {false, {}},
    };
    for (const Case& c : cases) {
        SessionOptions options = DeviceOptions();
        options.device.reservedTraps = c.traps;
        HostRun run = RunHost(options, "1 0x40 0x99\n");
        ASSERT_TRUE(run.ran);
        std::vector<std::string> expected = kConnect;
        expected.push_back("script> write 0x40 = 0x99");
        expected.push_back("host> WritePort(device1, 0x40, 0x99)");
        expected.insert(expected.end(), c.afterWrite.begin(), c.afterWrite.end());
        expected.push_back("host> SetRate(device1, 8000)"); // the first block, at 8 ms
        expected.push_back("host< SetRate(device1, 8000) = true");
        expected.push_back("host> Disconnect(device1)");
        expected.push_back("host< Disconnect(device1) = true");
        EXPECT_TRUE(SameLines(expected, Calls(run.log))) << "traps " << c.traps;
    }
}

} // namespace
} // namespace q17::modhost::test
