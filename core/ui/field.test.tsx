import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { Field } from './field';
import { TextInput } from './text-input';

afterEach(cleanup);

describe('field', () => {
  it('names its control and describes it with the hint and the error', () => {
    render(
      <Field label="Jam pulang" hint="Kosongkan bila tidak perlu." hintHidden error="Jam tidak valid.">
        {(control) => <TextInput {...control} />}
      </Field>,
    );
    const input = screen.getByLabelText('Jam pulang');
    expect(input).toHaveAccessibleDescription('Kosongkan bila tidak perlu. Jam tidak valid.');
    expect(input).toBeInvalid();
  });

  it('leaves a plain control valid and undescribed', () => {
    render(<Field label="Nama">{(control) => <TextInput {...control} />}</Field>);
    const input = screen.getByLabelText('Nama');
    expect(input).not.toHaveAttribute('aria-describedby');
    expect(input).toBeValid();
  });
});
