#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wirasta {

// One employee's row of a job before the fee is divided: the part of the job
// and the company's cut of that part, both frozen when the job is recorded.
struct SplitInput {
  int allocation_percent = 0;   // 1..100; the rows of a job add up to 100
  int company_share_percent = 0;  // 0..100; 100 for a `fixed` scheme
};

struct SplitRow {
  std::int64_t allocated_amount = 0;
  std::int64_t employee_share_amount = 0;
};

struct Split {
  std::vector<SplitRow> rows;
  std::int64_t employee_share_amount = 0;
  std::int64_t company_share_amount = 0;
};

// Divides `fee` whole Rupiah among the rows:
//  - allotment a = floor(fee * p / 100); the leftover fee - sum(a) Rupiah go
//    one each to the rows with the largest remainder fee * p mod 100, ties to
//    the earlier row;
//  - share = floor(a * (100 - cut) / 100); the company keeps the rest.
// Allotments add up to the fee, and the shares plus the company's part do too.
Split split_fee(std::int64_t fee, const std::vector<SplitInput>& rows);

}  // namespace wirasta
