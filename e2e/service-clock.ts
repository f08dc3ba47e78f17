// Where the service's clock starts in the browser tests (it runs on from
// there): a Monday, 06:05 in Jakarta and 07:05 in Makassar, inside the demo
// branches' on-time window, so clock-in tests meet the same verdicts
// whenever they run.
export const serviceNow = '2026-03-15T23:05:00.000Z';
