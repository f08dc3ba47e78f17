#pragma once

#include "http/router.h"

namespace wirasta {

// /api/cash-advances: the list with its counts and outstanding total, one
// advance with its ledger, requests, the decision steps and repayments.
void add_kasbon_routes(Router& router);

}  // namespace wirasta
