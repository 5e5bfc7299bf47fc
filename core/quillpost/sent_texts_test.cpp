// The list of sent texts, replayed on a vector the way the shell applies
// each plan to the combo box.
#include "core/quillpost/sent_texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace q17::quillpost {
namespace {

void Remember(std::vector<std::wstring>& list, const std::wstring& text) {
    RememberPlan plan = PlanRemember(list, text);
    if (plan.dropOldest) {
        list.erase(list.begin() + (kMaxListEntries - 1));
    }
    if (plan.insert) {
        list.insert(list.begin() + 1, text);
    }
}

TEST(PlanRemember, KeepsTenNewestFirstWithoutDuplicatesBehindTheEmptyEntry) {
    std::vector<std::wstring> list{L""};
    for (int i = 0; i < 12; ++i) {
        Remember(list, L"t" + std::to_wstring(i));
    }
    std::vector<std::wstring> expected{L"",   L"t11", L"t10", L"t9", L"t8", L"t7",
                                       L"t6", L"t5",  L"t4",  L"t3", L"t2"};
    EXPECT_EQ(list, expected);
    Remember(list, L"t5"); // known: not reordered
    EXPECT_EQ(list, expected);
}

TEST(PlanRemember, ComparesExactlyAndNeverAddsTheEmptyText) {
    std::vector<std::wstring> list{L"", L"かな"};
    EXPECT_EQ(PlanRemember(list, L""), RememberPlan{});
    EXPECT_EQ(PlanRemember(list, L"かな"), RememberPlan{});
    EXPECT_EQ(PlanRemember(list, L"カナ"), (RememberPlan{false, true}));
    EXPECT_EQ(PlanRemember(list, L"かな "), (RememberPlan{false, true}));
    std::vector<std::wstring> abc{L"", L"Abc"};
    EXPECT_EQ(PlanRemember(abc, L"abc"), (RememberPlan{false, true}));
}

} // namespace
} // namespace q17::quillpost
