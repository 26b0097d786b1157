// The lint of the JavaScript (tools/jsformat/run.mjs runs it from the top of
// the tree): eslint's recommended rules, with the globals each kind of file
// runs among.
import js from '@eslint/js';
import globals from 'globals';

// What emscripten's runtime gives the scripts compiled into its module.
const runtime = {
  FS: 'readonly',
  MEMFS: 'readonly',
  addRunDependency: 'readonly',
  removeRunDependency: 'readonly',
  stringToUTF8: 'readonly',
  lengthBytesUTF8: 'readonly',
  UTF8ToString: 'readonly',
};

export default [
  js.configs.recommended,
  {
    rules: {
      // The code says why a failure is let pass with a name (`ignored`) or
      // a comment, and leaves the catch empty.
      'no-empty': ['error', {allowEmptyCatch: true}],
      'no-unused-vars': ['error', {caughtErrors: 'none'}],
    },
  },
  {
    // The page's scripts: one scope with emscripten's module, in the
    // browser.  Only runtime.js names the runtime's insides.
    files: ['frontend/web/*.js'],
    languageOptions: {
      ecmaVersion: 2017,
      sourceType: 'script',
      globals: {...globals.browser, Module: 'writable', Veldoria: 'readonly'},
    },
  },
  {files: ['frontend/web/runtime.js'], languageOptions: {globals: runtime}},
  {
    // Emscripten's library files: the game's imports, compiled into the
    // runtime itself (cDefine__ stands for its {{{ cDefine(...) }}}).  They
    // reach the game's memory through runtime.js as the page does; only the
    // library's own means (its sleep, the file descriptors of the fsync it
    // replaces) are theirs.
    files: ['frontend/web/library.js', 'frontend/web/watch_library.js'],
    languageOptions: {
      globals: {
        mergeInto: 'readonly',
        LibraryManager: 'readonly',
        Asyncify: 'readonly',
        SYSCALLS: 'readonly',
        cDefine__: 'readonly',
      },
    },
  },
  {
    // The service worker; VELDORIA_FILES__ stands for the file list the
    // page's build writes in.
    files: ['frontend/web/sw.js'],
    languageOptions: {
      globals: {...globals.serviceworker, VELDORIA_FILES__: 'readonly'},
    },
  },
  {
    // The browser tests, the benchmark and the tools run in node; what the
    // tests hand the page to run names the page's globals (and holds the
    // game's start with the runtime's run dependencies).
    files: ['**/*.mjs'],
    languageOptions: {
      sourceType: 'module',
      globals: {
        ...globals.node,
        ...globals.browser,
        Veldoria: 'readonly',
        Module: 'readonly',
        addRunDependency: 'readonly',
        removeRunDependency: 'readonly',
      },
    },
  },
];
