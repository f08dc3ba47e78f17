// The app's buttons. A busy button reads "Memuat…" and cannot be pressed
// again, so no action starts twice from one control.
import clsx from 'clsx';
import type { ComponentPropsWithRef } from 'react';
import { t } from '../catalogue/translate';
import { buttonClass, type ButtonSize, type ButtonVariant } from './styles';

export interface ButtonProps extends ComponentPropsWithRef<'button'> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  /** The request behind this button is running. */
  busy?: boolean;
}

export function Button({ variant = 'primary', size = 'normal', busy = false, disabled, type = 'button', className, children, ...button }: ButtonProps) {
  return (
    <button
      type={type}
      disabled={busy || disabled}
      aria-busy={busy || undefined}
      className={clsx(buttonClass(variant, size), className)}
      {...button}
    >
      {busy ? t('common.loading') : children}
    </button>
  );
}
