// The component framework as one module that every other script imports, so the page shares
// a single copy of it.
export * from 'preact';
export * from 'preact/hooks';
export { jsx, jsxs } from 'preact/jsx-runtime';
