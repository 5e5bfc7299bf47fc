// The current key set as the capture dialog and the key-set list window see
// it: the keys, with the choices a stored set keeps beside them (the bar's
// rapid mode and time box, the capture dialog's order box). The windows work
// on each other through these, not on each other's controls.
#pragma once

#include <cstdint>

#include "core/rapidkey/item.h"
#include "core/rapidkey/key_set.h"

namespace q17::rapidkey {

// What the bar shows of a stored set.
class BarChoices {
  public:
    virtual ~BarChoices() = default;
    virtual bool RapidMode() const = 0;
    // Switches rapid mode with its captions and time list (the bar's
    // rapid-mode switch), keeping the time box's text.
    virtual void SetRapidMode(bool on) = 0;
    // The decimal value of the time box's text.
    virtual std::int32_t TimeMs() const = 0;
    virtual void SetTimeMs(std::int32_t ms) = 0;
};

class CurrentSet : public BarChoices {
  public:
    virtual KeySet& Keys() = 0;
    // The keys were replaced: their names and count are shown anew.
    virtual void KeysChanged() = 0;
    virtual bool Ordered() const = 0;
    virtual void SetOrdered(bool on) = 0;
};

} // namespace q17::rapidkey
