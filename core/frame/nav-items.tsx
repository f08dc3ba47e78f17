// Label and icon of each navigation entry.
import {
  Banknote,
  Bot,
  Briefcase,
  Clock,
  FileText,
  History,
  House,
  LayoutGrid,
  MapPin,
  Plus,
  Receipt,
  Shield,
  SlidersHorizontal,
  Users,
  Wallet,
  type LucideIcon,
} from 'lucide-react';
import { t } from '../catalogue/translate';
import type { NavKey } from '../navigation';

export const navIcons: Record<NavKey, LucideIcon> = {
  home: House,
  team: Users,
  catat: Plus,
  attendance: Clock,
  jobs: Briefcase,
  transactions: Receipt,
  payroll: Wallet,
  kasbon: Banknote,
  reports: FileText,
  more: LayoutGrid,
  branches: MapPin,
  pay_settings: SlidersHorizontal,
  roles: Shield,
  assistant: Bot,
  audit: History,
};

export function navLabel(key: NavKey): string {
  switch (key) {
    case 'branches':
    case 'pay_settings':
    case 'roles':
    case 'assistant':
    case 'audit':
      return t(`settingsNav.${key}`);
    default:
      return t(`nav.${key}`);
  }
}
