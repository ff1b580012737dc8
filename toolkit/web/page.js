// The page's side of the web front end, linked into the module with --js-library: the
// window's elements, the pictures, the wake-up timeout and the sound, called from C++. The
// page's start (start.js, kivoPage) fits the window to the screen and tells of its scale.
mergeInto(LibraryManager.library, {
  $Kivo__postset: 'Kivo.init();',
  $Kivo: {
    // The kinds of control, as KivoControlKind in Page.h names them.
    kKivoImage: 0,
    kKivoLabel: 1,
    kKivoButton: 2,
    controls: [null],   // by id: {element, kind, box, font, look}
    scratch: null,      // a canvas that a picture is scaled from, emptied after each use
    starting: null,     // until the first images are drawn: what waits for them
    sounds: [null],     // by id: an AudioBuffer
    wakes: {},          // by wake-up id: the pending timeout
    audio: null,        // the AudioContext, made at the first user gesture
    playing: null,      // the source that plays
    firstFrame: 0,
    client: [0, 0],     // the area's size in the window's units
    laidOut: null,      // the client size that the page is laid out for, 'width height'
    fitted: false,      // whether the controls follow the page's fit
    showing: false,
    announced: -1e9,    // when the score was last announced
    announcing: 0,      // the timeout of the next announcement

    el: function(id) { return document.getElementById(id); },
    area: function() { return Kivo.el('kivo-area'); },
    add: function(list, item) { list.push(item); return list.length - 1; },

    init: function() {
      if (typeof document === 'undefined') return;
      var area = Kivo.area();
      // Presses and releases on the area go to the form, whose rule decides what they click;
      // the area holds the pointer from a press on, so that the release comes back to it
      // wherever it lands. The button reports its own clicks (and its keys).
      var onButton = function(e) {
        var target = Kivo.controlOf(e.target);
        return target !== null && target.kind === Kivo.kKivoButton;
      };
      var at = function(e) {
        var box = area.getBoundingClientRect();
        var units = box.width > 0 ? Kivo.client[0] / box.width : 1;
        return [(e.clientX - box.left) * units, (e.clientY - box.top) * units];
      };
      area.addEventListener('pointerdown', function(e) {
        if (onButton(e)) return;
        if (area.setPointerCapture) area.setPointerCapture(e.pointerId);
        var p = at(e);
        _kivo_pointer(1, p[0], p[1], e.button);
      });
      area.addEventListener('pointerup', function(e) {
        if (onButton(e)) return;
        var p = at(e);
        _kivo_pointer(0, p[0], p[1], e.button);
      });
      // A cancelled press (the browser took the touch for itself) lets go where nothing lies.
      area.addEventListener('pointercancel', function() { _kivo_pointer(0, -1e6, -1e6, 0); });
      // The button is the one stop of the keyboard focus: a press anywhere else keeps it
      // there, or brings it back (and selects no text).
      document.addEventListener('mousedown', function(e) {
        var target = Kivo.controlOf(e.target);
        if (target && target.kind === Kivo.kKivoButton) return;
        e.preventDefault();
        Kivo.focusButton();
      });
      // The space bar presses the game's button wherever the page's focus is, as it does in
      // the desktop's window, whose button always has the focus; the focused button takes
      // its own key. Another control of the page (full screen) never takes the space.
      var isSpace = function(e) {
        return (e.key === ' ' || e.key === 'Spacebar') && !e.ctrlKey && !e.altKey && !e.metaKey;
      };
      document.addEventListener('keydown', function(e) {
        var button = Kivo.gameButton();
        if (!button || !isSpace(e) || e.target === button) return;
        e.preventDefault();
        if (!e.repeat) button.click();
      }, true);
      document.addEventListener('keyup', function(e) {
        var button = Kivo.gameButton();
        if (button && isSpace(e) && e.target !== button) e.preventDefault();
      }, true);
      // The game has no menu of its own; the browser's would cover it (a long press asks for
      // it too).
      document.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      // Browsers start sound only within a user gesture (WebKit only within its own event
      // handler): each press, release, tap or key until the sound runs makes or resumes the
      // audio context, so that the bang of the click that hits is heard.
      var unlock = function() { Kivo.unlockAudio(); };
      ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(
          function(type) { document.addEventListener(type, unlock, true); });
    },

    gameButton: function() { return Kivo.area().querySelector('button'); },

    // A text's or a button's box and font in CSS pixels at the page's fit (an image's box
    // comes in device pixels, kivo_image_show).
    place: function(c) {
      var fit = kivoPage.fit();
      var style = c.element.style;
      style.left = c.box[0] * fit + 'px';
      style.top = c.box[1] * fit + 'px';
      style.width = c.box[2] * fit + 'px';
      style.height = c.box[3] * fit + 'px';
      if (c.font) style.fontSize = c.font * fit + 'px';
    },

    // A new fit or device pixel ratio: everything placed anew, the images drawn anew.
    refitted: function() {
      Kivo.controls.forEach(function(c) { if (c && c.kind !== Kivo.kKivoImage) Kivo.place(c); });
      _kivo_redraw_images();
    },

    focusButton: function() {
      var button = Kivo.gameButton();
      if (button && document.activeElement !== button) button.focus({preventScroll: true});
    },

    readingOrder: function(a, b) {
      return a.box[1] - b.box[1] || a.box[0] - b.box[0] || a.id - b.id;
    },

    // Screen readers read the texts and the button in the order the window shows them, top
    // to bottom and left to right, whatever their stacking; the pictures are hidden from them.
    readInOrder: function() {
      var read = Kivo.controls.filter(function(c) { return c && c.kind !== Kivo.kKivoImage; });
      read.sort(Kivo.readingOrder);
      Kivo.area().setAttribute('aria-owns',
                               read.map(function(c) { return c.element.id; }).join(' '));
    },

    // The texts, as read: what a change of the score announces.
    texts: function() {
      var labels = Kivo.controls.filter(function(c) { return c && c.kind === Kivo.kKivoLabel; });
      labels.sort(Kivo.readingOrder);
      return labels.map(function(c) { return c.element.textContent; }).join('. ');
    },

    // Announces the texts politely once they have changed, at most once a second: the texts
    // that change together come in one announcement.
    textsChanged: function() {
      if (!Kivo.showing || Kivo.announcing) return;
      var wait = Math.max(0, Kivo.announced + 1000 - performance.now());
      Kivo.announcing = setTimeout(function() {
        Kivo.announcing = 0;
        var region = Kivo.el('kivo-score');
        var texts = Kivo.texts();
        if (region.textContent === texts) return;
        region.textContent = texts;
        Kivo.announced = performance.now();
      }, wait);
    },

    controlOf: function(node) {
      while (node && node !== document) {
        if (node.kivoControl) return node.kivoControl;
        node = node.parentNode;
      }
      return null;
    },

    // Draws the pixels (a view of the module's memory, read at once) into the image's canvas
    // of size device pixels, scaled to drawn at its top left.
    draw: function(c, pixels, size, drawn) {
      var canvas = c.element;
      if (canvas.width !== size[0] || canvas.height !== size[1]) {
        canvas.width = size[0];  // which clears it
        canvas.height = size[1];
      }
      var context = canvas.getContext('2d');
      context.clearRect(0, 0, canvas.width, canvas.height);
      if (!pixels) return;
      if (pixels.width === drawn[0] && pixels.height === drawn[1]) {
        context.putImageData(pixels, 0, 0);
        return;
      }
      var source = Kivo.scratch || (Kivo.scratch = document.createElement('canvas'));
      source.width = pixels.width;
      source.height = pixels.height;
      source.getContext('2d').putImageData(pixels, 0, 0);
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'high';
      context.drawImage(source, 0, 0, drawn[0], drawn[1]);
      source.width = source.height = 0;  // its pixels freed
    },

    unlockAudio: function() {
      var AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextType || Kivo.sounds.length <= 1) return;
      if (Kivo.audio && Kivo.audio.state === 'running') return;
      // An event that is no gesture (a finger's press, before its release) would only make a
      // context that waits, and a warning.
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      try {
        if (!Kivo.audio) Kivo.audio = new AudioContextType();
        if (Kivo.audio.state !== 'running') Kivo.audio.resume().catch(function() {});
        // WebKit lets the context run once a sound has started within the gesture: a silent
        // frame.
        var silence = Kivo.audio.createBufferSource();
        silence.buffer = Kivo.audio.createBuffer(1, 1, Kivo.audio.sampleRate);
        silence.connect(Kivo.audio.destination);
        silence.start();
      } catch (e) {
        Kivo.audio = null;  // no sound output: the game plays silently
      }
    },
  },

  kivo_page_caption__deps: ['$Kivo'],
  kivo_page_caption: function(text) {
    var caption = UTF8ToString(text);
    if (document.title !== caption) document.title = caption;
    var shown = Kivo.el('kivo-caption');
    if (shown.textContent !== caption) shown.textContent = caption;
    Kivo.area().setAttribute('aria-label', caption);
  },

  kivo_page_client__deps: ['$Kivo'],
  kivo_page_client: function(width, height, rgb) {
    var style = Kivo.area().style;
    style.backgroundColor = '#' + (0x1000000 + rgb).toString(16).slice(1);
    // The page is laid out for the client size of the window's design from its first bytes:
    // only another size needs a new fit. A form that has no size yet keeps that layout.
    if (Kivo.laidOut === null) Kivo.laidOut = document.documentElement.getAttribute('data-client');
    if (width <= 0 || height <= 0) return;
    Kivo.client = [width, height];
    if (Kivo.laidOut !== width + ' ' + height) {
      Kivo.laidOut = width + ' ' + height;
      style.setProperty('--client-width', width + 'px');
      style.setProperty('--client-height', height + 'px');
      kivoPage.refit();
    }
    if (!Kivo.fitted) {  // the first time: the controls follow each change of the fit
      Kivo.fitted = true;
      kivoPage.onScale(Kivo.refitted);
    }
  },

  kivo_page_ratio__deps: ['$Kivo'],
  kivo_page_ratio: function() {
    return kivoPage.scale();
  },

  kivo_page_show__deps: ['$Kivo'],
  kivo_page_show: function() {
    var show = function() {
      kivoPage.shown();
      Kivo.showing = true;
      // Focused as the first frame is drawn: the layout that the focus needs is that frame's.
      requestAnimationFrame(function() {
        Kivo.focusButton();
        Kivo.firstFrame = performance.now();
        document.documentElement.setAttribute('data-first-frame', Kivo.firstFrame.toFixed(1));
      });
    };
    if (Kivo.starting) {
      Kivo.starting.push(show);
    } else {
      show();
    }
  },

  kivo_control_new__deps: ['$Kivo'],
  kivo_control_new: function(kind, name) {
    var tag = kind === Kivo.kKivoImage ? 'canvas' : kind === Kivo.kKivoLabel ? 'div' : 'button';
    var element = document.createElement(tag);
    if (kind === Kivo.kKivoButton) element.type = 'button';
    if (kind === Kivo.kKivoImage) element.setAttribute('aria-hidden', 'true');
    element.setAttribute('data-name', UTF8ToString(name));
    element.style.display = 'none';
    var control = {element: element, kind: kind, box: [0, 0, 0, 0], font: 0, look: ''};
    control.id = Kivo.add(Kivo.controls, control);
    element.id = 'kivo-control-' + control.id;
    element.kivoControl = control;
    if (kind === Kivo.kKivoButton) {
      element.addEventListener('click', function() { _kivo_clicked(control.id); });
    }
    Kivo.area().appendChild(element);  // above every element made before
    return control.id;
  },

  kivo_control_remove__deps: ['$Kivo'],
  kivo_control_remove: function(id) {
    var control = Kivo.controls[id];
    if (!control) return;
    control.element.remove();
    Kivo.controls[id] = null;
    if (control.kind !== Kivo.kKivoImage) Kivo.readInOrder();
  },

  kivo_control_bounds__deps: ['$Kivo'],
  kivo_control_bounds: function(id, left, top, width, height) {
    var control = Kivo.controls[id];
    control.box = [left, top, width, height];
    if (control.kind === Kivo.kKivoImage) return;  // placed when drawn
    Kivo.place(control);
    Kivo.readInOrder();
  },

  kivo_control_visible__deps: ['$Kivo'],
  kivo_control_visible: function(id, visible) {
    Kivo.controls[id].element.style.display = visible ? '' : 'none';
  },

  kivo_control_text__deps: ['$Kivo'],
  kivo_control_text: function(id, text) {
    var caption = UTF8ToString(text);
    var control = Kivo.controls[id];
    if (control.element.textContent === caption) return;
    control.element.textContent = caption;
    if (control.kind === Kivo.kKivoLabel) Kivo.textsChanged();
  },

  kivo_control_font__deps: ['$Kivo'],
  kivo_control_font: function(id, file, pixelHeight, colour, background) {
    var control = Kivo.controls[id];
    var look = [UTF8ToString(file), pixelHeight, colour, background].join(' ');
    if (control.look === look) return;  // as it is: the page has nothing to lay out anew
    control.look = look;
    var style = control.element.style;
    var hex = function(rgb) { return '#' + (0x1000000 + rgb).toString(16).slice(1); };
    control.font = pixelHeight;
    style.fontFamily = '"' + UTF8ToString(file) + '", sans-serif';
    style.fontSize = pixelHeight * kivoPage.fit() + 'px';
    if (Kivo.controls[id].kind === Kivo.kKivoLabel) {
      style.color = hex(colour);
      style.backgroundColor = background < 0 ? 'transparent' : hex(background);
    }
  },

  kivo_image_show__deps: ['$Kivo'],
  kivo_image_show: function(id, rgba, pictureWidth, pictureHeight, ratio, left, top, width,
                            height, drawWidth, drawHeight) {
    var control = Kivo.controls[id];
    var style = control.element.style;
    var perPixel = kivoPage.fit() / ratio;  // CSS pixels per device pixel
    var place = [left * perPixel + 'px', top * perPixel + 'px', width * perPixel + 'px',
                 height * perPixel + 'px'];
    if (style.left !== place[0]) style.left = place[0];
    if (style.top !== place[1]) style.top = place[1];
    if (style.width !== place[2]) style.width = place[2];
    if (style.height !== place[3]) style.height = place[3];
    var pixels = rgba ? new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba,
                                                            pictureWidth * pictureHeight * 4),
                                      pictureWidth, pictureHeight) : null;
    Kivo.draw(control, pixels, [width, height], [drawWidth, drawHeight]);
  },

  kivo_page_draw_soon__deps: ['$Kivo'],
  kivo_page_draw_soon: function() {
    if (Kivo.firstFrame) {
      queueMicrotask(function() { _kivo_draw_images(); });
      return;
    }
    // Until the first frame the images are drawn in a task of their own, after the one that
    // made them, and the window shows once they are drawn (Kivo.starting).
    if (Kivo.starting) return;
    Kivo.starting = [];
    setTimeout(function() {
      _kivo_draw_images();
      var then = Kivo.starting;
      Kivo.starting = null;
      then.forEach(function(f) { f(); });
    }, 0);
  },

  kivo_picture_set_fetch__deps: ['$Kivo'],
  kivo_picture_set_fetch: function(set, name) {
    var file = UTF8ToString(name);
    fetch(file).then(function(response) {
      if (!response.ok) throw new Error('the server answered ' + response.status);
      return response.arrayBuffer();
    }).then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      // Unpacked here, unless the server has sent it gzip-encoded and the browser unpacked it.
      if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes;
      if (typeof DecompressionStream === 'undefined') {
        throw new Error('this browser cannot unpack gzip');
      }
      var unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
      return new Response(unpacked).arrayBuffer().then(function(b) { return new Uint8Array(b); });
    }).then(function(bytes) {
      var room = _kivo_picture_set_room(set, bytes.length);
      if (!room) throw new Error('it is empty, or there is no room for it');
      HEAPU8.set(bytes, room);
      if (!_kivo_picture_set_arrived(set)) throw new Error('it is not a pack of pictures');
    }).then(function() {
      _kivo_redraw_images();
    }, function(e) {
      console.warn('The pictures drawn for screens scaled by ' + set + ' (' + file +
                   ') could not be loaded: ' + e.message + '. The 1x pictures are shown ' +
                   'enlarged.');
    });
  },

  kivo_wake_at__deps: ['$Kivo'],
  kivo_wake_at: function(wake, delay) {
    clearTimeout(Kivo.wakes[wake]);
    Kivo.wakes[wake] = setTimeout(function() {
      delete Kivo.wakes[wake];
      _kivo_wake(wake);
    }, delay);
  },

  kivo_wake_cancel__deps: ['$Kivo'],
  kivo_wake_cancel: function(wake) {
    clearTimeout(Kivo.wakes[wake]);
    delete Kivo.wakes[wake];
  },

  kivo_sound_new__deps: ['$Kivo'],
  kivo_sound_new: function(samples, frames, channels, sampleRate) {
    if (typeof AudioBuffer === 'undefined' || frames <= 0) return 0;
    try {
      var buffer = new AudioBuffer({length: frames, numberOfChannels: channels,
                                    sampleRate: sampleRate});
    } catch (e) {
      return 0;  // a rate the browser cannot hold: silent
    }
    for (var c = 0; c < channels; c++) {
      var start = (samples >> 2) + c * frames;
      buffer.copyToChannel(HEAPF32.subarray(start, start + frames), c);
    }
    return Kivo.add(Kivo.sounds, buffer);
  },

  kivo_sound_free__deps: ['$Kivo'],
  kivo_sound_free: function(id) {
    if (!id) return;
    if (Kivo.playing && Kivo.playing.buffer === Kivo.sounds[id]) {
      Kivo.playing.stop();
      Kivo.playing = null;
    }
    Kivo.sounds[id] = null;
  },

  kivo_sound_available__deps: ['$Kivo'],
  kivo_sound_available: function() {
    return (window.AudioContext || window.webkitAudioContext) ? 1 : 0;
  },

  kivo_sound_play__deps: ['$Kivo'],
  kivo_sound_play: function(id) {
    var audio = Kivo.audio;
    var buffer = Kivo.sounds[id];
    if (!audio || !buffer || audio.state === 'closed') return;  // no gesture yet, or no output
    if (Kivo.playing) Kivo.playing.stop();
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.onended = function() { if (Kivo.playing === source) Kivo.playing = null; };
    source.start();
    Kivo.playing = source;
    Kivo.played = (Kivo.played || 0) + 1;
  },
});
