/*
 * Checks that the memo starts with its name and keeps just its newest lines, while Added counts
 * the Add calls.
 */
#include "memo_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace awacam {
namespace {

TEST(MemoLines, StartsWithItsName) {
    TMemoLines memo;
    ASSERT_EQ(memo.Lines().size(), 1u);
    EXPECT_EQ(memo.Lines().front(), "Memo1");
    EXPECT_EQ(memo.Added(), 0u);
}

TEST(MemoLines, KeepsTheNewestThousandLines) {
    TMemoLines memo;
    for (int i = 0; i < 999; ++i)
        memo.Add(std::to_string(i));
    ASSERT_EQ(memo.Lines().size(), 1000u);
    EXPECT_EQ(memo.Lines().front(), "Memo1");

    for (int i = 999; i < 1100; ++i)
        memo.Add(std::to_string(i));
    ASSERT_EQ(memo.Lines().size(), TMemoLines::MaxLines);
    // 1100 numbers and the name make 1101 lines; the oldest 101, the name and 0 to 99, are gone.
    EXPECT_EQ(memo.Lines().front(), "100");
    EXPECT_EQ(memo.Lines().back(), "1099");
    EXPECT_EQ(memo.Added(), 1100u);
}

} // namespace
} // namespace awacam
