import { NumericField, type NumericInputProps } from './numeric-field';

export interface PercentInputProps extends NumericInputProps {
  boxClassName?: string;
}

/** A percentage field: figures with "%" at the end; the text is left as typed. */
export function PercentInput(props: PercentInputProps) {
  return <NumericField placeholder="0" {...props} end="%" />;
}
