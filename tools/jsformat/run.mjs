// Formats the JavaScript files named (prettier), or with --check changes
// nothing and says which are not formatted or break a lint rule (eslint),
// failing when one does.  scripts/format.sh runs it from the top of the tree.
//
//   node tools/jsformat/run.mjs [--check] FILE...
//
// Two files are templates that another tool fills in: emscripten's library
// (library.js: {{{ cDefine('EIO') }}}) and the service worker (sw.js:
// @VELDORIA_FILES@, filled by the page's build).  Their placeholders are
// read as plain names while they are formatted and linted, and put back
// after, so every file is checked the same way.
import {readFileSync, writeFileSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import {dirname, join, relative, resolve, sep} from 'node:path';
import * as prettier from 'prettier';
import {ESLint} from 'eslint';

const here = dirname(fileURLToPath(import.meta.url));
const options = JSON.parse(readFileSync(join(here, 'prettier.json'), 'utf8'));

// Each template's placeholders, and the names they are read as (the lint's
// globals know these names).
const placeholders = {
  'frontend/web/library.js': [
    {
      template: /\{\{\{ cDefine\('(\w+)'\) \}\}\}/g,
      name: "cDefine__('$1')",
      back: /cDefine__\('(\w+)'\)/g,
      again: "{{{ cDefine('$1') }}}",
    },
  ],
  'frontend/web/sw.js': [
    {
      template: /@VELDORIA_(\w+)@/g,
      name: 'VELDORIA_$1__',
      back: /VELDORIA_(\w+)__/g,
      again: '@VELDORIA_$1@',
    },
  ],
};
const mask = (file, text) =>
  (placeholders[file] || []).reduce((t, p) => t.replace(p.template, p.name), text);
const unmask = (file, text) =>
  (placeholders[file] || []).reduce((t, p) => t.replace(p.back, p.again), text);

const check = process.argv[2] === '--check';
const files = process.argv.slice(check ? 3 : 2);
const eslint = new ESLint({
  cwd: process.cwd(),
  overrideConfigFile: join(here, 'eslint.config.mjs'),
});
const failed = new Set();
for (const named of files) {
  const file = relative(process.cwd(), resolve(named)).split(sep).join('/');
  const text = readFileSync(file, 'utf8');
  const masked = mask(file, text);
  if (unmask(file, masked) !== text) {
    console.error(`${file}: holds a placeholder's stand-in name; it cannot be checked`);
    failed.add(file);
    continue;
  }
  let formatted;
  try {
    formatted = await prettier.format(masked, {...options, filepath: file});
  } catch (e) {
    console.error(`${file}: ${e.message}`);
    failed.add(file);
    continue;
  }
  if (!check) {
    if (formatted !== masked) writeFileSync(file, unmask(file, formatted));
    continue;
  }
  if (formatted !== masked) {
    console.error(`${file}: not formatted`);
    failed.add(file);
  }
  for (const result of await eslint.lintText(masked, {filePath: file})) {
    for (const m of result.messages) {
      console.error(`${file}:${m.line}:${m.column}: ${m.message} (${m.ruleId || 'parse'})`);
    }
    if (result.messages.length) failed.add(file);
  }
}
if (failed.size) {
  console.error(
    `jsformat: ${failed.size} of ${files.length} JavaScript files ` +
      `need formatting or break a lint rule`
  );
  process.exit(1);
}
console.log(
  `jsformat: all ${files.length} JavaScript files are ` +
    (check ? 'formatted and pass the lint' : 'formatted') +
    ` (prettier ${prettier.version}, eslint ${ESLint.version})`
);
