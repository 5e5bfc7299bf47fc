// Creation and release of the module: the order in which it asks for the
// emulator's interfaces, attaches and detaches.
#include "diskclack/drive_sound_module.h"

#include <new>

namespace q17::diskclack {

abi::HostModule* DriveSoundModule::Create(abi::HostServices* services) {
    if (!services) {
        return nullptr;
    }
    auto* module = new (std::nothrow) DriveSoundModule(services);
    if (!module) {
        return nullptr;
    }
    if (!module->Attach()) {
        delete module; // frees the sample buffers; nothing was attached
        return nullptr;
    }
    return ToAbi(module);
}

void* DriveSoundModule::FindHostInterface(const abi::InterfaceId& id) {
    return services_->table->FindInterface(services_, &id);
}

bool DriveSoundModule::Attach() {
    // All three are asked for, whatever the earlier answers.
    bus_ = static_cast<abi::PortBus*>(FindHostInterface(abi::kPortBusId));
    auto* mixer = static_cast<abi::SoundMixer*>(FindHostInterface(abi::kSoundMixerId));
    scheduler_ = static_cast<abi::EventScheduler*>(FindHostInterface(abi::kEventSchedulerId));
    if (!bus_ || !mixer || !scheduler_) {
        return false;
    }
    if (!device_.Initialise(scheduler_)) {
        return false;
    }
    if (!bus_->table->AttachDevice(bus_, device_.AsPortDevice(), DriveSoundDevice::kBindings)) {
        return false;
    }
    device_.SetMixer(mixer);
    return true;
}

void Q17_INTERFACE_CALL DriveSoundModule::Release() {
    // A head-up still pending must never call back into a freed device.
    scheduler_->table->CancelEvents(scheduler_, device_.AsPortDevice());
    device_.SetMixer(nullptr);
    bus_->table->DetachDevice(bus_, device_.AsPortDevice());
    delete this;
}

void* Q17_INTERFACE_CALL DriveSoundModule::FindInterface(const abi::InterfaceId*) {
    return nullptr;
}

} // namespace q17::diskclack

extern "C" q17::abi::HostModule* Q17_PLAIN_CALL Q17CreateModule(q17::abi::HostServices* services) {
    return q17::diskclack::DriveSoundModule::Create(services);
}
