// Keeps the device's clock-out reminder in step with the day, on every screen
// of a phone: set for the work end of an open day, cancelled once the day is
// closed or the end has passed. Renders nothing.
import { useQuery } from '@tanstack/react-query';
import { useEffect } from 'react';
import { hasModule, isAttendanceRequired } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { isMobileHost } from '../../core/device/position-reader';
import { systemNotifications } from '../../core/device/system-notifications';
import { useMe } from '../../core/session/use-me';
import { todayQuery } from './api';
import { reminderTime } from './clock-rules';

export const REMINDER_NOTIFICATION_ID = 4201;

export function ClockOutReminder() {
  const me = useMe();
  const active = isMobileHost() && hasModule(me, 'attendance') && isAttendanceRequired(me);
  const today = useQuery({ ...todayQuery(), enabled: active });
  const loaded = today.data !== undefined;
  const clockInAt = today.data?.open ? today.data.record?.clockInAt : undefined;
  const zone = today.data?.branch?.timezone;
  const branchName = today.data?.branch?.name ?? '';
  const workEnd = today.data?.branch?.rule?.workEndTime ?? null;

  useEffect(() => {
    if (!active || !loaded) return;
    const at = clockInAt && zone ? reminderTime(workEnd, clockInAt, zone, Date.now()) : undefined;
    if (at === undefined || !workEnd) {
      void systemNotifications.cancel(REMINDER_NOTIFICATION_ID);
      return;
    }
    void systemNotifications.schedule(
      REMINDER_NOTIFICATION_ID,
      at,
      t('attendance.reminder.title'),
      t('attendance.reminder.body', { branch: branchName, time: workEnd }),
    );
  }, [active, branchName, clockInAt, loaded, workEnd, zone]);

  return null;
}
