// The three Indonesian time zones a branch can be in, offered to other
// screens too.
import { t } from '../../core/catalogue/translate';

export const BRANCH_TIMEZONES = ['Asia/Jakarta', 'Asia/Makassar', 'Asia/Jayapura'] as const;

export type BranchTimezone = (typeof BRANCH_TIMEZONES)[number];

const DEFAULT_TIMEZONE: BranchTimezone = 'Asia/Jakarta';

/** A stored zone outside the three is shown and edited as Jakarta's. */
export function editableTimezone(zone: string): BranchTimezone {
  return (BRANCH_TIMEZONES as readonly string[]).includes(zone) ? (zone as BranchTimezone) : DEFAULT_TIMEZONE;
}

/** WITA, WIT, or WIB for every other zone. */
export function shortZoneName(zone: string): 'WIB' | 'WITA' | 'WIT' {
  if (zone === 'Asia/Makassar') return 'WITA';
  if (zone === 'Asia/Jayapura') return 'WIT';
  return 'WIB';
}

const zoneLabelKeys = {
  'Asia/Jakarta': 'branches.zones.jakarta',
  'Asia/Makassar': 'branches.zones.makassar',
  'Asia/Jayapura': 'branches.zones.jayapura',
} as const;

/** The zones as a picker offers them: value and "WIB — Asia/Jakarta". */
export function timezoneOptions(): Array<{ value: BranchTimezone; label: string }> {
  return BRANCH_TIMEZONES.map((value) => ({ value, label: t(zoneLabelKeys[value]) }));
}
