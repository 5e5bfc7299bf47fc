// The recording fakes of the device's tests.
#include "core/dacport/test_fakes.h"

#include <algorithm>

namespace q17::dacport::testing {

int32_t MapSettings::ReadInt(const char* key, int32_t fallback) {
    lookups.emplace_back(key, fallback);
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

bool MemorySink::Append(const uint8_t* bytes, size_t count) {
    ++file_->appends;
    const size_t room = file_->capacity - std::min(file_->capacity, file_->bytes.size());
    const size_t written = std::min(count, room);
    file_->bytes.insert(file_->bytes.end(), bytes, bytes + written);
    return written == count;
}

bool MemorySink::Overwrite(uint32_t offset, const uint8_t* bytes, size_t count) {
    if (offset + count > file_->bytes.size()) {
        return false;
    }
    std::copy(bytes, bytes + count, file_->bytes.begin() + offset);
    return true;
}

bool MemorySink::Truncate(uint64_t length) {
    if (length > file_->bytes.size()) {
        return false;
    }
    file_->bytes.resize(static_cast<size_t>(length));
    return true;
}

std::unique_ptr<CaptureSink> MemoryFiles::Create() {
    if (fail) {
        return nullptr;
    }
    created.push_back(std::make_shared<MemoryFile>());
    return std::make_unique<MemorySink>(created.back());
}

void RecordingHost::SyncSound() {
    ++syncs;
    if (onSync) {
        onSync();
    }
}

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= uint32_t{bytes.at(offset + i)} << (8 * i);
    }
    return value;
}

} // namespace q17::dacport::testing
