import { Component, type ErrorInfo, type ReactNode } from 'react';
import { ErrorView } from './error-view';

interface State {
  failed: boolean;
}

/** Catches rendering failures below the root; the only diagnostic is the console line. */
export class RenderErrorBoundary extends Component<{ children: ReactNode; reload?: () => void }, State> {
  state: State = { failed: false };

  static getDerivedStateFromError(): State {
    return { failed: true };
  }

  componentDidCatch(error: Error, info: ErrorInfo): void {
    console.error('Wirasta render error', error, info.componentStack);
  }

  private retry = () => {
    this.setState({ failed: false });
    (this.props.reload ?? (() => window.location.reload()))();
  };

  render() {
    return this.state.failed ? <ErrorView onRetry={this.retry} /> : this.props.children;
  }
}
