/*
 * Divides a job's fee among employee rows by largest remainder, then takes each row's employee
 * share. Worked: fee 10 with percents 33, 33 and 34 gives scaled 330, 330 and 340, so floors are
 * 3, 3 and 3 with remainders 30, 30 and 40. The one leftover Rupiah goes to the third row, giving
 * 3, 3 and 4. With a 25 percent cut, that 4 yields an employee share of 3.
 */
#include "domain/jobs/fee_split.h"

#include <algorithm>
#include <numeric>

namespace wirasta {

Split split_fee(std::int64_t fee, const std::vector<SplitInput>& rows) {
  // fee is at most 10^12 and p at most 100, so fee * p stays far inside 64 bits.
  Split split;
  split.rows.resize(rows.size());
  std::vector<std::int64_t> remainder(rows.size());
  std::int64_t allotted = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::int64_t scaled = fee * rows[i].allocation_percent;
    split.rows[i].allocated_amount = scaled / 100;
    remainder[i] = scaled % 100;
    allotted += split.rows[i].allocated_amount;
  }
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps equal remainders in row order, so the earlier row gets the extra Rupiah.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return remainder[a] > remainder[b]; });
  std::int64_t leftover = fee - allotted;
  // The loop also stops when rows run out, so at most one extra Rupiah goes to each row.
  for (std::size_t k = 0; leftover > 0 && k < order.size(); ++k, --leftover) {
    split.rows[order[k]].allocated_amount += 1;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SplitRow& row = split.rows[i];
    // Integer division floors each share, and the company part is the fee minus all shares, so
    // rounding always goes to the company.
    row.employee_share_amount = row.allocated_amount * (100 - rows[i].company_share_percent) / 100;
    split.employee_share_amount += row.employee_share_amount;
  }
  split.company_share_amount = fee - split.employee_share_amount;
  return split;
}

}  // namespace wirasta
