// Remembering a sent text.
#include "core/quillpost/sent_texts.h"

#include <algorithm>

namespace q17::quillpost {

RememberPlan PlanRemember(std::span<const std::wstring> entries, std::wstring_view text) {
    bool known = std::any_of(entries.begin(), entries.end(),
                             [text](const std::wstring& entry) { return entry == text; });
    if (known) {
        return {};
    }
    return {entries.size() >= kMaxListEntries, true};
}

} // namespace q17::quillpost
