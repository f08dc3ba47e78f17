// Branch records for the tests of this folder.
import type { AttendanceRule, Branch } from './api';

export const testRule: AttendanceRule = {
  workingDays: [1, 2, 3, 4, 5, 6],
  windows: [
    { start: '06:00', end: '08:00', status: 'present', score: 100, mealEligible: true },
    { start: '08:01', end: '10:00', status: 'late', score: 75, mealEligible: true },
  ],
  mealAllowanceAmount: 15000,
  selfieRequired: true,
  workEndTime: '17:00',
  clockOutRequired: true,
};

export function testBranch(patch: Partial<Branch> = {}): Branch {
  return {
    id: 'b1',
    name: 'Cabang Jakarta',
    code: null,
    address: ' Jl. Sudirman 1 ',
    phone: null,
    timezone: 'Asia/Jakarta',
    latitude: -6.2,
    longitude: 106.816666,
    geofenceRadiusM: 150,
    maxGpsAccuracyM: 50,
    isActive: true,
    rule: testRule,
    ...patch,
  };
}
