// The service calls behind the offline queue's replay: the clock actions of
// the API module, and the today snapshot that settles a 409.
import { apiJson } from '../../core/http';
import { sendClockAction, type TodaySnapshot } from './api';
import type { QueueSender } from './offline-queue';

export const clockQueueSender: QueueSender = {
  send: (eventType, action) => sendClockAction(eventType, action),
  today: () => apiJson<TodaySnapshot>('/api/attendance/today'),
};
