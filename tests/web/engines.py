"""The page in the browser engines other than Chromium, behind one small interface: WebKit
(WebKitGTK's MiniBrowser through WebKitWebDriver, with Selenium; it needs the test command's
X display) and Firefox ESR (over WebDriver BiDi, through firefox/bridge.cjs and the
puppeteer-core that firefox/install.sh put in the build tree). Both play to the test command's
sound server (PULSE_SERVER).

Scripts are function bodies that read their arguments as `arguments`. Clicks and keys are the
driver's real input actions, at points of the viewport in CSS pixels. The console is what the
page's console watch (console-watch.js, loaded first by the served copy of the page) caught,
and for Firefox what its console said too: WebKitWebDriver passes no console on."""
import json
import os
import shutil
import subprocess

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from offline_pages import write_worker

HERE = os.path.dirname(os.path.abspath(__file__))
MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser'
VIEWPORT = (1000, 760)

# Kept by the page's console watch.
WATCHED = 'return (window.kivoConsoleWatch || []).splice(0)'


class WebKitPage:
    name = 'WebKit'

    def __init__(self, log_path):
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument('--automation')
        # WebKitWebDriver's own output and the browser's (it says nothing of the console).
        self.driver = webdriver.WebKitGTK(executable_path='/usr/bin/WebKitWebDriver',
                                          options=options, service_log_path=log_path)
        self.driver.set_window_rect(0, 0, *VIEWPORT)
        self.driver.set_script_timeout(15)

    def open(self, url):
        self.driver.get(url)

    def run(self, body, *args):
        return self.driver.execute_script(body, *args)

    def click(self, x, y, button='left'):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(round(x)), int(round(y)))
        if button == 'left':
            actions.pointer_action.click()
        else:
            actions.pointer_action.context_click()
        actions.perform()

    def key(self, key):
        ActionChains(self.driver).send_keys({'Space': Keys.SPACE}[key]).perform()

    def console(self):
        return [f'{e["kind"]}: {e["text"]}' for e in self.run(WATCHED)]

    def quit(self):
        self.driver.quit()


class FirefoxPage:
    name = 'Firefox'

    def __init__(self, node_modules, log_path):
        env = dict(os.environ, NODE_PATH=node_modules,
                   KIVO_VIEWPORT='%dx%d' % VIEWPORT)
        self.log = open(log_path, 'w')
        self.process = subprocess.Popen(
            ['node', os.path.join(HERE, 'firefox', 'bridge.cjs')], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=self.log, text=True, env=env)
        ready = self.answer()
        if ready != 'ready':
            raise RuntimeError(f'the Firefox bridge did not start: {ready}')

    def answer(self):
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError('the Firefox bridge stopped (its log: %s)' % self.log.name)
        reply = json.loads(line)
        if 'error' in reply:
            raise RuntimeError(reply['error'])
        return reply['ok']

    def ask(self, **request):
        self.process.stdin.write(json.dumps(request) + '\n')
        self.process.stdin.flush()
        return self.answer()

    def open(self, url):
        self.ask(op='open', url=url)

    def run(self, body, *args):
        return self.ask(op='run', body=body, args=list(args))

    def click(self, x, y, button='left'):
        self.ask(op='click', x=x, y=y, button=button)

    def key(self, key):
        self.ask(op='key', key=key)

    def console(self):
        return self.ask(op='console') + [f'{e["kind"]}: {e["text"]}' for e in self.run(WATCHED)]

    def quit(self):
        try:
            self.ask(op='quit')
        finally:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.log.close()


# Loaded before everything else on the served copy of the page: what the page says in the
# console as errors or warnings, its uncaught errors and rejections, files that did not load
# and what a content security policy blocked, kept in window.kivoConsoleWatch.
CONSOLE_WATCH = '''(function() {
  var kept = window.kivoConsoleWatch = [];
  var keep = function(kind, text) { kept.push({kind: kind, text: String(text)}); };
  ['error', 'warn'].forEach(function(level) {
    var original = console[level];
    console[level] = function() {
      keep(level, Array.prototype.map.call(arguments, String).join(' '));
      return original.apply(console, arguments);
    };
  });
  window.addEventListener('error', function(e) {
    var target = e.target;
    if (target && target !== window && (target.src || target.href)) {
      keep('not loaded', target.src || target.href);
    } else {
      keep('uncaught', e.message);
    }
  }, true);
  window.addEventListener('unhandledrejection', function(e) { keep('unhandled', e.reason); });
  document.addEventListener('securitypolicyviolation', function(e) {
    keep('blocked', e.violatedDirective + ' ' + e.blockedURI);
  });
})();
'''


def watched_copy(page_dir, folder):
    """A copy of the page whose index.html loads the console watch before anything else, its
    service worker written for the copy's files as the build writes it."""
    shutil.copytree(page_dir, folder)
    with open(os.path.join(folder, 'console-watch.js'), 'w', encoding='utf-8') as f:
        f.write(CONSOLE_WATCH)
    index = os.path.join(folder, 'index.html')
    with open(index, encoding='utf-8') as f:
        text = f.read()
    with open(index, 'w', encoding='utf-8') as f:
        f.write(text.replace('<head>', '<head>\n<script src="console-watch.js"></script>', 1))
    write_worker(page_dir, folder, ['console-watch.js'])
    return folder
