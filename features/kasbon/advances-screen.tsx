// /kasbon: the advances of the staff view or the principal's own. In the
// sidebar frame the staff view is a desk with figure cards, search, chips and
// a table with row actions; elsewhere rows under a summary card.
import { useQuery } from '@tanstack/react-query';
import { hasQuickCreate } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { useFrame } from '../../core/frame/frame-context';
import { PathLink } from '../../core/frame/path-link';
import { Screen } from '../../core/frame/screen';
import { useMe } from '../../core/session/use-me';
import { buttonClass } from '../../core/ui/styles';
import { advanceListQuery } from './api';
import { AdvanceDesk } from './advance-desk';
import { AdvanceRows } from './advance-rows';
import { addButtonLabel, advanceView } from './kasbon-rules';

export function AdvancesScreen() {
  const me = useMe();
  const { mode } = useFrame();
  const list = useQuery(advanceListQuery());
  const view = advanceView(me);
  const label = view === 'staff' ? addButtonLabel(me, mode === 'sidebar') : null;
  const showAdd = label !== null && !(mode === 'rail' && hasQuickCreate(me));
  const action = showAdd ? (
    <PathLink to="/kasbon/new" className={buttonClass('primary', 'compact')}>
      {label}
    </PathLink>
  ) : undefined;
  return (
    <Screen title={t('kasbon.title')} action={action}>
      {mode === 'sidebar' && view === 'staff' ? <AdvanceDesk list={list} /> : <AdvanceRows list={list} view={view} />}
    </Screen>
  );
}
