// The real Diskclack.q17 driven through its raw tables by a bare recording
// host: the factory's calls, the static records, the device's default
// operations, SetMixer and Release.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "tests/diskclack/raw_host.h"
#include "tests/diskclack/sound_folder.h"
#include "tests/support/built_files.h"

namespace q17::diskclack::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ModuleTables : public ::testing::Test {
  protected:
    // The sound files in the current directory at creation.
    virtual std::map<std::string, drivesound::testing::Bytes> Sounds() const { return {}; }

    void SetUp() override {
        if (!folder_) {
            folder_.emplace(Sounds());
        }
        library_ = LoadLibraryW(q17::test::DiskclackModule().c_str());
        ASSERT_NE(library_, nullptr);
        create_ = reinterpret_cast<abi::CreateModuleFunction>(
            reinterpret_cast<void*>(GetProcAddress(library_, abi::kCreateModuleExport)));
        ASSERT_NE(create_, nullptr);
        module_ = create_(host_.services());
        ASSERT_NE(module_, nullptr);
        ASSERT_NE(host_.device, nullptr);
        ASSERT_NE(host_.source, nullptr);
        device_ = host_.device;
        source_ = host_.source;
    }
    void TearDown() override {
        if (module_) {
            module_->table->Release(module_);
        }
        if (library_) {
            FreeLibrary(library_);
        }
    }

    abi::PortWriteHandler WriteHandler() {
        return device_->table->GetDescriptor(device_)->writeHandlers[0];
    }

    std::optional<SoundFolder> folder_;
    RawHost host_;
    HMODULE library_ = nullptr;
    abi::CreateModuleFunction create_ = nullptr;
    abi::HostModule* module_ = nullptr;
    abi::PortDevice* device_ = nullptr;
    abi::SoundSource* source_ = nullptr;
};

TEST_F(ModuleTables, CreationAsksForTheThreeInterfacesThenAttaches) {
    EXPECT_THAT(host_.TakeCalls(),
                ElementsAre("FindInterface(PortBus)", "FindInterface(SoundMixer)",
                            "FindInterface(EventScheduler)", "AttachDevice(bus, device)",
                            "AttachSource(mixer, source)"));
    EXPECT_NE(static_cast<void*>(device_), static_cast<void*>(source_))
        << "one object, two interface pointers";
}

TEST_F(ModuleTables, BindingTableIsPortWriteHandlerZeroThenTheEndRecord) {
    const uint8_t expected[] = {0x03, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(host_.bindings, expected, sizeof expected), 0);
}

TEST_F(ModuleTables, DeviceOperationsGiveTheDefaultsAndTheDescriptor) {
    const uint32_t* id = device_->table->GetId(device_);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(*id, 0u);
    const abi::DeviceDescriptor* descriptor = device_->table->GetDescriptor(device_);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor, device_->table->GetDescriptor(device_)) << "a static record";
    EXPECT_EQ(descriptor->readHandlers[0], nullptr) << "no read handlers";
    EXPECT_NE(descriptor->writeHandlers[0], nullptr);
    EXPECT_EQ(descriptor->writeHandlers[1], nullptr);
    EXPECT_EQ(device_->table->GetStateSize(device_), 0u);
    uint8_t state[16] = {};
    EXPECT_FALSE(device_->table->LoadState(device_, state));
    EXPECT_FALSE(device_->table->SaveState(device_, state));
}

TEST_F(ModuleTables, ModuleOffersNoFurtherInterfaces) {
    const abi::InterfaceId other = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    for (const abi::InterfaceId& id :
         {abi::kPortBusId, abi::kSoundMixerId, abi::kEventSchedulerId, other}) {
        EXPECT_EQ(module_->table->FindInterface(module_, &id), nullptr);
    }
}

TEST_F(ModuleTables, SetMixerDetachesFromTheOldAndAttachesToTheNew) {
    host_.TakeCalls();
    EXPECT_TRUE(source_->table->SetMixer(source_, host_.mixer()));
    EXPECT_THAT(host_.TakeCalls(),
                ElementsAre("DetachSource(mixer, source)", "AttachSource(mixer, source)"));
    EXPECT_TRUE(source_->table->SetMixer(source_, host_.otherMixer()));
    EXPECT_THAT(host_.TakeCalls(),
                ElementsAre("DetachSource(mixer, source)", "AttachSource(otherMixer, source)"));
    EXPECT_TRUE(source_->table->SetMixer(source_, nullptr));
    EXPECT_THAT(host_.TakeCalls(), ElementsAre("DetachSource(otherMixer, source)"));
    EXPECT_TRUE(source_->table->SetMixer(source_, nullptr));
    EXPECT_THAT(host_.TakeCalls(), IsEmpty()) << "null on a detached source does nothing";
}

TEST_F(ModuleTables, WriteHandlerSyncsThroughTheSourcePointerAndSchedulesWithTheDevice) {
    host_.TakeCalls();
    const abi::PortWriteHandler write = WriteHandler();
    write(device_, 0x103, 0x01);
    write(device_, 0x103, 0x00);
    EXPECT_THAT(host_.TakeCalls(),
                ElementsAre("SyncSource(mixer, source)", "CancelEvents(device)",
                            "SyncSource(mixer, source)", "ScheduleEvent(20000, device, 0, 0)"));
    ASSERT_NE(host_.lastCallback, nullptr);
    host_.lastCallback(device_, 0);
    EXPECT_THAT(host_.TakeCalls(), IsEmpty()) << "the head-up calls nothing";
}

TEST_F(ModuleTables, NullDevicePointersAreIgnored) {
    host_.TakeCalls();
    WriteHandler()(nullptr, 0x103, 0x10);
    host_.lastCallback = nullptr;
    WriteHandler()(device_, 0x103, 0x01);
    WriteHandler()(device_, 0x103, 0x00);
    ASSERT_NE(host_.lastCallback, nullptr);
    host_.TakeCalls();
    host_.lastCallback(nullptr, 0);
    EXPECT_THAT(host_.TakeCalls(), IsEmpty());
}

TEST_F(ModuleTables, StatusWrittenWhileTheEmulatorHasTheSourceDetachedSyncsNothing) {
    source_->table->SetMixer(source_, nullptr);
    host_.TakeCalls();
    WriteHandler()(device_, 0x103, 0x10);
    EXPECT_THAT(host_.TakeCalls(), IsEmpty());
}

TEST_F(ModuleTables, SetRateIsTrue) {
    EXPECT_TRUE(source_->table->SetRate(source_, 44100));
    abi::StereoFrame frames[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    source_->table->Mix(source_, frames, 4);
    EXPECT_EQ(frames[3].left, 7) << "no sound files: silent";
    EXPECT_EQ(frames[3].right, 8);
}

TEST_F(ModuleTables, ReleaseCancelsEventsThenDetachesFromTheMixerThenTheBus) {
    host_.TakeCalls();
    module_->table->Release(module_);
    module_ = nullptr;
    EXPECT_THAT(host_.TakeCalls(),
                ElementsAre("CancelEvents(device)", "DetachSource(mixer, source)",
                            "DetachDevice(bus, device)"));
}

class ModuleTablesWithSounds : public ModuleTables {
  protected:
    std::map<std::string, drivesound::testing::Bytes> Sounds() const override {
        return {{"headdown.wav", drivesound::testing::MonoWav(8000, {-300, 5, 6, 7})}};
    }
};

TEST_F(ModuleTablesWithSounds, BeforeTheFirstRateThePlayingSoundAddsItsFirstSampleToEveryFrame) {
    WriteHandler()(device_, 0x103, 0x02);
    abi::StereoFrame frames[5] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};
    source_->table->Mix(source_, frames, 5);
    for (const abi::StereoFrame& frame : frames) {
        EXPECT_EQ(frame.left, -300);
        EXPECT_EQ(frame.right, -299);
    }
    ASSERT_TRUE(source_->table->SetRate(source_, 8000));
    abi::StereoFrame next[4] = {};
    source_->table->Mix(source_, next, 4);
    EXPECT_EQ(next[0].left, -300) << "still at the first sample";
    EXPECT_EQ(next[1].left, 5);
    EXPECT_EQ(next[3].right, 7);
}

// Another program reading the sound file at the same time does not keep
// the module from loading it.
class ModuleTablesWithSoundHeldOpen : public ModuleTablesWithSounds {
  protected:
    void SetUp() override {
        folder_.emplace(Sounds());
        held_ = CreateFileW(L"headdown.wav", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held_, INVALID_HANDLE_VALUE);
        ModuleTables::SetUp();
    }
    void TearDown() override {
        ModuleTables::TearDown();
        CloseHandle(held_);
    }
    HANDLE held_ = INVALID_HANDLE_VALUE;
};

TEST_F(ModuleTablesWithSoundHeldOpen, SoundIsLoaded) {
    ASSERT_TRUE(source_->table->SetRate(source_, 8000));
    WriteHandler()(device_, 0x103, 0x01);
    abi::StereoFrame frames[2] = {};
    source_->table->Mix(source_, frames, 2);
    EXPECT_EQ(frames[0].left, -300);
    EXPECT_EQ(frames[1].left, 5);
}

} // namespace
} // namespace q17::diskclack::test
