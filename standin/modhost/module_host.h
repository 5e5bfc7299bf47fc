// The module host for plug-ins of the Q17CreateModule kind: it offers the
// host services with the port bus, sound mixer and event scheduler, routes
// port operations through the bindings and descriptors of attached devices,
// mixes the attached sound sources and runs scheduled events. Every call in
// either direction goes to the log.
#pragma once

#include <string>
#include <vector>

#include "abi/module_abi.h"
#include "standin/modhost/call_log.h"
#include "standin/modhost/loaded_library.h"
#include "standin/modhost/plugin_host.h"

namespace q17::modhost {

// An interface object of the host: the interface (its table pointer first),
// then the host that answers its calls.
template <class Interface> struct HostObject {
    Interface iface;
    class ModuleHost* host;
};

struct ModuleHostOptions {
    bool offerBus = true;
    bool offerMixer = true;
    bool offerScheduler = true;
    bool refuseAttach = false; // the bus refuses every AttachDevice
};

class ModuleHost final : public PluginHost {
  public:
    ModuleHost(const std::wstring& path, const ModuleHostOptions& options, Mixdown& mixdown,
               CallLog& log);
    ~ModuleHost() override;
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    bool Load() override;
    void WritePort(uint32_t port, uint32_t value) override;
    void ReadPort(uint32_t port) override;
    std::optional<uint64_t> NextEventTime() const override;
    void RunNextEvent() override;
    void Unload() override;
    void MixInto(abi::StereoFrame* frames, int32_t count, uint64_t first) override;

    // The host's objects, as the module receives them.
    abi::HostServices* services() { return &services_.iface; }

    // Calls from the module, reached through the host's tables.
    void* FindInterface(const abi::InterfaceId* id);
    bool AttachDevice(abi::PortDevice* device, const abi::PortBinding* bindings);
    void DetachDevice(abi::PortDevice* device);
    void AttachSource(abi::SoundSource* source);
    void DetachSource(abi::SoundSource* source);
    void SyncSource(abi::SoundSource* source);
    void ScheduleEvent(int32_t delay, abi::PortDevice* owner, abi::EventCallback callback,
                       uint32_t argument, uint32_t flags);
    uint32_t CurrentTime();
    uint32_t UnitsPerSecond();
    void CancelEvents(abi::PortDevice* owner);

  private:
    struct Device {
        abi::PortDevice* iface;
        std::vector<abi::PortBinding> bindings;
        bool described = false; // GetDescriptor asked
        const abi::DeviceDescriptor* descriptor = nullptr;
    };
    struct Source {
        abi::SoundSource* iface;
        bool rateSent = false;
    };
    struct Event {
        uint64_t due;
        uint64_t order;
        abi::PortDevice* owner;
        abi::EventCallback callback;
        uint32_t argument;
    };

    std::vector<Device>::iterator FindDevice(abi::PortDevice* device);
    std::vector<Source>::iterator FindSource(abi::SoundSource* source);
    const abi::DeviceDescriptor* Describe(Device& device);
    // The port's handler of the kind among the device's bindings, or null.
    const void* BoundHandler(Device& device, uint32_t port, uint8_t kind);
    void DropEventsOf(abi::PortDevice* owner);
    static bool IsEarlier(const Event& a, const Event& b);
    std::string Bindings(const std::vector<abi::PortBinding>& bindings) const;

    ModuleHostOptions options_;
    Mixdown& mixdown_;
    CallLog& log_;
    LoadedLibrary library_;
    PointerNames names_;
    HostObject<abi::HostServices> services_;
    HostObject<abi::PortBus> bus_;
    HostObject<abi::SoundMixer> mixer_;
    HostObject<abi::EventScheduler> scheduler_;
    abi::HostModule* module_ = nullptr;
    std::vector<Device> devices_;
    std::vector<Source> sources_;
    std::vector<Event> events_;
    uint64_t eventOrder_ = 0;
};

// The interface identifier in its registry form, {XXXXXXXX-XXXX-...}.
std::string FormatInterfaceId(const abi::InterfaceId& id);

} // namespace q17::modhost
