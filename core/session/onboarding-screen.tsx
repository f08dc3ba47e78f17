import { zodResolver } from '@hookform/resolvers/zod';
import { useQueryClient } from '@tanstack/react-query';
import { useNavigate } from '@tanstack/react-router';
import { Building2 } from 'lucide-react';
import { RadioGroup } from 'radix-ui';
import { Controller, useForm } from 'react-hook-form';
import { toast } from 'sonner';
import type { z } from 'zod/mini';
import { t } from '../catalogue/translate';
import { Field, SubmitButton } from './auth-fields';
import { BrandMark } from './brand';
import { organizationSchema, timezones } from './form-schemas';
import { NarrowColumn } from './narrow-column';
import { createOrganizationFlow } from './session-flows';
import { useSignOut } from './sign-out';

type Values = z.infer<typeof organizationSchema>;

const timezoneLabels: Record<(typeof timezones)[number], () => string> = {
  'Asia/Jakarta': () => t('onboarding.timezoneJakarta'),
  'Asia/Makassar': () => t('onboarding.timezoneMakassar'),
  'Asia/Jayapura': () => t('onboarding.timezoneJayapura'),
};

export default function OnboardingScreen() {
  const client = useQueryClient();
  const navigate = useNavigate();
  const signOut = useSignOut();
  const form = useForm<Values>({
    resolver: zodResolver(organizationSchema),
    defaultValues: { name: '', timezone: 'Asia/Jakarta' },
  });
  const { errors, isSubmitting } = form.formState;

  const submit = form.handleSubmit(async (values) => {
    const outcome = await createOrganizationFlow(client, values);
    if (outcome.kind === 'error') toast.error(outcome.text);
    else if (outcome.kind === 'go') await navigate({ href: outcome.to, replace: true });
  });

  return (
    <NarrowColumn>
      <BrandMark size={48} />
      <h1 className="mt-6 text-[28px] font-semibold tracking-tight">{t('onboarding.title')}</h1>
      <form noValidate onSubmit={submit} className="mt-8 flex flex-col gap-6">
        <Field
          label={t('onboarding.name')}
          icon={Building2}
          autoComplete="organization"
          placeholder={t('onboarding.namePlaceholder')}
          error={errors.name?.message}
          {...form.register('name')}
        />
        <fieldset className="flex flex-col gap-2">
          <legend id="timezone-label" className="mb-2 text-sm font-medium">
            {t('onboarding.timezone')}
          </legend>
          <Controller
            control={form.control}
            name="timezone"
            render={({ field }) => (
              <RadioGroup.Root
                aria-labelledby="timezone-label"
                value={field.value}
                onValueChange={field.onChange}
                className="flex flex-col overflow-hidden rounded-xl border border-line bg-surface"
              >
                {timezones.map((zone) => (
                  <label
                    key={zone}
                    className="flex cursor-pointer items-center gap-3 border-b border-line px-4 py-3.5 last:border-b-0 has-[[data-state=checked]]:bg-primary-soft"
                  >
                    <RadioGroup.Item
                      value={zone}
                      className="grid size-5 shrink-0 place-items-center rounded-full border-2 border-control-line bg-surface data-[state=checked]:border-primary"
                    >
                      <RadioGroup.Indicator className="size-2.5 rounded-full bg-primary" />
                    </RadioGroup.Item>
                    <span className="text-[15px]">{timezoneLabels[zone]()}</span>
                  </label>
                ))}
              </RadioGroup.Root>
            )}
          />
        </fieldset>
        <div className="flex flex-col gap-2">
          <SubmitButton busy={isSubmitting}>{t('onboarding.submit')}</SubmitButton>
          <button
            type="button"
            onClick={() => void signOut()}
            className="h-11 rounded-xl text-[15px] font-medium text-ink-muted transition hover:bg-surface-muted hover:text-ink"
          >
            {t('auth.signOut')}
          </button>
        </div>
      </form>
    </NarrowColumn>
  );
}
