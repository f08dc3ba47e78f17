// Pieces a feature keeps running beside every signed-in screen (the
// clock-out reminder, say), rendered by the frame without the core knowing
// the feature: the app registers them when it assembles the routes.
import { Suspense, type ComponentType } from 'react';

const companions: ComponentType[] = [];

export function addFrameCompanion(component: ComponentType): void {
  if (!companions.includes(component)) companions.push(component);
}

export function FrameCompanions() {
  return (
    <Suspense fallback={null}>
      {companions.map((Companion, index) => (
        <Companion key={index} />
      ))}
    </Suspense>
  );
}
