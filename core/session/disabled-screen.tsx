import { Ban } from 'lucide-react';
import { t } from '../catalogue/translate';
import { NarrowColumn } from './narrow-column';
import { useSignOut } from './sign-out';

export default function DisabledScreen() {
  const signOut = useSignOut();
  return (
    <NarrowColumn>
      <div className="flex flex-1 flex-col items-center justify-center gap-4 py-10 text-center sm:pt-2 sm:pb-8">
        <span className="grid size-20 place-items-center rounded-full bg-danger-soft text-danger">
          <Ban aria-hidden className="size-10" />
        </span>
        <h1 className="text-2xl font-semibold tracking-tight">{t('disabled.title')}</h1>
        <p className="text-[15px] text-ink-muted">{t('disabled.body')}</p>
      </div>
      <button
        type="button"
        onClick={() => void signOut()}
        className="h-11 w-full rounded-xl bg-danger px-4 text-[15px] font-semibold text-danger-ink shadow-sm transition hover:brightness-110"
      >
        {t('auth.signOut')}
      </button>
    </NarrowColumn>
  );
}
