// Inputs and buttons shared by the session forms.
import { Link } from '@tanstack/react-router';
import clsx from 'clsx';
import { Eye, EyeOff, Lock, Mail, type LucideIcon } from 'lucide-react';
import { useState, type ComponentProps, type ReactNode } from 'react';
import { t } from '../catalogue/translate';
import { Button } from '../ui/button';
import { Field as LabelledField } from '../ui/field';

const inputClass =
  'h-11 w-full rounded-xl border bg-surface text-[15px] text-ink placeholder:text-ink-faint shadow-xs outline-none transition ' +
  'focus-visible:border-primary focus-visible:ring-4 focus-visible:ring-primary/20 focus-visible:outline-none';

interface FieldProps extends Omit<ComponentProps<'input'>, 'id'> {
  label: string;
  error?: string | undefined;
  icon?: LucideIcon;
  /** Shown at the right of the label (the forgotten-password link). */
  aside?: ReactNode;
  trailing?: ReactNode;
}

export function Field({ label, error, icon: Icon, aside, trailing, className, ...input }: FieldProps) {
  return (
    <LabelledField label={label} error={error} aside={aside} className={className}>
      {(control) => (
        <div className="relative">
          {Icon && (
            <Icon aria-hidden className="pointer-events-none absolute top-1/2 left-3.5 size-[18px] -translate-y-1/2 text-ink-faint" />
          )}
          <input
            {...control}
            className={clsx(inputClass, Icon ? 'pl-11' : 'pl-3.5', trailing ? 'pr-12' : 'pr-3.5', error ? 'border-danger' : 'border-line')}
            {...input}
          />
          {trailing}
        </div>
      )}
    </LabelledField>
  );
}

export function EmailField(props: Omit<FieldProps, 'label' | 'icon' | 'type'>) {
  return (
    <Field
      label={t('auth.email')}
      icon={Mail}
      type="email"
      inputMode="email"
      autoComplete="email"
      autoCapitalize="none"
      spellCheck={false}
      placeholder={t('auth.emailPlaceholder')}
      {...props}
    />
  );
}

export function PasswordField(props: Omit<FieldProps, 'label' | 'icon' | 'type' | 'trailing'>) {
  const [visible, setVisible] = useState(false);
  const ToggleIcon = visible ? EyeOff : Eye;
  return (
    <Field
      label={t('auth.password')}
      icon={Lock}
      type={visible ? 'text' : 'password'}
      trailing={
        <button
          type="button"
          aria-label={t('auth.showPassword')}
          aria-pressed={visible}
          onClick={() => setVisible((v) => !v)}
          className="absolute top-1/2 right-1.5 grid size-9 -translate-y-1/2 place-items-center rounded-lg text-ink-faint transition hover:bg-surface-muted hover:text-ink aria-pressed:text-primary"
        >
          <ToggleIcon aria-hidden className="size-[18px]" />
        </button>
      }
      {...props}
    />
  );
}

export function SubmitButton({ busy, disabled, children }: { busy: boolean; disabled?: boolean; children: string }) {
  return (
    <Button type="submit" busy={busy} disabled={disabled} className="w-full">
      {children}
    </Button>
  );
}

export function NotConfiguredCaption() {
  return (
    <p role="note" className="rounded-xl bg-warning-soft px-3.5 py-2.5 text-[13px] leading-snug text-warning">
      {t('auth.notConfigured')}
    </p>
  );
}

export const linkClass = 'font-medium text-primary underline-offset-4 hover:underline';

/** The links under the sign-in and registration forms: the other form, then the privacy page. */
export function AuthFormLinks({
  prompt,
  to,
  label,
  className,
}: {
  prompt: string;
  to: '/login' | '/register';
  label: string;
  className?: string;
}) {
  return (
    <div className={clsx('flex flex-col items-center gap-3 text-sm text-ink-muted', className)}>
      <p>
        {prompt}{' '}
        <Link to={to} className={linkClass}>
          {label}
        </Link>
      </p>
      <Link to="/privacy" className="text-ink-muted underline-offset-4 hover:text-ink hover:underline">
        {t('auth.privacyLink')}
      </Link>
    </div>
  );
}
