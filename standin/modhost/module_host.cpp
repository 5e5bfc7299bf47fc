// The module host for plug-ins of the Q17CreateModule kind.
#include "standin/modhost/module_host.h"

#include <algorithm>

namespace q17::modhost {
namespace {

// A binding table longer than this has lost its end record.
constexpr size_t kMostBindings = 4096;

template <class Interface> ModuleHost& HostOf(Interface* self) {
    return *reinterpret_cast<HostObject<Interface>*>(self)->host;
}

// The host's tables: each entry hands the call to the ModuleHost behind the
// interface pointer.
struct Thunks {
    static void* Q17_INTERFACE_CALL FindInterface(abi::HostServices* self,
                                                  const abi::InterfaceId* id) {
        return HostOf(self).FindInterface(id);
    }
    static bool Q17_INTERFACE_CALL AttachDevice(abi::PortBus* self, abi::PortDevice* device,
                                                const abi::PortBinding* bindings) {
        return HostOf(self).AttachDevice(device, bindings);
    }
    static void Q17_INTERFACE_CALL DetachDevice(abi::PortBus* self, abi::PortDevice* device) {
        HostOf(self).DetachDevice(device);
    }
    static void Q17_INTERFACE_CALL AttachSource(abi::SoundMixer* self, abi::SoundSource* source) {
        HostOf(self).AttachSource(source);
    }
    static void Q17_INTERFACE_CALL DetachSource(abi::SoundMixer* self, abi::SoundSource* source) {
        HostOf(self).DetachSource(source);
    }
    static void Q17_INTERFACE_CALL SyncSource(abi::SoundMixer* self, abi::SoundSource* source) {
        HostOf(self).SyncSource(source);
    }
    static void Q17_INTERFACE_CALL ScheduleEvent(abi::EventScheduler* self, int32_t delay,
                                                 abi::PortDevice* owner,
                                                 abi::EventCallback callback, uint32_t argument,
                                                 uint32_t flags) {
        HostOf(self).ScheduleEvent(delay, owner, callback, argument, flags);
    }
    static uint32_t Q17_INTERFACE_CALL CurrentTime(abi::EventScheduler* self) {
        return HostOf(self).CurrentTime();
    }
    static uint32_t Q17_INTERFACE_CALL UnitsPerSecond(abi::EventScheduler* self) {
        return HostOf(self).UnitsPerSecond();
    }
    static void Q17_INTERFACE_CALL CancelEvents(abi::EventScheduler* self, abi::PortDevice* owner) {
        HostOf(self).CancelEvents(owner);
    }
};

constexpr abi::HostServicesTable kServicesTable = {&Thunks::FindInterface};
constexpr abi::PortBusTable kBusTable = {&Thunks::AttachDevice, &Thunks::DetachDevice};
constexpr abi::SoundMixerTable kMixerTable = {&Thunks::AttachSource, &Thunks::DetachSource,
                                              &Thunks::SyncSource};
constexpr abi::EventSchedulerTable kSchedulerTable = {
    &Thunks::ScheduleEvent, &Thunks::CurrentTime, &Thunks::UnitsPerSecond, &Thunks::CancelEvents};

std::string InterfaceName(const abi::InterfaceId& id) {
    if (id == abi::kPortBusId) {
        return " PortBus";
    }
    if (id == abi::kSoundMixerId) {
        return " SoundMixer";
    }
    if (id == abi::kEventSchedulerId) {
        return " EventScheduler";
    }
    return "";
}

// The handler at index in a null-ended table, or null when the table ends
// before it.
template <class Handler> Handler HandlerAt(const Handler* table, uint8_t index) {
    if (table == nullptr) {
        return nullptr;
    }
    for (uint8_t i = 0; table[i] != nullptr; ++i) {
        if (i == index) {
            return table[i];
        }
    }
    return nullptr;
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

} // namespace

std::string FormatInterfaceId(const abi::InterfaceId& id) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(id.data1), id.data2, id.data3, id.data4[0], id.data4[1],
                  id.data4[2], id.data4[3], id.data4[4], id.data4[5], id.data4[6], id.data4[7]);
    return text;
}

ModuleHost::ModuleHost(const std::wstring& path, const ModuleHostOptions& options, Mixdown& mixdown,
                       CallLog& log)
    : options_(options), mixdown_(mixdown), log_(log), library_(path),
      names_(library_), services_{{&kServicesTable}, this}, bus_{{&kBusTable}, this},
      mixer_{{&kMixerTable}, this}, scheduler_{{&kSchedulerTable}, this} {
    names_.Set(&services_.iface, "services");
    names_.Set(&bus_.iface, "bus");
    names_.Set(&mixer_.iface, "mixer");
    names_.Set(&scheduler_.iface, "scheduler");
}

ModuleHost::~ModuleHost() {
    Unload();
}

bool ModuleHost::Load() {
    if (!library_.loaded()) {
        log_.Note("cannot load the module: " + library_.error());
        return false;
    }
    auto create = reinterpret_cast<abi::CreateModuleFunction>(
        reinterpret_cast<void*>(library_.Export(abi::kCreateModuleExport)));
    if (create == nullptr) {
        log_.Note(std::string("the module has no export ") + abi::kCreateModuleExport);
        return false;
    }
    log_.HostCall("Q17CreateModule(services)");
    module_ = create(&services_.iface);
    log_.HostResult("Q17CreateModule", names_.Named(module_, "module"));
    if (module_ == nullptr && (!devices_.empty() || !sources_.empty())) {
        log_.Note("the module failed but left something attached");
    }
    return module_ != nullptr;
}

void ModuleHost::Unload() {
    if (module_ == nullptr) {
        return;
    }
    log_.HostCall(names_.Name(module_) + ".Release()");
    abi::HostModule* module = module_;
    module_ = nullptr;
    module->table->Release(module);
    for (const Device& device : devices_) {
        log_.Note("still attached after Release: " + names_.Name(device.iface));
    }
    for (const Source& source : sources_) {
        log_.Note("still attached after Release: " + names_.Name(source.iface));
    }
    if (!events_.empty()) {
        log_.Note(std::to_string(events_.size()) + " events still pending after Release: dropped");
    }
    devices_.clear();
    sources_.clear();
    events_.clear();
}

// ---- Calls from the module ----

void* ModuleHost::FindInterface(const abi::InterfaceId* id) {
    void* found = nullptr;
    if (id == nullptr) {
        log_.Module("FindInterface(services, null) = null");
        return nullptr;
    }
    if (*id == abi::kPortBusId && options_.offerBus) {
        found = &bus_.iface;
    } else if (*id == abi::kSoundMixerId && options_.offerMixer) {
        found = &mixer_.iface;
    } else if (*id == abi::kEventSchedulerId && options_.offerScheduler) {
        found = &scheduler_.iface;
    }
    log_.Module("FindInterface(services, " + FormatInterfaceId(*id) + InterfaceName(*id) +
                ") = " + names_.Name(found));
    return found;
}

bool ModuleHost::AttachDevice(abi::PortDevice* device, const abi::PortBinding* bindings) {
    std::string call = "AttachDevice(bus, " + names_.Named(device, "device") + ", ";
    std::vector<abi::PortBinding> copied;
    bool ended = false;
    for (size_t i = 0; bindings != nullptr && i < kMostBindings; ++i) {
        const abi::PortBinding& binding = bindings[i];
        if (binding.port == 0 && binding.kind == 0 && binding.index == 0) {
            ended = true;
            break;
        }
        copied.push_back(binding);
    }
    call += bindings == nullptr ? "null" : Bindings(copied);
    bool refused = options_.refuseAttach || device == nullptr || !ended ||
                   FindDevice(device) != devices_.end();
    log_.Module(call + ") = " + Bool(!refused));
    if (refused) {
        return false;
    }
    devices_.push_back({device, std::move(copied)});
    return true;
}

void ModuleHost::DetachDevice(abi::PortDevice* device) {
    auto found = FindDevice(device);
    log_.Module("DetachDevice(bus, " + names_.Name(device) + ")" +
                (found == devices_.end() ? ": not attached" : ""));
    if (found != devices_.end()) {
        devices_.erase(found);
        DropEventsOf(device);
    }
}

void ModuleHost::AttachSource(abi::SoundSource* source) {
    bool attached = FindSource(source) != sources_.end();
    log_.Module("AttachSource(mixer, " + names_.Named(source, "source") + ")" +
                (attached ? ": already attached" : ""));
    if (!attached && source != nullptr) {
        sources_.push_back({source});
    }
}

void ModuleHost::DetachSource(abi::SoundSource* source) {
    auto found = FindSource(source);
    log_.Module("DetachSource(mixer, " + names_.Name(source) + ")" +
                (found == sources_.end() ? ": not attached" : ""));
    if (found != sources_.end()) {
        sources_.erase(found);
    }
}

void ModuleHost::SyncSource(abi::SoundSource* source) {
    log_.Module("SyncSource(mixer, " + names_.Name(source) + ") at frame " +
                std::to_string(mixdown_.PresentFrame()));
    if (!mixdown_.MixUpToNow()) {
        log_.Note("SyncSource from within Mix: ignored");
    }
}

void ModuleHost::ScheduleEvent(int32_t delay, abi::PortDevice* owner, abi::EventCallback callback,
                               uint32_t argument, uint32_t flags) {
    log_.Module("ScheduleEvent(scheduler, " + std::to_string(delay) + ", " + names_.Name(owner) +
                ", " + names_.Code(reinterpret_cast<const void*>(callback)) + ", " +
                std::to_string(argument) + ", " + std::to_string(flags) + ")");
    if (callback == nullptr) {
        log_.Note("an event without callback: dropped");
        return;
    }
    uint64_t due = mixdown_.now() + static_cast<uint64_t>(std::max<int32_t>(delay, 1));
    events_.push_back({due, eventOrder_++, owner, callback, argument});
}

uint32_t ModuleHost::CurrentTime() {
    uint32_t now = static_cast<uint32_t>(mixdown_.now());
    log_.Module("CurrentTime(scheduler) = " + std::to_string(now));
    return now;
}

uint32_t ModuleHost::UnitsPerSecond() {
    log_.Module("UnitsPerSecond(scheduler) = " + std::to_string(abi::kSchedulerUnitsPerSecond));
    return abi::kSchedulerUnitsPerSecond;
}

void ModuleHost::CancelEvents(abi::PortDevice* owner) {
    size_t before = events_.size();
    DropEventsOf(owner);
    log_.Module("CancelEvents(scheduler, " + names_.Name(owner) +
                "): " + std::to_string(before - events_.size()) + " dropped");
}

// ---- The host's side ----

void ModuleHost::WritePort(uint32_t port, uint32_t value) {
    log_.Script("write " + Hex(port, 2) + " = " + Hex(value, 2));
    bool routed = false;
    // A handler may detach devices: walk a copy and skip the ones gone.
    std::vector<abi::PortDevice*> attached;
    for (const Device& device : devices_) {
        attached.push_back(device.iface);
    }
    for (abi::PortDevice* iface : attached) {
        auto device = FindDevice(iface);
        if (device == devices_.end()) {
            continue;
        }
        auto handler = reinterpret_cast<abi::PortWriteHandler>(
            const_cast<void*>(BoundHandler(*device, port, abi::kBindWrite)));
        if (handler != nullptr) {
            routed = true;
            log_.HostCall(names_.Code(reinterpret_cast<const void*>(handler)) + "(" +
                          names_.Name(iface) + ", " + Hex(port, 2) + ", " + Hex(value, 2) + ")");
            handler(iface, port, value);
        }
    }
    if (!routed) {
        log_.Note("no device writes port " + Hex(port, 2));
    }
}

void ModuleHost::ReadPort(uint32_t port) {
    log_.Script("read " + Hex(port, 2));
    for (Device& device : devices_) {
        auto handler = reinterpret_cast<abi::PortReadHandler>(
            const_cast<void*>(BoundHandler(device, port, abi::kBindRead)));
        if (handler != nullptr) {
            std::string call = names_.Code(reinterpret_cast<const void*>(handler)) + "(" +
                               names_.Name(device.iface) + ", " + Hex(port, 2) + ")";
            log_.HostCall(call);
            uint32_t value = handler(device.iface, port);
            log_.HostResult(call, Hex(value & 0xFF, 2));
            return;
        }
    }
    log_.Note("no device reads port " + Hex(port, 2) + ": 0xFF");
}

std::optional<uint64_t> ModuleHost::NextEventTime() const {
    if (events_.empty()) {
        return std::nullopt;
    }
    return std::min_element(events_.begin(), events_.end(), IsEarlier)->due;
}

void ModuleHost::RunNextEvent() {
    if (events_.empty()) {
        return;
    }
    auto earliest = std::min_element(events_.begin(), events_.end(), IsEarlier);
    Event event = *earliest;
    events_.erase(earliest);
    log_.HostCall("event " + names_.Code(reinterpret_cast<const void*>(event.callback)) + "(" +
                  names_.Name(event.owner) + ", " + std::to_string(event.argument) + ")");
    event.callback(event.owner, event.argument);
}

void ModuleHost::MixInto(abi::StereoFrame* frames, int32_t count, uint64_t first) {
    std::vector<abi::SoundSource*> attached;
    for (const Source& source : sources_) {
        attached.push_back(source.iface);
    }
    for (abi::SoundSource* iface : attached) {
        auto source = FindSource(iface);
        if (source == sources_.end()) {
            continue;
        }
        if (!source->rateSent) {
            source->rateSent = true;
            std::string call =
                names_.Name(iface) + ".SetRate(" + std::to_string(mixdown_.rate()) + ")";
            log_.HostCall(call);
            log_.HostResult(call, Bool(iface->table->SetRate(iface, mixdown_.rate())));
        }
        log_.HostCall(names_.Name(iface) + ".Mix(frame " + std::to_string(first) + ", " +
                      std::to_string(count) + ")");
        iface->table->Mix(iface, frames, count);
    }
}

// ---- Helpers ----

std::vector<ModuleHost::Device>::iterator ModuleHost::FindDevice(abi::PortDevice* device) {
    return std::find_if(devices_.begin(), devices_.end(),
                        [device](const Device& d) { return d.iface == device; });
}

std::vector<ModuleHost::Source>::iterator ModuleHost::FindSource(abi::SoundSource* source) {
    return std::find_if(sources_.begin(), sources_.end(),
                        [source](const Source& s) { return s.iface == source; });
}

const abi::DeviceDescriptor* ModuleHost::Describe(Device& device) {
    if (!device.described) {
        device.described = true;
        std::string call = names_.Name(device.iface) + ".GetDescriptor()";
        log_.HostCall(call);
        device.descriptor = device.iface->table->GetDescriptor(device.iface);
        log_.HostResult(call, device.descriptor == nullptr ? "null" : "descriptor");
    }
    return device.descriptor;
}

const void* ModuleHost::BoundHandler(Device& device, uint32_t port, uint8_t kind) {
    for (const abi::PortBinding& binding : device.bindings) {
        if (binding.port != port || binding.kind != kind) {
            continue;
        }
        const abi::DeviceDescriptor* descriptor = Describe(device);
        if (descriptor == nullptr) {
            return nullptr;
        }
        const void* handler =
            kind == abi::kBindWrite
                ? reinterpret_cast<const void*>(HandlerAt(descriptor->writeHandlers, binding.index))
                : reinterpret_cast<const void*>(HandlerAt(descriptor->readHandlers, binding.index));
        if (handler == nullptr) {
            log_.Note("binding of port " + Hex(port, 2) + " names handler " +
                      std::to_string(binding.index) + " past the end of its table");
        }
        return handler;
    }
    return nullptr;
}

void ModuleHost::DropEventsOf(abi::PortDevice* owner) {
    std::erase_if(events_, [owner](const Event& e) { return e.owner == owner; });
}

bool ModuleHost::IsEarlier(const Event& a, const Event& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
}

std::string ModuleHost::Bindings(const std::vector<abi::PortBinding>& bindings) const {
    std::string text = "[";
    for (const abi::PortBinding& binding : bindings) {
        if (text.size() > 1) {
            text += ' ';
        }
        text += Hex(binding.port, 2);
        if (binding.kind == abi::kBindWrite) {
            text += " write ";
        } else if (binding.kind == abi::kBindRead) {
            text += " read ";
        } else {
            text += " kind" + std::to_string(binding.kind) + ' ';
        }
        text += std::to_string(binding.index);
    }
    return text + "]";
}

} // namespace q17::modhost
