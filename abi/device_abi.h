// The binary contract of a device plug-in (the Dacport kind): the exports
// Connect and Disconnect, the device record that the emulator owns and the
// device fills, and the emulator's function table.
//
// Every function here is plain (Q17_PLAIN_CALL); every argument and result
// is 32 bits except the one-byte bool results. Records are little-endian.
//
// Ownership. The emulator owns the DeviceRecord, the HostFunctions table and
// the context; they stay valid until Disconnect returns. The device owns its
// state from Connect until Disconnect, and its port lists are static (valid
// as long as the DLL is loaded).
//
// Threads. The emulator never overlaps two calls into one device, and a
// device calls the emulator only from within a call that it received.
#pragma once

#include "abi/abi_base.h"

namespace q17::abi {

// The device's state, opaque to the emulator, which only hands it back.
using DeviceHandle = void*;

// Called for every value written to a port of the write list.
using WritePortCallback = void(Q17_PLAIN_CALL*)(DeviceHandle device, uint32_t port, uint32_t value);
// Called for every read of a port of the read list; returns the value read
// (the emulator takes the low 8 bits).
using ReadPortCallback = uint32_t(Q17_PLAIN_CALL*)(DeviceHandle device, uint32_t port);
// Tells the device the output rate in Hz (never 0) before the first Mix and
// whenever it changes. Returns true.
using SetRateCallback = bool(Q17_PLAIN_CALL*)(DeviceHandle device, uint32_t rate);
// Asks the device for count frames of output (count may be 0). A device
// normally adds into the frames; it may also store into them.
using MixCallback = void(Q17_PLAIN_CALL*)(DeviceHandle device, StereoFrame* frames, int32_t count);

inline constexpr uint32_t kDeviceRecordSize = 48;     // the check word at offset 0
inline constexpr uint32_t kDeviceRecordVersion = 258; // the check word at offset 4, 0x102
inline constexpr int32_t kPortListEnd = -1;           // ends a port list

// Handed to Connect. The emulator fills the words it writes before the call
// and zeroes the rest; the device checks the two check words and, only when
// both are right, fills its words. The emulator reads the device's words
// after Connect returned a device, and calls the callbacks until Disconnect.
struct DeviceRecord {
    uint32_t size;                // 0, emulator: kDeviceRecordSize
    uint32_t version;             // 4, emulator: kDeviceRecordVersion
    uint32_t slot;                // 8, emulator: its own number of the device; the device leaves it
    uint32_t connected;           // 12, device: 1
    const int32_t* writePorts;    // 16, device: ports it takes writes of, ended by kPortListEnd
    const int32_t* readPorts;     // 20, device: ports it answers reads of, ended by kPortListEnd
    MixCallback Mix;              // 24, device
    SetRateCallback SetRate;      // 28, device
    WritePortCallback WritePort;  // 32, device
    ReadPortCallback ReadPort;    // 36, device
    uint32_t emulatorReserved[2]; // 40, the emulator's; the device leaves them
};
static_assert(sizeof(DeviceRecord) == kDeviceRecordSize);
static_assert(offsetof(DeviceRecord, version) == 4 && offsetof(DeviceRecord, slot) == 8 &&
              offsetof(DeviceRecord, connected) == 12 && offsetof(DeviceRecord, writePorts) == 16 &&
              offsetof(DeviceRecord, readPorts) == 20 && offsetof(DeviceRecord, Mix) == 24 &&
              offsetof(DeviceRecord, SetRate) == 28 && offsetof(DeviceRecord, WritePort) == 32 &&
              offsetof(DeviceRecord, ReadPort) == 36 &&
              offsetof(DeviceRecord, emulatorReserved) == 40);

// The emulator's context, handed to Connect and back to SyncSound.
using HostContext = void*;

// Returns after the emulator has mixed the device's output up to the present
// moment with the sample that is still current.
using SyncSoundFunction = void(Q17_PLAIN_CALL*)(HostContext context);

// One of the emulator's own entries of HostFunctions; a device never calls
// them (they may be null).
using ReservedHostFunction = void(Q17_PLAIN_CALL*)();

// The emulator's functions. A device calls only SyncSound, the ninth entry.
struct HostFunctions {
    ReservedHostFunction reserved[8]; // 0 to 28
    SyncSoundFunction SyncSound;      // 32
};
static_assert(sizeof(HostFunctions) == 36);
static_assert(offsetof(HostFunctions, SyncSound) == 32);

// Checks the record and, when it is right, fills it and returns the new
// device; null (record untouched) when the record is refused or memory runs
// out.
using ConnectFunction = DeviceHandle(Q17_PLAIN_CALL*)(HostContext context,
                                                      const HostFunctions* functions,
                                                      DeviceRecord* record);
// Frees the device (and finishes what it holds open); true when a device was
// freed, false for null. The device's callbacks are invalid afterwards.
using DisconnectFunction = bool(Q17_PLAIN_CALL*)(DeviceHandle device);

inline constexpr char kConnectExport[] = "Connect";
inline constexpr char kDisconnectExport[] = "Disconnect";

} // namespace q17::abi

extern "C" q17::abi::DeviceHandle Q17_PLAIN_CALL Connect(q17::abi::HostContext context,
                                                         const q17::abi::HostFunctions* functions,
                                                         q17::abi::DeviceRecord* record);
extern "C" bool Q17_PLAIN_CALL Disconnect(q17::abi::DeviceHandle device);
