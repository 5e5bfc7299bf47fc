// Joining tables of expected rows (key messages, log lines) into one
// sequence. Portable: the core's native tests use it as the Wine tests do.
#pragma once

#include <initializer_list>
#include <vector>

namespace q17::test {

// The rows of every part, one part after the other.
template <typename Row> std::vector<Row> Concat(std::initializer_list<std::vector<Row>> parts) {
    std::vector<Row> all;
    for (const std::vector<Row>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace q17::test
