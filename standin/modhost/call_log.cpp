// Writes the module host's call log.
#include "standin/modhost/call_log.h"

#include "standin/modhost/mixdown.h"

namespace q17::modhost {

CallLog::CallLog(const Mixdown& clock, std::FILE* file) : clock_(clock), file_(file) {}

void CallLog::Line(const std::string& text) {
    std::string line = std::to_string(clock_.now()) + " " + text;
    if (file_ != nullptr) {
        std::fprintf(file_, "%s\n", line.c_str());
        std::fflush(file_);
    }
    lines_.push_back(std::move(line));
}

std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

} // namespace q17::modhost
