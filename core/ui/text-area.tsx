import clsx from 'clsx';
import type { ComponentPropsWithRef } from 'react';
import { inputBoxClass } from './styles';

/** A text field of several lines in the app's box (three by default); pair it with `Field` for its label. */
export function TextArea({ className, rows = 3, ...area }: ComponentPropsWithRef<'textarea'>) {
  return <textarea rows={rows} className={clsx(inputBoxClass, 'h-auto min-h-16 py-2.5', className)} {...area} />;
}
