// "Tinjauan absensi": every record waiting for a reviewer.
import { t } from '../../core/catalogue/translate';
import { todayInZone } from '../../core/datetime';
import { useFrame } from '../../core/frame/frame-context';
import { Screen } from '../../core/frame/screen';
import { activeMembership } from '../../core/me';
import { useMe } from '../../core/session/use-me';
import { ReviewList } from './review-list';

export function ReviewScreen() {
  const me = useMe();
  const { tabRoot } = useFrame();
  const zone = activeMembership(me)?.organization.timezone ?? '';
  return (
    // As a main destination the screen is the team's place: "Tim".
    <Screen title={tabRoot ? t('attendance.review.screenTitle') : t('nav.title.attendanceReview')}>
      <ReviewList today={todayInZone(zone)} timezone={zone} />
    </Screen>
  );
}
