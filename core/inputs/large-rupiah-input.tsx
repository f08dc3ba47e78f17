import { NumericField, type NumericInputProps } from './numeric-field';
import { useRupiahMask, type RupiahMaskProps } from './use-rupiah-mask';

export interface LargeRupiahInputProps extends Omit<NumericInputProps, keyof RupiahMaskProps>, RupiahMaskProps {
  size?: 'medium' | 'large';
  boxClassName?: string;
}

/** The main amount of a form: the Rupiah field in a larger box, always with "Rp". */
export function LargeRupiahInput({ size = 'medium', value, defaultValue, onChange, onValueChange, ref, ...props }: LargeRupiahInputProps) {
  const mask = useRupiahMask({ value, defaultValue, onChange, onValueChange, ref });
  return <NumericField {...props} {...mask} fieldSize={size} start="Rp" placeholder={props.placeholder ?? '0'} />;
}
