import type { ChangeEvent, ChangeEventHandler, Ref, RefCallback } from 'react';
import { maskRupiahInput, maskRupiahInputAtCaret } from '../money';

export interface RupiahMaskProps {
  value?: string | undefined;
  defaultValue?: string | undefined;
  onChange?: ChangeEventHandler<HTMLInputElement> | undefined;
  /** The masked text after every change, for callers that keep it in state. */
  onValueChange?: ((text: string) => void) | undefined;
  ref?: Ref<HTMLInputElement> | undefined;
}

/**
 * Masks the field's text on every change before anyone else sees it, so a
 * controlled parent and react-hook-form's `register` both receive the masked
 * text from the event. The caret is put back after the same digit it
 * followed, instead of jumping to the end when a dot appears or vanishes.
 */
export function useRupiahMask({ value, defaultValue, onChange, onValueChange, ref }: RupiahMaskProps) {
  // react-hook-form writes its default value into the element from its ref;
  // masking right after it shows "1.500.000" rather than "1500000".
  const attach: RefCallback<HTMLInputElement> = (field) => {
    let cleanup: void | (() => void) = undefined;
    if (typeof ref === 'function') cleanup = ref(field);
    else if (ref) ref.current = field;
    if (field) {
      const masked = maskRupiahInput(field.value);
      if (masked !== field.value) field.value = masked;
    }
    return cleanup;
  };

  const handleChange = (event: ChangeEvent<HTMLInputElement>) => {
    const field = event.currentTarget;
    const typed = field.value;
    const caret = field.selectionStart ?? typed.length;
    const masked = maskRupiahInputAtCaret(typed, caret);
    if (masked.text !== typed) {
      field.value = masked.text;
      field.setSelectionRange(masked.caret, masked.caret);
    }
    onChange?.(event);
    onValueChange?.(masked.text);
  };
  return {
    value: value === undefined ? undefined : maskRupiahInput(value),
    defaultValue: defaultValue === undefined ? undefined : maskRupiahInput(defaultValue),
    onChange: handleChange,
    ref: attach,
  };
}
