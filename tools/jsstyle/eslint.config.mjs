// The linter's rules for the page, its server, the tests and the benchmarks.
import js from '@eslint/js';
import globals from 'globals';

export default [
    {basePath: '../..'},
    {ignores: ['build/**', '**/node_modules/**']},
    js.configs.recommended,
    {
        files: ['**/*.js', '**/*.mjs'],
        languageOptions: {ecmaVersion: 2022, sourceType: 'module'},
        rules: {
            'no-unused-vars': ['error', {argsIgnorePattern: '^_'}],
            eqeqeq: 'error',
            'prefer-const': 'error',
            'no-var': 'error',
        },
    },
    {files: ['web/page/**'], languageOptions: {globals: {...globals.browser}}},
    // The core's wrapper runs in the page and under Node alike.
    {files: ['web/core/**'], languageOptions: {globals: {TextDecoder: 'readonly'}}},
    {
        files: ['web/serve.mjs', 'tests/**', 'bench/**', 'tools/**'],
        languageOptions: {globals: {...globals.node}},
    },
    // Browser tests hand functions to the page to run there.
    {
        files: ['tests/browser/**'],
        languageOptions: {globals: {...globals.browser, ...globals.node}},
    },
];
