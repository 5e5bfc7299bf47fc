// A small plug-in of the Q17CreateModule kind for the module host's tests.
// Its interfaces are C++ classes whose __stdcall virtual methods make up the
// tables the host calls, with a device of two bases, as a real module is
// built. What it does, so that the log and the output show it:
//   port 0x103 written: SyncSource, then the level becomes the value; Mix adds
//                       the level to the left and its negation to the right
//   port 0x104 written: a value above 0 schedules an event that many units
//                       ahead with the argument value / 1000; 0 cancels the
//                       device's events
//   port 0x105 read:    the level's low byte
//   the event:          SyncSource, CurrentTime, then the level becomes
//                       1000 times the argument
#include "abi/module_abi.h"

namespace {

using namespace q17::abi;

class PortDeviceBase {
  public:
    virtual const uint32_t* Q17_INTERFACE_CALL GetId() = 0;
    virtual const DeviceDescriptor* Q17_INTERFACE_CALL GetDescriptor() = 0;
    virtual uint32_t Q17_INTERFACE_CALL GetStateSize() = 0;
    virtual bool Q17_INTERFACE_CALL LoadState(const void* data) = 0;
    virtual bool Q17_INTERFACE_CALL SaveState(void* data) = 0;
    virtual ~PortDeviceBase() = default; // after the table's five entries
};

class SoundSourceBase {
  public:
    virtual bool Q17_INTERFACE_CALL SetMixer(SoundMixer* mixer) = 0;
    virtual bool Q17_INTERFACE_CALL SetRate(uint32_t rate) = 0;
    virtual void Q17_INTERFACE_CALL Mix(StereoFrame* frames, int32_t count) = 0;

  protected:
    ~SoundSourceBase() = default;
};

class HostModuleBase {
  public:
    virtual void Q17_INTERFACE_CALL Release() = 0;
    virtual void* Q17_INTERFACE_CALL FindInterface(const InterfaceId* id) = 0;

  protected:
    ~HostModuleBase() = default;
};

void Q17_PLAIN_CALL OnLevel(PortDevice* device, uint32_t port, uint32_t value);
void Q17_PLAIN_CALL OnTimer(PortDevice* device, uint32_t port, uint32_t value);
uint32_t Q17_PLAIN_CALL OnRead(PortDevice* device, uint32_t port);
void Q17_PLAIN_CALL OnEvent(PortDevice* owner, uint32_t argument);

constexpr PortWriteHandler kWriteHandlers[] = {&OnLevel, &OnTimer, nullptr};
constexpr PortReadHandler kReadHandlers[] = {&OnRead, nullptr};
constexpr DeviceDescriptor kDescriptor = {kReadHandlers, kWriteHandlers};
constexpr PortBinding kBindings[] = {
    {0x103, kBindWrite, 0}, {0x104, kBindWrite, 1}, {0x105, kBindRead, 0}, {0, 0, 0}};

class TestDevice final : public PortDeviceBase, public SoundSourceBase {
  public:
    explicit TestDevice(EventScheduler* scheduler) : scheduler_(scheduler) {}

    PortDevice* AsPortDevice() {
        return reinterpret_cast<PortDevice*>(static_cast<PortDeviceBase*>(this));
    }
    SoundSource* AsSoundSource() {
        return reinterpret_cast<SoundSource*>(static_cast<SoundSourceBase*>(this));
    }
    static TestDevice* From(PortDevice* device) {
        return static_cast<TestDevice*>(reinterpret_cast<PortDeviceBase*>(device));
    }

    const uint32_t* Q17_INTERFACE_CALL GetId() override { return &id_; }
    const DeviceDescriptor* Q17_INTERFACE_CALL GetDescriptor() override { return &kDescriptor; }
    uint32_t Q17_INTERFACE_CALL GetStateSize() override { return 0; }
    bool Q17_INTERFACE_CALL LoadState(const void*) override { return false; }
    bool Q17_INTERFACE_CALL SaveState(void*) override { return false; }

    bool Q17_INTERFACE_CALL SetMixer(SoundMixer* mixer) override {
        if (mixer_ != nullptr) {
            mixer_->table->DetachSource(mixer_, AsSoundSource());
        }
        mixer_ = mixer;
        if (mixer_ != nullptr) {
            mixer_->table->AttachSource(mixer_, AsSoundSource());
        }
        return true;
    }
    bool Q17_INTERFACE_CALL SetRate(uint32_t) override { return true; }
    void Q17_INTERFACE_CALL Mix(StereoFrame* frames, int32_t count) override {
        for (int32_t i = 0; i < count; ++i) {
            frames[i].left += level_;
            frames[i].right -= level_;
        }
    }

    void SetLevel(int32_t level) {
        mixer_->table->SyncSource(mixer_, AsSoundSource());
        level_ = level;
    }
    void Schedule(int32_t delay) {
        if (delay > 0) {
            scheduler_->table->ScheduleEvent(scheduler_, delay, AsPortDevice(), &OnEvent,
                                             static_cast<uint32_t>(delay / 1000), 0);
        } else {
            scheduler_->table->CancelEvents(scheduler_, AsPortDevice());
        }
    }
    void Event(uint32_t argument) {
        mixer_->table->SyncSource(mixer_, AsSoundSource());
        scheduler_->table->CurrentTime(scheduler_);
        level_ = static_cast<int32_t>(argument) * 1000;
    }
    uint32_t level() const { return static_cast<uint32_t>(level_); }

  private:
    uint32_t id_ = 0;
    SoundMixer* mixer_ = nullptr;
    EventScheduler* scheduler_;
    int32_t level_ = 0;
};

void Q17_PLAIN_CALL OnLevel(PortDevice* device, uint32_t, uint32_t value) {
    TestDevice::From(device)->SetLevel(static_cast<int32_t>(value));
}
void Q17_PLAIN_CALL OnTimer(PortDevice* device, uint32_t, uint32_t value) {
    TestDevice::From(device)->Schedule(static_cast<int32_t>(value));
}
uint32_t Q17_PLAIN_CALL OnRead(PortDevice* device, uint32_t) {
    return TestDevice::From(device)->level() & 0xFF;
}
void Q17_PLAIN_CALL OnEvent(PortDevice* owner, uint32_t argument) {
    TestDevice::From(owner)->Event(argument);
}

class TestModule final : public HostModuleBase {
  public:
    TestModule(PortBus* bus, EventScheduler* scheduler) : device_(scheduler), bus_(bus) {}

    HostModule* AsHostModule() {
        return reinterpret_cast<HostModule*>(static_cast<HostModuleBase*>(this));
    }
    bool Attach(SoundMixer* mixer) {
        if (!bus_->table->AttachDevice(bus_, device_.AsPortDevice(), kBindings)) {
            return false;
        }
        device_.SetMixer(mixer);
        return true;
    }

    void Q17_INTERFACE_CALL Release() override {
        device_.SetMixer(nullptr);
        bus_->table->DetachDevice(bus_, device_.AsPortDevice());
        delete this;
    }
    void* Q17_INTERFACE_CALL FindInterface(const InterfaceId*) override { return nullptr; }

  private:
    TestDevice device_;
    PortBus* bus_;
};

} // namespace

extern "C" HostModule* Q17_PLAIN_CALL Q17CreateModule(HostServices* services) {
    auto find = [services](const InterfaceId& id) {
        return services->table->FindInterface(services, &id);
    };
    auto* bus = static_cast<PortBus*>(find(kPortBusId));
    auto* mixer = static_cast<SoundMixer*>(find(kSoundMixerId));
    auto* scheduler = static_cast<EventScheduler*>(find(kEventSchedulerId));
    if (bus == nullptr || mixer == nullptr || scheduler == nullptr) {
        return nullptr;
    }
    auto* module = new TestModule(bus, scheduler);
    if (!module->Attach(mixer)) {
        delete module;
        return nullptr;
    }
    return module->AsHostModule();
}
