import { zodResolver } from '@hookform/resolvers/zod';
import clsx from 'clsx';
import { useQueryClient } from '@tanstack/react-query';
import { Link, useNavigate, useSearch } from '@tanstack/react-router';
import { useForm } from 'react-hook-form';
import { toast } from 'sonner';
import type { z } from 'zod/mini';
import { isApiConfigured } from '../api-config';
import { t } from '../catalogue/translate';
import { useLayout } from '../layout';
import { AuthFormLinks, EmailField, linkClass, NotConfiguredCaption, PasswordField, SubmitButton } from './auth-fields';
import { BrandMark, WordMark } from './brand';
import { signInFlow } from './session-flows';
import { signInSchema } from './form-schemas';

type Values = z.infer<typeof signInSchema>;

export default function LoginScreen() {
  const { wide } = useLayout();
  const { redirect } = useSearch({ from: '/_signin/login' });
  const client = useQueryClient();
  const navigate = useNavigate();
  const configured = isApiConfigured();
  const form = useForm<Values>({ resolver: zodResolver(signInSchema), defaultValues: { email: '', password: '' } });
  const { errors, isSubmitting } = form.formState;

  const submit = form.handleSubmit(async (values) => {
    const outcome = await signInFlow(client, values, redirect);
    if (outcome.kind === 'error') toast.error(outcome.text);
    else if (outcome.kind === 'go') await navigate({ href: outcome.to, replace: true });
  });

  return (
    <div className={clsx('flex flex-col gap-8', !wide && 'flex-1')}>
      {wide ? (
        <h1 className="text-[28px] font-semibold tracking-tight">{t('auth.signInTitle')}</h1>
      ) : (
        <div className="flex flex-col items-center gap-3 pt-10 pb-2 text-center">
          <BrandMark size={100} />
          <WordMark className="text-[34px] font-bold tracking-tight" />
          <p className="text-[15px] text-ink-muted">{t('app.tagline')}</p>
        </div>
      )}
      <form noValidate onSubmit={submit} className="flex flex-col gap-5">
        <EmailField error={errors.email?.message} {...form.register('email')} />
        <PasswordField
          autoComplete="current-password"
          error={errors.password?.message}
          aside={
            <Link to="/forgot-password" className={`text-sm ${linkClass}`}>
              {t('auth.forgotPasswordLink')}
            </Link>
          }
          {...form.register('password')}
        />
        {!configured && <NotConfiguredCaption />}
        <SubmitButton busy={isSubmitting} disabled={!configured}>
          {t('auth.signInSubmit')}
        </SubmitButton>
      </form>
      <AuthFormLinks
        prompt={t('auth.noAccount')}
        to="/register"
        label={t('auth.registerLink')}
        className={wide ? undefined : 'mt-auto'}
      />
    </div>
  );
}
