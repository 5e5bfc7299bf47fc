// The binary contract of a module plug-in (the Diskclack kind): the export
// Q17CreateModule, the emulator's interfaces that a module asks for by
// identifier, and the interfaces and static records that the module hands
// back.
//
// Layout. Every interface object begins with a pointer to its table of
// operations; an operation takes the interface pointer first, then the
// arguments listed, and uses Q17_INTERFACE_CALL. A module may implement its
// interfaces as C++ classes with Q17_INTERFACE_CALL virtual methods declared
// in table order: the emulator reads only the entries listed below, so what
// a compiler puts after them (a virtual destructor takes two slots under
// GCC, one under MSVC) is the module's own business. The emulator calls a
// module only through these raw tables.
//
// Ownership. Emulator objects are borrowed: a module never releases or frees
// them, and they stay valid until the module's Release returns. Module
// objects and records belong to the module; the emulator keeps the pointers
// until Release (records: as long as the DLL is loaded).
//
// Threads. The emulator never overlaps two calls into one module, and a
// module calls the emulator only from within a call that it received.
//
// Time. The event scheduler counts in microseconds of emulated time: a delay
// of 20000 units is 20 ms of the machine's time, whatever the output rate.
#pragma once

#include "abi/abi_base.h"

namespace q17::abi {

// A 16-byte interface identifier in the Windows GUID layout.
struct InterfaceId {
    uint32_t data1;   // 0, little-endian
    uint16_t data2;   // 4, little-endian
    uint16_t data3;   // 6, little-endian
    uint8_t data4[8]; // 8, byte by byte
    friend constexpr bool operator==(const InterfaceId&, const InterfaceId&) = default;
};
static_assert(sizeof(InterfaceId) == 16);
static_assert(offsetof(InterfaceId, data2) == 4 && offsetof(InterfaceId, data3) == 6 &&
              offsetof(InterfaceId, data4) == 8);

// {328ABDEB-7E10-11D3-BD4F-00A0C90AC9DA}
inline constexpr InterfaceId kPortBusId = {
    0x328ABDEB, 0x7E10, 0x11D3, {0xBD, 0x4F, 0x00, 0xA0, 0xC9, 0x0A, 0xC9, 0xDA}};
// {328ABDF2-7E10-11D3-BD4F-00A0C90AC9DA}
inline constexpr InterfaceId kSoundMixerId = {
    0x328ABDF2, 0x7E10, 0x11D3, {0xBD, 0x4F, 0x00, 0xA0, 0xC9, 0x0A, 0xC9, 0xDA}};
// {328ABDF3-7E10-11D3-BD4F-00A0C90AC9DA}
inline constexpr InterfaceId kEventSchedulerId = {
    0x328ABDF3, 0x7E10, 0x11D3, {0xBD, 0x4F, 0x00, 0xA0, 0xC9, 0x0A, 0xC9, 0xDA}};

struct HostServices;
struct PortBus;
struct SoundMixer;
struct EventScheduler;
struct HostModule;
struct PortDevice;
struct SoundSource;

// ---- Plain functions and static records of a device ----

// Called when a bound port is written: the device's PortDevice pointer (as
// given to AttachDevice), the port number and the value written.
using PortWriteHandler = void(Q17_PLAIN_CALL*)(PortDevice* device, uint32_t port, uint32_t value);

// Called when a bound port is read; returns the value read (the emulator
// takes the low 8 bits).
using PortReadHandler = uint32_t(Q17_PLAIN_CALL*)(PortDevice* device, uint32_t port);

// Called once when a scheduled event comes due, with the owner and the
// argument given to ScheduleEvent.
using EventCallback = void(Q17_PLAIN_CALL*)(PortDevice* owner, uint32_t argument);

// A device's handlers, reached through GetDescriptor. Both tables end with a
// null entry; an empty table is a single null entry. Static: valid as long as
// the DLL is loaded.
struct DeviceDescriptor {
    const PortReadHandler* readHandlers;   // 0
    const PortWriteHandler* writeHandlers; // 4
};
static_assert(sizeof(DeviceDescriptor) == 8);
static_assert(offsetof(DeviceDescriptor, writeHandlers) == 4);

// Kinds of a PortBinding.
inline constexpr uint8_t kBindRead = 1;  // the port's reads go to readHandlers[index]
inline constexpr uint8_t kBindWrite = 2; // the port's writes go to writeHandlers[index]

// One record of the table given to AttachDevice; the table ends with a
// record of four zero bytes. A binding whose kind is unknown or whose index
// lies past the end of its handler table is ignored.
struct PortBinding {
    uint16_t port; // 0, little-endian
    uint8_t kind;  // 2, kBindRead or kBindWrite
    uint8_t index; // 3, index into the descriptor's table of that kind
};
static_assert(sizeof(PortBinding) == 4);
static_assert(offsetof(PortBinding, kind) == 2 && offsetof(PortBinding, index) == 3);

// ---- Interfaces the emulator provides ----

// The factory's argument. Valid until the module's Release returns.
struct HostServicesTable {
    // 0: the emulator's interface for the identifier (PortBus*, SoundMixer* or
    // EventScheduler*, to be cast by the caller), or null when it lacks it.
    void*(Q17_INTERFACE_CALL* FindInterface)(HostServices* self, const InterfaceId* id);
};
static_assert(sizeof(HostServicesTable) == 4);
struct HostServices {
    const HostServicesTable* table;
};

// The emulated I/O port bus.
struct PortBusTable {
    // 0: attaches a device with its bindings (copied during the call). From
    // then on, every value written to a bound port reaches the bound write
    // handler and every read of a bound port asks the bound read handler; the
    // bus asks GetDescriptor once, before the first such access. Returns
    // false, attaching nothing, when the bus refuses (the device is already
    // attached, or the emulator has no room for it).
    bool(Q17_INTERFACE_CALL* AttachDevice)(PortBus* self, PortDevice* device,
                                           const PortBinding* bindings);
    // 4: detaches the device; no handler of it is called afterwards. Any
    // pending event that the device owns is dropped too.
    void(Q17_INTERFACE_CALL* DetachDevice)(PortBus* self, PortDevice* device);
};
static_assert(sizeof(PortBusTable) == 8);
static_assert(offsetof(PortBusTable, DetachDevice) == 4);
struct PortBus {
    const PortBusTable* table;
};

// The sound mixer. While a source is attached, the mixer calls its SetRate
// (never with 0) before the first Mix and whenever the output rate changes,
// and Mix for every block of output.
struct SoundMixerTable {
    // 0: adds the source; attaching an attached source does nothing.
    void(Q17_INTERFACE_CALL* AttachSource)(SoundMixer* self, SoundSource* source);
    // 4: removes the source; no call reaches it afterwards.
    void(Q17_INTERFACE_CALL* DetachSource)(SoundMixer* self, SoundSource* source);
    // 8: returns after the source has been mixed up to the present moment
    // (this emulator mixes all its sources together), so that a change of the
    // source's state made afterwards affects only later output.
    void(Q17_INTERFACE_CALL* SyncSource)(SoundMixer* self, SoundSource* source);
};
static_assert(sizeof(SoundMixerTable) == 12);
static_assert(offsetof(SoundMixerTable, SyncSource) == 8);
struct SoundMixer {
    const SoundMixerTable* table;
};

// The event scheduler, in microseconds of emulated time.
struct EventSchedulerTable {
    // 0: calls callback(owner, argument) once, when delay microseconds have
    // passed (a delay below 1 counts as 1). Events due at the same moment run
    // in the order scheduled. flags must be 0; no other value has a meaning
    // yet.
    void(Q17_INTERFACE_CALL* ScheduleEvent)(EventScheduler* self, int32_t delay, PortDevice* owner,
                                            EventCallback callback, uint32_t argument,
                                            uint32_t flags);
    // 4: the present moment in microseconds since the machine started
    // (wrapping at 2^32).
    uint32_t(Q17_INTERFACE_CALL* CurrentTime)(EventScheduler* self);
    // 8: the scheduler's units per second: 1000000.
    uint32_t(Q17_INTERFACE_CALL* UnitsPerSecond)(EventScheduler* self);
    // 12: drops every pending event of the owner.
    void(Q17_INTERFACE_CALL* CancelEvents)(EventScheduler* self, PortDevice* owner);
};
static_assert(sizeof(EventSchedulerTable) == 16);
static_assert(offsetof(EventSchedulerTable, CurrentTime) == 4 &&
              offsetof(EventSchedulerTable, UnitsPerSecond) == 8 &&
              offsetof(EventSchedulerTable, CancelEvents) == 12);
struct EventScheduler {
    const EventSchedulerTable* table;
};

inline constexpr uint32_t kSchedulerUnitsPerSecond = 1000000;

// ---- Interfaces the module provides ----

// The module object that Q17CreateModule returns.
struct HostModuleTable {
    // 0: detaches everything the module attached and frees it; called once.
    // Afterwards the module pointer and its device pointers are invalid.
    void(Q17_INTERFACE_CALL* Release)(HostModule* self);
    // 4: a further interface of the module, or null when it has none.
    void*(Q17_INTERFACE_CALL* FindInterface)(HostModule* self, const InterfaceId* id);
};
static_assert(sizeof(HostModuleTable) == 8);
static_assert(offsetof(HostModuleTable, FindInterface) == 4);
struct HostModule {
    const HostModuleTable* table;
};

// A device on the port bus; the emulator calls it between AttachDevice and
// DetachDevice.
struct PortDeviceTable {
    // 0: address of the device's 32-bit identifier.
    const uint32_t*(Q17_INTERFACE_CALL* GetId)(PortDevice* self);
    // 4: address of the device's static descriptor (null: no handlers).
    const DeviceDescriptor*(Q17_INTERFACE_CALL* GetDescriptor)(PortDevice* self);
    // 8: bytes of saved state the device needs (0: it saves none).
    uint32_t(Q17_INTERFACE_CALL* GetStateSize)(PortDevice* self);
    // 12: restores state from GetStateSize() bytes; false on failure.
    bool(Q17_INTERFACE_CALL* LoadState)(PortDevice* self, const void* data);
    // 16: saves state into GetStateSize() bytes; false on failure.
    bool(Q17_INTERFACE_CALL* SaveState)(PortDevice* self, void* data);
    // 20 onwards: the module's own (for instance its destructor); never read.
};
static_assert(sizeof(PortDeviceTable) == 20);
static_assert(offsetof(PortDeviceTable, GetDescriptor) == 4 &&
              offsetof(PortDeviceTable, GetStateSize) == 8 &&
              offsetof(PortDeviceTable, LoadState) == 12 &&
              offsetof(PortDeviceTable, SaveState) == 16);
struct PortDevice {
    const PortDeviceTable* table;
};

// A source of the sound mixer.
struct SoundSourceTable {
    // 0: tells the source its mixer (null: none); the source attaches itself
    // to it. Returns true.
    bool(Q17_INTERFACE_CALL* SetMixer)(SoundSource* self, SoundMixer* mixer);
    // 4: the output rate in Hz, never 0. Returns true.
    bool(Q17_INTERFACE_CALL* SetRate)(SoundSource* self, uint32_t rate);
    // 8: adds the source's output into count frames (count may be 0).
    void(Q17_INTERFACE_CALL* Mix)(SoundSource* self, StereoFrame* frames, int32_t count);
};
static_assert(sizeof(SoundSourceTable) == 12);
static_assert(offsetof(SoundSourceTable, SetRate) == 4 && offsetof(SoundSourceTable, Mix) == 8);
struct SoundSource {
    const SoundSourceTable* table;
};

// ---- The export ----

// Creates the module and attaches it (device on the bus, source to the
// mixer). Returns null on any failure, with nothing attached.
using CreateModuleFunction = HostModule*(Q17_PLAIN_CALL*)(HostServices* services);
inline constexpr char kCreateModuleExport[] = "Q17CreateModule";

} // namespace q17::abi

extern "C" q17::abi::HostModule* Q17_PLAIN_CALL Q17CreateModule(q17::abi::HostServices* services);
