import clsx from 'clsx';
import type { ComponentPropsWithRef } from 'react';
import { inputBoxClass } from './styles';

/** A one-line text field in the app's box; pair it with `Field` for its label. */
export function TextInput({ className, type = 'text', ...input }: ComponentPropsWithRef<'input'>) {
  return <input type={type} className={clsx(inputBoxClass, className)} {...input} />;
}
