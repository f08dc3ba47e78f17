import { zodResolver } from '@hookform/resolvers/zod';
import { Link } from '@tanstack/react-router';
import { CircleCheck } from 'lucide-react';
import { useState } from 'react';
import { useForm } from 'react-hook-form';
import { toast } from 'sonner';
import type { z } from 'zod/mini';
import { isApiConfigured } from '../api-config';
import { t } from '../catalogue/translate';
import { useLayout } from '../layout';
import { EmailField, linkClass, NotConfiguredCaption, SubmitButton } from './auth-fields';
import { BackToLogin } from './back-to-login';
import { passwordResetFlow } from './session-flows';
import { resetSchema } from './form-schemas';

type Values = z.infer<typeof resetSchema>;

export default function ForgotPasswordScreen() {
  const { wide } = useLayout();
  const configured = isApiConfigured();
  const [sent, setSent] = useState(false);
  const form = useForm<Values>({ resolver: zodResolver(resetSchema), defaultValues: { email: '' } });
  const { errors, isSubmitting } = form.formState;

  const submit = form.handleSubmit(async (values) => {
    const outcome = await passwordResetFlow(values);
    if (outcome.kind === 'error') toast.error(outcome.text);
    else setSent(true);
  });

  return (
    <div className="flex flex-col gap-8">
      <div className="flex flex-col gap-2">
        {!wide && <BackToLogin />}
        <h1 className="text-[28px] font-semibold tracking-tight">{t('auth.resetTitle')}</h1>
      </div>
      <form noValidate onSubmit={submit} className="flex flex-col gap-5">
        <EmailField error={errors.email?.message} {...form.register('email')} />
        {!configured && <NotConfiguredCaption />}
        <SubmitButton busy={isSubmitting} disabled={!configured}>
          {t('auth.resetSubmit')}
        </SubmitButton>
        <div role="status">
          {sent && (
            <p className="flex items-start gap-2 rounded-xl bg-success-soft px-3.5 py-3 text-sm text-success">
              <CircleCheck aria-hidden className="mt-px size-[18px] shrink-0" />
              {t('auth.resetSent')}
            </p>
          )}
        </div>
      </form>
      {wide && (
        <Link to="/login" className={`self-center text-sm ${linkClass}`}>
          {t('auth.backToSignIn')}
        </Link>
      )}
    </div>
  );
}
