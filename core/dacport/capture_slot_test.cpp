// One capture file per process: a second capture is refused without touching
// the file, and a file that cannot be made gives no capture.
#include "core/dacport/capture_slot.h"

#include <gtest/gtest.h>

#include "core/dacport/test_fakes.h"

namespace q17::dacport {
namespace {

using testing::ManualClock;
using testing::MemoryFiles;
using testing::Read32;

class DacportCaptureSlot : public ::testing::Test {
  protected:
    MemoryFiles files;
    ManualClock clock;
    CaptureSlot slot{files, clock};
};

TEST_F(DacportCaptureSlot, RefusesASecondCaptureWithoutMakingAFile) {
    CaptureStream* first = slot.Open(4000);
    ASSERT_NE(first, nullptr);
    first->Record(1);
    EXPECT_EQ(slot.Open(8000), nullptr);
    EXPECT_EQ(files.created.size(), 1u);
    slot.Close(first);
    EXPECT_EQ(Read32(files.created[0]->bytes, 24), 4000u);
    EXPECT_EQ(Read32(files.created[0]->bytes, 40), 4u);
}

TEST_F(DacportCaptureSlot, OpensAgainOnceTheCaptureIsClosed) {
    CaptureStream* first = slot.Open(4000);
    first->Record(1);
    slot.Close(first);
    EXPECT_NE(slot.Open(11025), nullptr);
    ASSERT_EQ(files.created.size(), 2u);
    EXPECT_EQ(Read32(files.created[0]->bytes, 40), 4u) << "the first file was finished";
}

TEST_F(DacportCaptureSlot, NoCaptureWhenTheFileCannotBeMade) {
    files.fail = true;
    EXPECT_EQ(slot.Open(4000), nullptr);
    files.fail = false;
    EXPECT_NE(slot.Open(4000), nullptr) << "a failed attempt leaves the slot free";
}

TEST_F(DacportCaptureSlot, ClosingAStreamThatIsNotOpenChangesNothing) {
    CaptureStream* open = slot.Open(4000);
    open->Record(1);
    slot.Close(nullptr);
    EXPECT_EQ(files.created[0]->bytes.size(), 44u) << "the frame is still buffered";
    EXPECT_EQ(slot.Open(4000), nullptr) << "still open";
    slot.Close(open);
    EXPECT_EQ(files.created[0]->bytes.size(), 48u);
}

} // namespace
} // namespace q17::dacport
