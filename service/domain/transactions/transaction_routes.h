#pragma once

#include "http/router.h"

namespace wirasta {

// /api/transactions: the counter payments list with its period summary, one
// payment, recording, correcting and voiding.
void add_transaction_routes(Router& router);

}  // namespace wirasta
