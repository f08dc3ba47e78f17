import { describe, expect, it, vi } from 'vitest';
import { createSystemNotifications } from './system-notifications';

type Answers = Record<string, unknown | Error>;

function host(active: boolean, answers: Answers = {}) {
  const calls: Array<[string, Record<string, unknown> | undefined]> = [];
  const notifications = createSystemNotifications({
    active: () => active,
    async invoke<T>(command: string, args?: Record<string, unknown>) {
      calls.push([command, args]);
      const answer = answers[command];
      if (answer instanceof Error) throw answer;
      return answer as T;
    },
  });
  return { notifications, calls, commands: () => calls.map(([command]) => command) };
}

const granted = 'plugin:notification|is_permission_granted';
const request = 'plugin:notification|request_permission';

describe('system notifications', () => {
  it('does nothing off a phone host: no permission, no schedule, no cancel, no step', async () => {
    const { notifications, calls } = host(false, { [granted]: true });
    const step = vi.fn();
    expect(await notifications.requestPermission()).toBe(false);
    await notifications.schedule(4201, Date.now() + 1000, 'a', 'b');
    await notifications.cancel(4201);
    await notifications.afterPermission(step);
    expect(calls).toEqual([]);
    expect(step).not.toHaveBeenCalled();
  });

  it.each([
    { label: 'already granted', answers: { [granted]: true }, asks: false, runs: true },
    { label: 'granted when asked', answers: { [granted]: null, [request]: 'granted' }, asks: true, runs: true },
    { label: 'refused when asked', answers: { [granted]: false, [request]: 'denied' }, asks: true, runs: false },
    { label: 'left to a later prompt', answers: { [granted]: false, [request]: 'prompt-with-rationale' }, asks: true, runs: false },
    { label: 'a failing host', answers: { [granted]: new Error('x'), [request]: new Error('y') }, asks: true, runs: false },
  ])('runs the step after permission: $label', async ({ answers, asks, runs }) => {
    const { notifications, commands } = host(true, answers);
    const step = vi.fn();
    await notifications.afterPermission(step);
    expect(step).toHaveBeenCalledTimes(runs ? 1 : 0);
    expect(commands().includes(request)).toBe(asks);
  });

  it('schedules by replacing the pending one of the id, only when permitted, never asking', async () => {
    const at = Date.parse('2026-03-16T10:00:00.000Z');
    const allowed = host(true, { [granted]: true, 'plugin:notification|cancel': new Error('none pending') });
    await allowed.notifications.schedule(4201, at, 'Jangan lupa absen pulang', 'Jam kerja di Jakarta selesai 17:00.');
    expect(allowed.calls).toEqual([
      [granted, undefined],
      ['plugin:notification|cancel', { notifications: [4201] }],
      [
        'plugin:notification|notify',
        {
          options: {
            id: 4201,
            title: 'Jangan lupa absen pulang',
            body: 'Jam kerja di Jakarta selesai 17:00.',
            schedule: { at: { date: '2026-03-16T10:00:00.000Z', repeating: false, allowWhileIdle: true } },
          },
        },
      ],
    ]);

    const refused = host(true, { [granted]: false });
    await refused.notifications.schedule(4201, at, 'a', 'b');
    expect(refused.commands()).toEqual([granted]);
  });
});
