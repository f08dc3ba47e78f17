// An employee's photo, or their initials while it loads, when it fails and
// when there is none. The photo's object address lives as long as the view.
import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { useEffect, useState } from 'react';
import { initials } from '../../core/initials';
import { employeeAvatarQuery } from './api';

const sizes = {
  sm: 'size-9 text-[13px]',
  md: 'size-11 text-sm',
  lg: 'size-14 text-lg',
} as const;

export interface EmployeePhotoProps {
  id: string;
  avatarVersion: string | null;
  name: string;
  size?: keyof typeof sizes;
  className?: string;
}

export function EmployeePhoto({ id, avatarVersion, name, size = 'sm', className }: EmployeePhotoProps) {
  const { data } = useQuery({ ...employeeAvatarQuery(id, avatarVersion ?? ''), enabled: avatarVersion !== null });
  const url = useObjectUrl(avatarVersion === null ? undefined : data);
  const box = clsx('grid shrink-0 place-items-center overflow-hidden rounded-full select-none', sizes[size], className);
  if (url) return <img src={url} alt="" aria-hidden className={clsx(box, 'object-cover')} />;
  return (
    <span aria-hidden className={clsx(box, 'bg-primary-soft font-semibold tracking-wide text-primary')}>
      {initials(name)}
    </span>
  );
}

function useObjectUrl(blob: Blob | undefined): string | undefined {
  const [url, setUrl] = useState<string>();
  useEffect(() => {
    if (!blob) {
      setUrl(undefined);
      return;
    }
    const created = URL.createObjectURL(blob);
    setUrl(created);
    return () => URL.revokeObjectURL(created);
  }, [blob]);
  return url;
}
