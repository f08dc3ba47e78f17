// The frame shared by /login, /register and /forgot-password: a brand panel
// beside the form on wide windows, a single scrolling column on phones.
import { Outlet } from '@tanstack/react-router';
import { t } from '../catalogue/translate';
import { useLayout } from '../layout';
import { BrandMark } from './brand';

export function SignInFrame() {
  const { wide } = useLayout();
  if (!wide) {
    return (
      <main className="flex min-h-full flex-col overflow-y-auto bg-canvas px-5 pt-[max(env(safe-area-inset-top),1.5rem)] pb-8 text-ink">
        <div className="mx-auto flex w-full max-w-[420px] flex-1 flex-col">
          <Outlet />
        </div>
      </main>
    );
  }
  return (
    <div className="flex min-h-full bg-canvas text-ink">
      <aside className="relative flex w-[43%] max-w-[720px] min-w-[320px] shrink-0 flex-col justify-between overflow-hidden bg-hero p-10 text-hero-ink">
        <div
          aria-hidden
          className="pointer-events-none absolute -top-40 -right-40 size-[28rem] rounded-full bg-brand-600/30 blur-3xl"
        />
        <div
          aria-hidden
          className="pointer-events-none absolute -bottom-48 -left-32 size-[26rem] rounded-full bg-brand-500/15 blur-3xl"
        />
        <div className="relative flex items-center gap-3">
          <span className="grid size-10 place-items-center rounded-xl bg-white p-1 shadow-sm">
            <BrandMark size={32} />
          </span>
          <span className="text-xl font-semibold tracking-tight">{t('app.name')}</span>
        </div>
        <p className="relative max-w-[15ch] text-[2.5rem] leading-[1.1] font-semibold tracking-tight text-balance xl:text-5xl">
          {t('auth.brandHeadline')}
        </p>
        <p className="relative text-sm text-hero-ink/60">{t('auth.vendorLine')}</p>
      </aside>
      <main className="flex min-w-0 flex-1 items-center justify-center overflow-y-auto px-8 py-12">
        <div className="w-full max-w-[380px]">
          <Outlet />
        </div>
      </main>
    </div>
  );
}
