// ESLint for the page and its tests (tools/estilo.sh runs it): the
// recommended rules, and the globals each kind of file runs with. The
// page's modules run in the browser (some under node too, in the
// tests); the tests run under node and hand functions to the browser
// (puppeteer's evaluate), so both sets there. sw.js.in is a template with
// the build's placeholders, not JavaScript until CMake fills it in.
//
// CommonJS, as the tests are: the package has no "type": "module".
'use strict';
const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  { ignores: ['node_modules/'] },
  js.configs.recommended,
  {
    rules: {
      // The page reads the terminal's stream, escape sequences included.
      'no-control-regex': 'off',
      // A storage or decoding failure the page goes on without.
      'no-empty': ['error', { allowEmptyCatch: true }],
      'no-unused-vars': ['error', { caughtErrors: 'none' }],
    },
  },
  {
    files: ['*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: { ...globals.browser },
    },
  },
  {
    files: ['eslint.config.js'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node } },
  },
  {
    files: ['tests/**/*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'commonjs',
      globals: { ...globals.node, ...globals.browser },
    },
  },
  {
    files: ['tests/**/*.mjs'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: { ...globals.node },
    },
  },
];
