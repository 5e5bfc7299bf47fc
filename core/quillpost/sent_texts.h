// The field's list of sent texts: an empty entry first, then at most ten
// texts, newest first, never twice the same.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace q17::quillpost {

inline constexpr std::size_t kMaxListEntries = 11; // the empty entry and ten texts

// What remembering a text does to the list.
struct RememberPlan {
    bool dropOldest = false; // delete the entry at index kMaxListEntries - 1 first
    bool insert = false;     // insert the text at index 1
    friend bool operator==(const RememberPlan&, const RememberPlan&) = default;
};

// entries: the list as it is, the empty entry at index 0 included. A text
// that equals any entry exactly (the empty one too) changes nothing.
RememberPlan PlanRemember(std::span<const std::wstring> entries, std::wstring_view text);

} // namespace q17::quillpost
