// Import rules of the interface (`npm run check-imports`): imports run
// core → features → app, a feature never reaches into app, and no module
// takes part in a cycle. TypeScript 7 has no compiler API for the cruiser,
// so sources go through Babel's TypeScript preset first; it keeps every
// import but the `import type` ones.
/** @type {import('dependency-cruiser').IConfiguration} */
module.exports = {
  forbidden: [
    {
      name: 'core-imports-core-only',
      comment: 'core is the base every feature builds on; it knows no feature, console or app module.',
      severity: 'error',
      from: { path: '^core/' },
      to: { path: '^(features|console|app)/' },
    },
    {
      name: 'features-not-into-app',
      comment: 'app/ mounts the features; a feature never reaches back into it.',
      severity: 'error',
      from: { path: '^(features|console)/' },
      to: { path: '^app/' },
    },
    {
      name: 'zod-mini-only',
      comment: "Search and form rules use 'zod/mini': the classic 'zod' build cannot be tree-shaken and adds about 150 KB to the entry chunk.",
      severity: 'error',
      from: {},
      to: { path: '^node_modules/zod/(index\\.[cm]?js|v4/classic/)' },
    },
    {
      name: 'no-circular',
      comment: 'A cycle makes load order decide what a module sees; break it by moving the shared part down.',
      severity: 'error',
      from: {},
      to: { circular: true },
    },
    {
      name: 'no-unresolvable',
      comment: 'An import the cruiser cannot resolve would hide a wrong-way import.',
      severity: 'error',
      from: {},
      to: { couldNotResolve: true },
    },
  ],
  options: {
    doNotFollow: { path: 'node_modules' },
    babelConfig: { fileName: '.dependency-cruiser.babel.json' },
    enhancedResolveOptions: { extensions: ['.ts', '.tsx', '.js', '.mjs', '.json'] },
  },
};
