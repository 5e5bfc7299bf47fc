// The polling waits of the test support.
#include "tests/support/wait.h"

#include <gtest/gtest.h>

namespace q17::test {
namespace {

TEST(CountWhenQuiet, GivesTheCountOnceItStopsChanging) {
    EXPECT_EQ(CountWhenQuiet([] { return size_t{3}; }, 50), 3u);
    size_t polls = 0;
    EXPECT_EQ(CountWhenQuiet([&] { return polls < 5 ? ++polls : polls; }, 50), 5u);
}

} // namespace
} // namespace q17::test
