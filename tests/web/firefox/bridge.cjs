// Firefox ESR driven over WebDriver BiDi by puppeteer-core, for the web page's Python tests
// (engines.py): one JSON request a line on stdin, one JSON answer a line on stdout
// ({ok: value} or {error: text}). Debian's firefox-esr runs headless; no browser is downloaded.
// NODE_PATH names the node_modules that install.sh filled from the lock file.
//   {op: 'open', url}                       loads the page
//   {op: 'run', body, args}                 runs a function body (arguments: args) in the page;
//                                           its value, a promise's once settled
//   {op: 'click', x, y, button}             a real click at the viewport's point
//   {op: 'key', key}                        a real press and release of a key ('Space')
//   {op: 'console'}                         the console's errors and warnings since last asked
//   {op: 'quit'}
'use strict';
const readline = require('node:readline');
const puppeteer = require('puppeteer-core');

const [width, height] = (process.env.KIVO_VIEWPORT || '1000x760').split('x').map(Number);
const noisy = [];
// Keys by the names the tests use, as puppeteer's keyboard takes them over BiDi.
const KEYS = {Space: ' '};
let browser = null;
let page = null;

async function start() {
  browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.KIVO_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    // Sound as a desktop Firefox plays it: only after a gesture of the user.
    extraPrefsFirefox: {'media.autoplay.default': 1, 'media.autoplay.blocking_policy': 0},
  });
  page = await browser.newPage();
  await page.setViewport({width, height});
  page.on('console', message => {
    const type = message.type();
    if (type === 'error' || type === 'warn' || type === 'warning') {
      noisy.push(type + ': ' + message.text());
    }
  });
  page.on('pageerror', error => noisy.push('uncaught: ' + (error.message || String(error))));
}

const ops = {
  open: request => page.goto(request.url).then(() => null),
  // An expression, so that the page's own policy on eval has no say in it.
  run: request => page.evaluate('(function() {' + request.body + '\n}).apply(null, ' +
                                JSON.stringify(request.args || []) + ')'),
  click: request => page.mouse.click(request.x, request.y, {button: request.button || 'left'})
      .then(() => null),
  key: request => page.keyboard.press(KEYS[request.key] || request.key).then(() => null),
  console: async () => noisy.splice(0),
  quit: async () => {
    await browser.close();
    return null;
  },
};

async function main() {
  try {
    await start();
    process.stdout.write(JSON.stringify({ok: 'ready'}) + '\n');
  } catch (error) {
    process.stdout.write(JSON.stringify({error: String(error && error.stack || error)}) + '\n');
    process.exit(1);
  }
  const lines = readline.createInterface({input: process.stdin});
  for await (const line of lines) {
    const request = JSON.parse(line);
    let answer;
    try {
      const value = await ops[request.op](request);
      answer = {ok: value === undefined ? null : value};
    } catch (error) {
      answer = {error: String(error && error.message || error)};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
    if (request.op === 'quit') break;
  }
  if (browser && browser.connected) await browser.close();
  process.exit(0);  // puppeteer's handles would keep it running
}

main();
