import { zodResolver } from '@hookform/resolvers/zod';
import { useQueryClient } from '@tanstack/react-query';
import { useNavigate } from '@tanstack/react-router';
import { User } from 'lucide-react';
import { useForm } from 'react-hook-form';
import { toast } from 'sonner';
import type { z } from 'zod/mini';
import { isApiConfigured } from '../api-config';
import { t } from '../catalogue/translate';
import { useLayout } from '../layout';
import { AuthFormLinks, EmailField, Field, NotConfiguredCaption, PasswordField, SubmitButton } from './auth-fields';
import { BackToLogin } from './back-to-login';
import { signUpFlow } from './session-flows';
import { signUpSchema } from './form-schemas';

type Values = z.infer<typeof signUpSchema>;

export default function RegisterScreen() {
  const { wide } = useLayout();
  const client = useQueryClient();
  const navigate = useNavigate();
  const configured = isApiConfigured();
  const form = useForm<Values>({
    resolver: zodResolver(signUpSchema),
    defaultValues: { name: '', email: '', password: '' },
  });
  const { errors, isSubmitting } = form.formState;

  const submit = form.handleSubmit(async (values) => {
    const outcome = await signUpFlow(client, values);
    if (outcome.kind === 'error') toast.error(outcome.text);
    else if (outcome.kind === 'go') await navigate({ href: outcome.to, replace: true });
  });

  return (
    <div className="flex flex-col gap-8">
      <div className="flex flex-col gap-2">
        {!wide && <BackToLogin />}
        <h1 className="text-[28px] font-semibold tracking-tight">
          {wide ? t('auth.registerTitleWide') : t('auth.registerTitleNarrow')}
        </h1>
        <p className="text-[15px] leading-relaxed text-ink-muted">
          {wide ? t('auth.registerLeadWide') : t('auth.registerLeadNarrow')}
        </p>
      </div>
      <form noValidate onSubmit={submit} className="flex flex-col gap-5">
        <Field
          label={t('auth.name')}
          icon={User}
          autoComplete="name"
          placeholder={t('auth.namePlaceholder')}
          error={errors.name?.message}
          {...form.register('name')}
        />
        <EmailField error={errors.email?.message} {...form.register('email')} />
        <PasswordField
          autoComplete="new-password"
          placeholder={wide ? undefined : t('auth.newPasswordPlaceholder')}
          error={errors.password?.message}
          {...form.register('password')}
        />
        {!configured && <NotConfiguredCaption />}
        <SubmitButton busy={isSubmitting} disabled={!configured}>
          {t('auth.registerSubmit')}
        </SubmitButton>
      </form>
      <AuthFormLinks prompt={t('auth.haveAccount')} to="/login" label={t('auth.signInLink')} />
    </div>
  );
}
