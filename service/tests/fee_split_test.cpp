/*
 * Checks split_fee, which divides a whole-rupiah fee across rows by allocation percent and then
 * takes each row's company cut from its allotment. A table pins exact results for rounding edge
 * cases. A seeded random run then checks the same invariants on ten thousand inputs: allotments
 * sum to the fee, leftover rupiah go to the largest remainders, and employee plus company shares
 * equal the fee.
 */
#include <gtest/gtest.h>

#include <random>

#include "domain/jobs/fee_split.h"

namespace wirasta {
namespace {

// One expected outcome: allotted and shares are per row in input order, and company is whatever
// the fee leaves after all employee shares.
struct SplitCase {
  const char* name;
  std::int64_t fee;
  std::vector<SplitInput> rows;
  std::vector<std::int64_t> allotted;
  std::vector<std::int64_t> shares;
  std::int64_t company;
};

// For ten at 34/33/33 the floors are 3, 3, 3 with remainders of 40, 30 and 30 hundredths, so the
// single leftover rupiah goes to row 0. For 999 with a 33 percent cut, 999 * 67 / 100 rounds down
// to 669 and the company keeps 330.
TEST(FeeSplit, Table) {
  const std::vector<SplitCase> cases = {
      {"leftover rupiah to the earlier of two equal remainders", 100001, {{50, 50}, {50, 50}}, {50001, 50000},
       {25000, 25000}, 50001},
      {"ten at 34/33/33", 10, {{34, 0}, {33, 0}, {33, 0}}, {4, 3, 3}, {4, 3, 3}, 0},
      {"one rupiah at 34/33/33", 1, {{34, 0}, {33, 0}, {33, 0}}, {1, 0, 0}, {1, 0, 0}, 0},
      {"largest remainder wins over the earlier row", 7, {{33, 0}, {67, 0}}, {2, 5}, {2, 5}, 0},
      {"fee zero", 0, {{60, 40}, {40, 50}}, {0, 0}, {0, 0}, 0},
      {"fixed beside percentage", 100000, {{60, 100}, {40, 40}}, {60000, 40000}, {0, 24000}, 76000},
      {"a rate's cut on one row", 250000, {{100, 30}}, {250000}, {175000}, 75000},
      {"shares round down, the company keeps the rupiah", 999, {{100, 33}}, {999}, {669}, 330},
      {"the largest fee", 1'000'000'000'000, {{34, 45}, {33, 45}, {33, 45}},
       {340'000'000'000, 330'000'000'000, 330'000'000'000}, {187'000'000'000, 181'500'000'000, 181'500'000'000},
       450'000'000'000},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Split split = split_fee(c.fee, c.rows);
    // ASSERT rather than EXPECT, so a size mismatch stops this test before the indexed loop reads
    // past the result.
    ASSERT_EQ(split.rows.size(), c.rows.size());
    std::int64_t shares = 0;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(split.rows[i].allocated_amount, c.allotted[i]) << "row " << i;
      EXPECT_EQ(split.rows[i].employee_share_amount, c.shares[i]) << "row " << i;
      shares += c.shares[i];
    }
    EXPECT_EQ(split.employee_share_amount, shares);
    EXPECT_EQ(split.company_share_amount, c.company);
  }
}

TEST(FeeSplit, RandomSplitsAlwaysAddUpToTheFee) {
  // A fixed seed makes any failure repeat exactly, and the trace below names the failing case and
  // fee.
  std::mt19937_64 random(20270301);
  for (int n = 0; n < 10'000; ++n) {
    const int count = std::uniform_int_distribution<int>(1, 10)(random);
    // Percentages of at least 1 each that add up to 100.
    std::vector<SplitInput> rows(count, SplitInput{1, 0});
    for (int left = 100 - count; left > 0; --left) {
      rows[std::uniform_int_distribution<int>(0, count - 1)(random)].allocation_percent += 1;
    }
    for (SplitInput& r : rows) r.company_share_percent = std::uniform_int_distribution<int>(0, 100)(random);
    // One case in three uses a fee of at most 1000, where leftovers are a large part of the fee;
    // the rest reach the largest fee in the table, and fee * percent still fits easily in int64.
    const std::int64_t fee = n % 3 == 0 ? std::uniform_int_distribution<std::int64_t>(0, 1000)(random)
                                        : std::uniform_int_distribution<std::int64_t>(0, 1'000'000'000'000)(random);
    SCOPED_TRACE("case " + std::to_string(n) + " fee " + std::to_string(fee));
    const Split split = split_fee(fee, rows);
    std::int64_t allotted = 0;
    std::int64_t shares = 0;
    for (int i = 0; i < count; ++i) {
      const SplitRow& row = split.rows[i];
      const std::int64_t floor = fee * rows[i].allocation_percent / 100;
      // Largest-remainder rounding gives each row its floor or one rupiah more, never anything
      // else.
      ASSERT_TRUE(row.allocated_amount == floor || row.allocated_amount == floor + 1);
      ASSERT_EQ(row.employee_share_amount, row.allocated_amount * (100 - rows[i].company_share_percent) / 100);
      allotted += row.allocated_amount;
      shares += row.employee_share_amount;
    }
    ASSERT_EQ(allotted, fee);
    // The leftover rupiah went to the largest remainders.
    for (int i = 0; i < count; ++i) {
      for (int j = 0; j < count; ++j) {
        // A row got an extra rupiah when its allotment exceeds its floor; such a row's remainder
        // must be at least that of every row that did not, so ties may go either way.
        const bool i_extra = split.rows[i].allocated_amount > fee * rows[i].allocation_percent / 100;
        const bool j_extra = split.rows[j].allocated_amount > fee * rows[j].allocation_percent / 100;
        if (i_extra && !j_extra) {
          ASSERT_GE(fee * rows[i].allocation_percent % 100, fee * rows[j].allocation_percent % 100);
        }
      }
    }
    ASSERT_EQ(split.employee_share_amount, shares);
    // The company share is derived from the fee, so rounding down the employee shares loses
    // nothing.
    ASSERT_EQ(split.employee_share_amount + split.company_share_amount, fee);
    ASSERT_GE(split.company_share_amount, 0);
  }
}

}  // namespace
}  // namespace wirasta
