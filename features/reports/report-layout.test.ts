import { describe, expect, it } from 'vitest';
import type { Report } from './api';
import { detailRows, employeeCards, fieldLabel, headlineOf } from './report-layout';

function report(totals: Record<string, number>, employees: Report['employees'] = []): Report {
  return { kind: 'attendance', from: '2027-03-01', to: '2027-03-31', totals, employees };
}

const attendanceTotals = { present: 20, late: 2, halfDay: 1, absent: 1, other: 0, total: 24, presentPercent: 96, mealEligible: 22, missingCheckouts: 1 };

describe('detail rows', () => {
  it('follow the kind layout in order, money as Rupiah and counts as digits', () => {
    expect(detailRows('attendance', report(attendanceTotals)).map((r) => [r.label, r.value])).toEqual([
      ['Telat', '2'],
      ['Setengah hari', '1'],
      ['Alpa', '1'],
      ['Lainnya', '0'],
      ['Jumlah', '24'],
      ['Hadir %', '96'],
      ['Uang makan', '22'],
      ['Belum pulang', '1'],
    ]);
    expect(detailRows('payroll', report({ periodCount: 1, gross: 1500000, mealAllowance: 45000 })).map((r) => r.value)).toEqual([
      '1',
      'Rp1.500.000',
      'Rp45.000',
    ]);
  });

  it('leave out a field the answer lacks', () => {
    const { missingCheckouts: _left, ...rest } = attendanceTotals;
    expect(detailRows('attendance', report(rest))).toHaveLength(detailRows('attendance', report(attendanceTotals)).length - 1);
  });
});

describe('headline', () => {
  it.each([
    ['with its field', 'operational', { result: -2500 }, { label: 'Hasil', value: '-Rp2.500' }],
    ['without it: the kind label alone', 'kasbon', { disbursements: 5 }, { label: 'Kasbon' }],
    ['a count', 'attendance', { present: 3 }, { label: 'Hadir', value: '3' }],
  ] as const)('%s', (_case, kind, totals, headline) => {
    expect(headlineOf(kind, report(totals))).toEqual(headline);
  });
});

describe('per-employee cards', () => {
  it('title with the name or the id, lead with the first field, list the present fields', () => {
    const cards = employeeCards(
      'jobs',
      report({}, [
        { employeeId: 'e1', displayName: 'Dewi', jobCount: 3, employeeShare: 60000, companyShare: 40000 },
        { employeeId: 'e2', displayName: ' ', employeeShare: 1000 },
      ]),
    );
    expect(cards.map((c) => [c.title, c.lead, c.rows.map((r) => r.label)])).toEqual([
      ['Dewi', '3', ['Jumlah pekerjaan', 'Bagian karyawan', 'Bagian perusahaan']],
      ['e2', undefined, ['Bagian karyawan']],
    ]);
  });

  it('are none for a kind without per-employee numbers', () => {
    expect(employeeCards('operational', report({}, [{ employeeId: 'e1', displayName: 'Dewi', result: 1 }]))).toEqual([]);
  });
});

it('shows a field without a label under its key', () => {
  expect(fieldLabel('overtimeMinutes')).toBe('overtimeMinutes');
  expect(fieldLabel('storeSales')).toBe('Pendapatan');
});
