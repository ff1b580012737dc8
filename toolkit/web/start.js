// The page's start, before the game's module: it fits the window to the screen whenever the
// screen changes, loads the module's code and the font with a progress bar, starts the module,
// and says on the page, in one line, why the game cannot start. It runs in the page's head, so
// that the window is fitted before it is first shown. Plain old JavaScript, so that a browser
// too old for the game still reads it and says so.
var kivoPage = (function() {
  'use strict';
  var root = document.documentElement;
  var program = root.getAttribute('data-program');
  var fontFile = root.getAttribute('data-font');
  var byId = function(id) { return document.getElementById(id); };

  // --- What the page says when the game cannot start.

  var SERVE = 'serve the whole folder that the build made, for example with ' +
              '`bash scripts/play-web.sh`, and open the address it gives.';
  var failed = false;
  var shown = false;

  // Runs now if the page's body has been read, else once it has.
  function withBody(then) {
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', then);
    } else {
      then();
    }
  }

  function fail(line) {
    if (failed) return;
    failed = true;
    withBody(function() {
      var message = byId('kivo-message');
      message.textContent = line;
      message.hidden = false;
      byId('kivo-progress').hidden = true;
      byId('kivo-loading').hidden = false;
    });
  }

  // A failure said in a line, what went wrong and what to do, which the loading passes on
  // as it is.
  function Fault(line) { this.line = line; }

  function missing(file, status) {
    return new Fault('The game cannot start, the server has no ' + file + ' (' + status +
                     '): ' + SERVE);
  }
  // What the browser found wrong goes to the console, for whoever builds the page.
  function broken(file, error) {
    console.info(file + ': ' + (error && error.message || error));
    return new Fault('The game cannot start, its file ' + file + ' is damaged: build the ' +
                     'page again and ' + SERVE);
  }
  function cut(file, error) {
    return new Fault('The game cannot start, ' + file + ' did not load (' +
                     (error && error.message || error) + '): check the connection and ' +
                     'reload the page.');
  }

  // --- The progress of the files that the game waits for.

  var parts = {};  // by file: [bytes loaded, bytes in all (0: not known yet)]

  function showProgress() {
    var bar = byId('kivo-progress');
    if (!bar) return;
    var loaded = 0, total = 0, known = true;
    for (var file in parts) {
      loaded += parts[file][0];
      total += parts[file][1];
      known = known && parts[file][1] > 0;
    }
    if (known && total > 0) {
      bar.value = Math.min(1, loaded / total);
    } else {
      bar.removeAttribute('value');  // moving, without a measure
    }
  }

  function joined(chunks, size) {
    var bytes = new Uint8Array(size);
    var at = 0;
    for (var i = 0; i < chunks.length; i++) {
      bytes.set(chunks[i], at);
      at += chunks[i].length;
    }
    return bytes;
  }

  // The file's response, once it has come; its length, where the reader can count it, taken
  // for the progress bar.
  function fetchCounted(file) {
    parts[file] = [0, 0];
    return fetch(file).then(function(response) {
      if (!response.ok) throw missing(file, response.status + ' ' + response.statusText);
      // A length of the encoded bytes measures nothing that the reader counts.
      var encoding = response.headers.get('Content-Encoding');
      var length = parseInt(response.headers.get('Content-Length'), 10);
      parts[file][1] = !encoding || encoding === 'identity' ? length || 0 : 0;
      showProgress();
      return response;
    });
  }

  // The file's bytes, counted against its length as they come in.
  function load(file) {
    return fetchCounted(file).then(function(response) {
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function(buffer) {
          parts[file] = [buffer.byteLength, buffer.byteLength];
          showProgress();
          return new Uint8Array(buffer);
        });
      }
      var reader = response.body.getReader();
      var chunks = [];
      var size = 0;
      var next = function() {
        return reader.read().then(function(step) {
          if (step.done) {
            parts[file] = [size, size];
            showProgress();
            return joined(chunks, size);
          }
          chunks.push(step.value);
          size += step.value.length;
          parts[file][0] = size;
          showProgress();
          return next();
        });
      };
      return next();
    }).catch(function(error) {
      throw error instanceof Fault ? error : cut(file, error);
    });
  }

  // A promise of what the page needs, which stays pending once its failure has been said.
  function said(promise) {
    return promise.catch(function(error) {
      fail(error instanceof Fault ? error.line : String(error));
      return new Promise(function() {});
    });
  }

  // The module's code, compiled as it comes in where the browser can, counted as load()
  // counts it; else compiled once it has all come.
  function compile(file) {
    var compiled = function(promise) {
      return promise.catch(function(error) { throw broken(file, error); });
    };
    if (typeof WebAssembly.compileStreaming !== 'function' ||
        typeof ReadableStream !== 'function' || typeof Response !== 'function') {
      return load(file).then(function(bytes) { return compiled(WebAssembly.compile(bytes)); });
    }
    return fetchCounted(file).then(function(response) {
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function(buffer) {
          parts[file] = [buffer.byteLength, buffer.byteLength];
          showProgress();
          return compiled(WebAssembly.compile(buffer));
        });
      }
      var reader = response.body.getReader();
      var size = 0;
      var lost = null;  // why the connection broke off, if it did
      var counted = new ReadableStream({
        pull: function(controller) {
          return reader.read().then(function(step) {
            if (step.done) {
              parts[file] = [size, size];
              showProgress();
              controller.close();
              return;
            }
            size += step.value.length;
            parts[file][0] = size;
            showProgress();
            controller.enqueue(step.value);
          }, function(error) {
            lost = error;
            controller.error(error);
          });
        }
      });
      var code = new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
      return WebAssembly.compileStreaming(code).catch(function(error) {
        throw lost ? cut(file, lost) : broken(file, error);
      });
    }).catch(function(error) {
      throw error instanceof Fault ? error : cut(file, error);
    });
  }

  function loadFont() {
    return load(fontFile).then(function(bytes) {
      if (typeof FontFace === 'undefined') return;  // the texts take the browser's sans-serif
      return new FontFace(fontFile, bytes).load().then(function(face) {
        document.fonts.add(face);
      }, function(error) {
        throw broken(fontFile, error);
      });
    });
  }

  // --- The window, fitted to the screen: the whole of it as large as fits the visible
  // viewport, never above its own size but in full screen, where it fills the screen. The
  // page lays it out at the fit (--fit scales the title bar and the area, page.js places the
  // controls), so that the game's pictures, drawn for the fit times the device pixel ratio,
  // land on whole device pixels; the module hears of each change (onScale).

  var fit = 1;
  var fitTold = 0;  // the fit and the ratio last told
  var ratioTold = 0;
  var scaleListeners = [];
  var ratioQuery = null;
  var ratioWatched = 0;

  function fullScreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }

  function ratio() { return window.devicePixelRatio || 1; }

  // A change of the device pixel ratio that no resize comes with (another screen) is heard
  // by a media query for the present ratio, armed anew at each change.
  function watchRatio() {
    if (!window.matchMedia || ratioWatched === ratio()) return;
    if (ratioQuery) {
      if (ratioQuery.removeEventListener) ratioQuery.removeEventListener('change', refit);
      else ratioQuery.removeListener(refit);
    }
    ratioWatched = ratio();
    ratioQuery = window.matchMedia('(resolution: ' + ratioWatched + 'dppx)');
    if (ratioQuery.addEventListener) ratioQuery.addEventListener('change', refit);
    else ratioQuery.addListener(refit);
  }

  // Puts the game area's corner on a device pixel (the centring may leave it between two),
  // so that the canvases, sized in device pixels, land on whole pixels. Layout keeps places
  // to 1/64 of a device pixel, cutting off the rest: the shift is taken to that grid, and a
  // little more, so that the cut leaves it there.
  function align(area) {
    var r = ratio();
    var style = area.style;
    style.left = style.top = '0px';
    var corner = area.getBoundingClientRect();
    var shift = function(at) {
      var pixels = Math.round((Math.round(at * r) - at * r) * 64) / 64;
      return (pixels + (pixels < 0 ? -1 : 1) / 1024) / r + 'px';
    };
    style.left = shift(corner.left);
    style.top = shift(corner.top);
  }

  function refit() {
    var stage = byId('kivo-stage');
    var win = byId('kivo-window');
    var area = byId('kivo-area');
    if (!stage || !win || !area) return;  // not read yet
    var full = fullScreenElement() === stage;
    var width = stage.clientWidth;
    var height = stage.clientHeight;
    var view = window.visualViewport;
    if (view && !full) {  // the part of the page on the screen, the pinch's zoom left out
      width = Math.min(width, view.width * view.scale);
      height = Math.min(height, view.height * view.scale);
    }
    // The window's size at fit 1, less its frame, which keeps its size.
    win.style.setProperty('--fit', '1');
    var frame = [win.offsetWidth - win.clientWidth, win.offsetHeight - win.clientHeight];
    var inside = [win.clientWidth, win.clientHeight];
    var f = Math.min((width - frame[0]) / inside[0], (height - frame[1]) / inside[1]);
    if (!full) f = Math.min(f, 1);
    if (!(f > 0)) f = 1;
    fit = f;
    win.style.setProperty('--fit', String(f));
    align(area);
    watchRatio();
    if (f !== fitTold || ratio() !== ratioTold) {
      fitTold = f;
      ratioTold = ratio();
      for (var i = 0; i < scaleListeners.length; i++) scaleListeners[i]();
    }
  }

  if (typeof ResizeObserver !== 'undefined') {
    new ResizeObserver(refit).observe(root);  // before the page is drawn at its new size
  }
  window.addEventListener('resize', refit);
  window.addEventListener('orientationchange', refit);
  document.addEventListener('fullscreenchange', refit);
  document.addEventListener('webkitfullscreenchange', refit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', refit);
  if (window.requestAnimationFrame) window.requestAnimationFrame(refit);

  // --- Full screen, where the browser offers it: the title bar's control, which Escape
  // undoes too.

  function setUpFullScreen() {
    var stage = byId('kivo-stage');
    var control = byId('kivo-full-screen');
    var request = stage.requestFullscreen || stage.webkitRequestFullscreen;
    var exit = document.exitFullscreen || document.webkitExitFullscreen;
    if (!request || !exit || !(document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
      return;  // it stays hidden
    }
    control.hidden = false;
    control.addEventListener('click', function() {
      var done = fullScreenElement() ? exit.call(document) :
                                       request.call(stage, {navigationUI: 'hide'});
      if (done && done.catch) done.catch(function() {});  // refused: the page stays as it is
    });
    var changed = function() {
      control.setAttribute('aria-pressed', fullScreenElement() === stage ? 'true' : 'false');
    };
    document.addEventListener('fullscreenchange', changed);
    document.addEventListener('webkitfullscreenchange', changed);
    // Browsers leave full screen at Escape themselves; this one too where they pass it on.
    document.addEventListener('keydown', function(e) {
      if (e.key !== 'Escape' || fullScreenElement() !== stage) return;
      var done = exit.call(document);
      if (done && done.catch) done.catch(function() {});
    });
  }

  withBody(function() {
    refit();
    setUpFullScreen();
    showProgress();
  });

  // --- The start: what the browser must have, then the files, then the module.

  var page = {
    code: null,  // the compiled module of codeFile
    codeFile: program + '.wasm',
    font: null,
    // The device pixels per unit of the window: the fit times the device pixel ratio.
    scale: function() { return fit * ratio(); },
    // The CSS pixels per unit of the window.
    fit: function() { return fit; },
    // listener() runs at every change of the fit or the device pixel ratio.
    onScale: function(listener) { scaleListeners.push(listener); },
    refit: refit,
    fail: fail,
    damaged: function(file, error) { fail(broken(file, error).line); },
    // The game shows: the loading's cover goes.
    shown: function() {
      shown = true;
      byId('kivo-loading').hidden = true;
    },
    stopped: function(what) {
      failed = false;
      fail('The game stopped (' + what + '): reload the page to play again.');
    },
  };

  if (location.protocol === 'file:') {
    fail('The game cannot start from a file opened in the browser, which loads no program ' +
         'from files: ' + SERVE);
    return page;
  }
  // Served, the page can be installed: its manifest, which a page opened as a file may not
  // fetch.
  var manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function' ||
      typeof fetch !== 'function' || typeof Promise !== 'function') {
    fail('The game cannot start, this browser runs no WebAssembly, which the game is made ' +
         'of: play it in a current browser with WebAssembly allowed.');
    return page;
  }

  page.code = said(compile(page.codeFile));
  page.font = said(loadFont());

  // The module's script, asked for now beside its code and run once the body that it fills
  // has been read. Damaged, it is said on the page instead of in the console; an error while
  // it starts is said on the page too.
  var script = program + '.js';
  var early = document.createElement('link');
  var unloaded = false;  // the server did not give it
  early.rel = 'preload';
  early.as = 'script';
  early.href = script;
  early.onerror = function() { unloaded = true; };
  document.head.appendChild(early);
  window.addEventListener('error', function(event) {
    if (shown || failed || !event.filename) return;
    var file = event.filename.split(/[?#]/)[0];
    if (file.slice(-script.length - 1) !== '/' + script) return;
    if (event.error instanceof SyntaxError) {
      event.preventDefault();
      fail(broken(script, event.error).line);
    } else {
      page.stopped(event.message);
    }
  });
  withBody(function() {
    var unavailable = function() {
      fail('The game cannot start, ' + script + ' did not load: ' + SERVE);
    };
    if (unloaded) {  // asked for once only: the browser's report of it says it once
      unavailable();
      return;
    }
    var element = document.createElement('script');
    element.src = script;
    element.async = true;
    element.onerror = unavailable;
    document.head.appendChild(element);
  });
  return page;
})();
