import '@testing-library/jest-dom/vitest';
// Tests render texts, as the app does once its catalogue is installed.
import './catalogue';
