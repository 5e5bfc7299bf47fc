// The module's side of the interfaces in abi/module_abi.h as C++ classes:
// each one's virtual table is the operation table the emulator reads, in the
// same order and calling convention, so a pointer to the class is the
// interface pointer the emulator gets.
#pragma once

#include "abi/module_abi.h"

namespace q17::diskclack {

class HostModule {
  public:
    virtual void Q17_INTERFACE_CALL Release() = 0;
    virtual void* Q17_INTERFACE_CALL FindInterface(const abi::InterfaceId* id) = 0;

  protected:
    ~HostModule() = default; // not virtual: the table holds exactly the two entries
};

class PortDevice {
  public:
    virtual const uint32_t* Q17_INTERFACE_CALL GetId() = 0;
    virtual const abi::DeviceDescriptor* Q17_INTERFACE_CALL GetDescriptor() = 0;
    virtual uint32_t Q17_INTERFACE_CALL GetStateSize() = 0;
    virtual bool Q17_INTERFACE_CALL LoadState(const void* data) = 0;
    virtual bool Q17_INTERFACE_CALL SaveState(void* data) = 0;
    // Last, after the entries the emulator reads.
    virtual ~PortDevice() = default;
};

class SoundSource {
  public:
    virtual bool Q17_INTERFACE_CALL SetMixer(abi::SoundMixer* mixer) = 0;
    virtual bool Q17_INTERFACE_CALL SetRate(uint32_t rate) = 0;
    virtual void Q17_INTERFACE_CALL Mix(abi::StereoFrame* frames, int32_t count) = 0;

  protected:
    ~SoundSource() = default;
};

// An interface object is its table pointer and nothing else.
static_assert(sizeof(HostModule) == sizeof(abi::HostModule));
static_assert(sizeof(PortDevice) == sizeof(abi::PortDevice));
static_assert(sizeof(SoundSource) == sizeof(abi::SoundSource));

inline abi::HostModule* ToAbi(HostModule* module) {
    return reinterpret_cast<abi::HostModule*>(module);
}
inline abi::PortDevice* ToAbi(PortDevice* device) {
    return reinterpret_cast<abi::PortDevice*>(device);
}
inline abi::SoundSource* ToAbi(SoundSource* source) {
    return reinterpret_cast<abi::SoundSource*>(source);
}
inline PortDevice* FromAbi(abi::PortDevice* device) {
    return reinterpret_cast<PortDevice*>(device);
}

} // namespace q17::diskclack
