// Key-sequence comparison and its side-by-side report.
#include "tests/support/key_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace q17::test {

namespace {

bool SameRow(const KeyRow& row, const KeyMessage& key) {
    return row.message == key.message && row.wParam == key.wParam && row.lParam == key.lParam;
}

std::string RowText(uint32_t message, uint32_t wParam, uint32_t lParam) {
    char text[64];
    std::snprintf(text, sizeof text, "%-13s w=0x%02X l=0x%08X", KeyMessageText(message).c_str(),
                  static_cast<unsigned>(wParam), static_cast<unsigned>(lParam));
    return text;
}

} // namespace

std::vector<KeyRow> RowsOf(const std::vector<KeyMessage>& actual) {
    std::vector<KeyRow> rows;
    for (const KeyMessage& key : actual) {
        rows.push_back({key.message, key.wParam, key.lParam});
    }
    return rows;
}

std::string KeySequenceDifference(const std::vector<KeyRow>& expected,
                                  const std::vector<KeyMessage>& actual) {
    bool equal = expected.size() == actual.size() &&
                 std::equal(expected.begin(), expected.end(), actual.begin(), SameRow);
    if (equal) {
        return {};
    }
    char line[160];
    std::snprintf(line, sizeof line, "  %4s  %-36s %s\n", "#", "expected", "received");
    std::string report = line;
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        std::string want = i < expected.size() ? RowText(expected[i].message, expected[i].wParam,
                                                         expected[i].lParam)
                                               : "(none)";
        std::string got = i < actual.size()
                              ? RowText(actual[i].message, actual[i].wParam, actual[i].lParam)
                              : "(none)";
        bool same = i < expected.size() && i < actual.size() && SameRow(expected[i], actual[i]);
        std::snprintf(line, sizeof line, "%c %4zu  %-36s %s\n", same ? ' ' : '*', i, want.c_str(),
                      got.c_str());
        report += line;
    }
    return report;
}

void ExpectKeySequence(const std::vector<KeyRow>& expected, const std::vector<KeyMessage>& actual,
                       std::source_location where) {
    std::string difference = KeySequenceDifference(expected, actual);
    if (!difference.empty()) {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "key messages differ (" << expected.size() << " expected, " << actual.size()
            << " received):\n"
            << difference;
    }
}

} // namespace q17::test
