import { NumericField, type NumericInputProps } from './numeric-field';
import { useRupiahMask, type RupiahMaskProps } from './use-rupiah-mask';

export interface RupiahInputProps extends Omit<NumericInputProps, keyof RupiahMaskProps>, RupiahMaskProps {
  /** Shows "Rp" inside the field at its start (the default). */
  showPrefix?: boolean;
  boxClassName?: string;
}

/**
 * A Rupiah amount field: digits grouped with dots as they are typed. Works
 * controlled (`value` + `onValueChange`) or with `register` of react-hook-form;
 * the text it holds reads back with `readRupiah`.
 */
export function RupiahInput({ showPrefix = true, value, defaultValue, onChange, onValueChange, ref, ...props }: RupiahInputProps) {
  const mask = useRupiahMask({ value, defaultValue, onChange, onValueChange, ref });
  return <NumericField {...props} {...mask} start={showPrefix ? 'Rp' : undefined} />;
}
