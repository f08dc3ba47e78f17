// "Lainnya": the person's card, what the frame had no room for, the
// application's own rows, signing out, and the version.
import { useQuery } from '@tanstack/react-query';
import { ChevronRight, LogOut, Palette, ShieldCheck } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { personaOf } from '../access';
import { appVersion } from '../app-version';
import { isNativeHost } from '../bridge';
import { t } from '../catalogue/translate';
import type { LayoutMode } from '../layout';
import { activeMembership, roleName, type Me } from '../me';
import type { NavEntry } from '../navigation';
import { useMe } from '../session/use-me';
import { useSignOut } from '../session/sign-out';
import { useTheme } from '../theme';
import { Avatar } from './avatar';
import { branchName, currentOrganizationQuery } from './current-organization';
import { useFrame } from './frame-context';
import { areasLayout, moreContents } from './more-contents';
import { navIcons, navLabel } from './nav-items';
import { PathLink } from './path-link';
import { avatarTone, shownName } from './person';
import { Screen } from './screen';
import { cardClass, focusRing, rowClass } from '../ui/styles';
import { ThemeChooser, themeLabel } from './theme-chooser';
import { UpdateRow } from './update-row';

function ProfileCard({ me }: { me: Me }) {
  const admin = personaOf(me) === 'admin';
  const needsBranch = !admin && Boolean(me.employee?.branchId);
  const organization = useQuery({ ...currentOrganizationQuery, enabled: needsBranch });
  const place = (needsBranch ? branchName(me, organization.data) : '') || (activeMembership(me)?.organization.name ?? '');
  const line = [roleName(me), place].filter(Boolean).join(' · ');
  return (
    <PathLink to="/profile" className={`${cardClass} flex items-center gap-4 p-4 transition-colors hover:bg-surface-muted ${focusRing}`}>
      <Avatar name={me.profile.displayName} tone={avatarTone(me)} size="lg" />
      <span className="min-w-0 flex-1">
        <span className="block truncate text-base font-semibold">{shownName(me)}</span>{' '}
        {line ? <span className="mt-0.5 block truncate text-sm text-ink-muted">{line}</span> : null}
      </span>
      <ChevronRight aria-hidden className="size-5 text-ink-faint" />
    </PathLink>
  );
}

function EntryRow({ entry }: { entry: NavEntry }) {
  const Icon = navIcons[entry.key];
  return (
    <li>
      <PathLink to={entry.path ?? '/'} className={rowClass}>
        <Icon aria-hidden className="size-5 text-ink-muted" />
        <span className="flex-1 font-medium">{navLabel(entry.key)}</span>
        <ChevronRight aria-hidden className="size-4 text-ink-faint" />
      </PathLink>
    </li>
  );
}

function Areas({ areas }: { areas: NavEntry[] }) {
  const layout = areasLayout(areas.length);
  if (layout === 'none') return null;
  if (layout === 'rows') {
    return (
      <section aria-label={t('more.areas')}>
        <ul className={`${cardClass} divide-y divide-line`}>
          {areas.map((entry) => (
            <EntryRow key={entry.key} entry={entry} />
          ))}
        </ul>
      </section>
    );
  }
  return (
    <section aria-label={t('more.areas')}>
      <ul className="grid grid-cols-2 gap-3">
        {areas.map((entry) => {
          const Icon = navIcons[entry.key];
          return (
            <li key={entry.key}>
              <PathLink
                to={entry.path ?? '/'}
                className={`${cardClass} flex h-full flex-col gap-3 p-4 font-semibold transition-colors hover:bg-surface-muted ${focusRing}`}
              >
                <span className="grid size-10 place-items-center rounded-xl bg-primary-soft text-primary">
                  <Icon aria-hidden className="size-5" />
                </span>
                {navLabel(entry.key)}
              </PathLink>
            </li>
          );
        })}
      </ul>
    </section>
  );
}

function Group({ heading, children }: { heading?: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-2">
      {heading ? <h2 className="px-1 text-[13px] font-semibold tracking-wide text-ink-muted">{heading}</h2> : null}
      <ul className={`${cardClass} divide-y divide-line`}>{children}</ul>
    </section>
  );
}

function SignOutButton() {
  const signOut = useSignOut();
  const [busy, setBusy] = useState(false);
  return (
    <button
      type="button"
      disabled={busy}
      onClick={() => {
        setBusy(true);
        void signOut().finally(() => setBusy(false));
      }}
      className={`flex h-12 w-full items-center justify-center gap-2 rounded-2xl border border-line bg-surface font-semibold text-danger transition-colors hover:bg-danger-soft disabled:opacity-60 ${focusRing}`}
    >
      <LogOut aria-hidden className="size-5" />
      {t('more.signOut')}
    </button>
  );
}

export function MorePageContent({ me, mode }: { me: Me; mode: LayoutMode }) {
  const { choice } = useTheme();
  const [chooserOpen, setChooserOpen] = useState(false);
  const { areas, settings } = moreContents(me, mode);
  return (
    <div className="flex flex-col gap-6">
      {mode === 'rail' ? null : <ProfileCard me={me} />}
      <Areas areas={areas} />
      {settings.length > 0 ? (
        <Group heading={t('settingsNav.heading')}>
          {settings.map((entry) => (
            <EntryRow key={entry.key} entry={entry} />
          ))}
        </Group>
      ) : null}
      <Group heading={mode === 'rail' ? t('more.application') : undefined}>
        <li>
          <button type="button" aria-haspopup="dialog" onClick={() => setChooserOpen(true)} className={rowClass}>
            <Palette aria-hidden className="size-5 text-ink-muted" />
            <span className="flex-1 font-medium">{t('more.appearance')}</span>
            <span className="text-sm text-ink-muted">{themeLabel(choice)}</span>
            <ChevronRight aria-hidden className="size-4 text-ink-faint" />
          </button>
        </li>
        <li>
          <PathLink to="/privacy" search={{ from: 'lainnya' }} className={rowClass}>
            <ShieldCheck aria-hidden className="size-5 text-ink-muted" />
            <span className="flex-1 font-medium">{t('more.privacy')}</span>
            <ChevronRight aria-hidden className="size-4 text-ink-faint" />
          </PathLink>
        </li>
        {isNativeHost() ? (
          <li>
            <UpdateRow />
          </li>
        ) : null}
      </Group>
      <SignOutButton />
      <p className="text-center text-xs text-ink-faint tabular">{t('more.version', { version: appVersion })}</p>
      <ThemeChooser open={chooserOpen} onOpenChange={setChooserOpen} variant={mode === 'mobile' ? 'sheet' : 'dialog'} />
    </div>
  );
}

export function MorePage() {
  const me = useMe();
  const { mode } = useFrame();
  return (
    <Screen title={t('more.title')}>
      <MorePageContent me={me} mode={mode} />
    </Screen>
  );
}
