// The page's side of the web front end, linked into the module with --js-library: the
// window's elements, the pictures, the wake-up timeout and the sound, called from C++.
mergeInto(LibraryManager.library, {
  $Kivo__postset: 'Kivo.init();',
  $Kivo: {
    // The kinds of control, as KivoControlKind in Page.h names them.
    kKivoImage: 0,
    kKivoLabel: 1,
    kKivoButton: 2,
    controls: [null],   // by id: {element, kind, picture, size, drawn, dirty}
    pictures: [null],   // by id: a canvas holding the picture's pixels
    sounds: [null],     // by id: an AudioBuffer
    wakes: {},          // by wake-up id: the pending timeout
    audio: null,        // the AudioContext, made at the first user gesture
    playing: null,      // the source that plays
    firstFrame: 0,
    ratio: 0,           // the device pixel ratio the images were last drawn for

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
        var units = box.width > 0 ? area.offsetWidth / box.width : 1;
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
      // The game has no menu of its own; the browser's would cover it.
      area.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      // Browsers start sound only after a user gesture: the first press or key makes the
      // audio context, so the bang of the click that hits is heard.
      var unlock = function() { Kivo.unlockAudio(); };
      document.addEventListener('pointerdown', unlock, true);
      document.addEventListener('keydown', unlock, true);
    },

    focusButton: function() {
      var button = Kivo.area().querySelector('button');
      if (button && document.activeElement !== button) button.focus({preventScroll: true});
    },

    controlOf: function(node) {
      while (node && node !== document) {
        if (node.kivoControl) return node.kivoControl;
        node = node.parentNode;
      }
      return null;
    },

    draw: function(c) {
      var canvas = c.element;
      if (canvas.style.display === 'none') {
        c.dirty = true;  // drawn when shown
        return;
      }
      c.dirty = false;
      if (canvas.width !== c.size[0] || canvas.height !== c.size[1]) {
        canvas.width = c.size[0];  // which clears it
        canvas.height = c.size[1];
      }
      var context = canvas.getContext('2d');
      context.clearRect(0, 0, canvas.width, canvas.height);
      var picture = Kivo.pictures[c.picture];
      if (!picture) return;
      var scaled = picture.width !== c.drawn[0] || picture.height !== c.drawn[1];
      context.imageSmoothingEnabled = scaled;
      context.imageSmoothingQuality = 'high';
      context.drawImage(picture, 0, 0, c.drawn[0], c.drawn[1]);
    },

    // Watches the device pixel ratio, which zooming or moving the window to another screen
    // changes: a media query for the present ratio, armed anew at each change. A zoom also
    // resizes the page's viewport, which is heard too (whichever comes first redraws).
    watchRatio: function() {
      Kivo.ratio = window.devicePixelRatio || 1;
      if (Kivo.ratioQuery) Kivo.ratioQuery.removeEventListener('change', Kivo.ratioChanged);
      Kivo.ratioQuery = window.matchMedia('(resolution: ' + Kivo.ratio + 'dppx)');
      Kivo.ratioQuery.addEventListener('change', Kivo.ratioChanged);
    },
    ratioQuery: null,

    ratioChanged: function() {
      Kivo.align();
      if ((window.devicePixelRatio || 1) === Kivo.ratio) return;
      Kivo.watchRatio();
      _kivo_redraw_images();
    },

    // Puts the game area's corner on a device pixel (the page centres it, which may leave it
    // between two), so that the canvases, sized in device pixels, land on whole pixels.
    align: function() {
      var style = Kivo.area().style;
      style.left = style.top = '0px';
      var ratio = window.devicePixelRatio || 1;
      var corner = Kivo.area().getBoundingClientRect();
      var shift = function(at) { return (Math.round(at * ratio) - at * ratio) / ratio + 'px'; };
      style.left = shift(corner.left);
      style.top = shift(corner.top);
    },

    unlockAudio: function() {
      var AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextType || Kivo.sounds.length <= 1) return;
      try {
        if (!Kivo.audio) {
          Kivo.audio = new AudioContextType();
        } else if (Kivo.audio.state === 'suspended') {
          Kivo.audio.resume().catch(function() {});
        }
      } catch (e) {
        Kivo.audio = null;  // no sound output: the game plays silently
      }
    },
  },

  kivo_page_caption__deps: ['$Kivo'],
  kivo_page_caption: function(text) {
    var caption = UTF8ToString(text);
    document.title = caption;
    Kivo.el('kivo-caption').textContent = caption;
    Kivo.area().setAttribute('aria-label', caption);
  },

  kivo_page_client__deps: ['$Kivo'],
  kivo_page_client: function(width, height, rgb) {
    var style = Kivo.area().style;
    style.width = width + 'px';
    style.height = height + 'px';
    style.backgroundColor = '#' + (0x1000000 + rgb).toString(16).slice(1);
    if (!Kivo.ratio && window.matchMedia) {  // the first time: the module can hear of changes
      Kivo.watchRatio();
      window.addEventListener('resize', Kivo.ratioChanged);
    }
    Kivo.align();
  },

  kivo_page_ratio__deps: ['$Kivo'],
  kivo_page_ratio: function() {
    return window.devicePixelRatio || 1;
  },

  kivo_page_icon__deps: ['$Kivo'],
  kivo_page_icon: function(bytes, size) {
    if (!size) return;
    var binary = '';
    for (var i = 0; i < size; i++) binary += String.fromCharCode(HEAPU8[bytes + i]);
    var url = 'data:image/x-icon;base64,' + btoa(binary);
    var link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.href = url;
    // The title's 16 pixel icon takes the page's icon of the size for the screen's ratio.
    var candidates = [];
    document.querySelectorAll('link[rel="icon"]').forEach(function(icon) {
      icon.sizes.value.split(' ').forEach(function(named) {
        var pixels = parseInt(named, 10);
        if (pixels) candidates.push(icon.href + ' ' + pixels / 16 + 'x');
      });
    });
    var title = Kivo.el('kivo-icon');
    title.srcset = candidates.join(', ');
    title.src = url;
  },

  kivo_page_show__deps: ['$Kivo'],
  kivo_page_show: function() {
    Kivo.el('kivo-window').style.visibility = 'visible';
    Kivo.focusButton();
    requestAnimationFrame(function() {
      Kivo.firstFrame = performance.now();
      document.documentElement.setAttribute('data-first-frame', Kivo.firstFrame.toFixed(1));
    });
  },

  kivo_control_new__deps: ['$Kivo'],
  kivo_control_new: function(kind, name) {
    var tag = kind === Kivo.kKivoImage ? 'canvas' : kind === Kivo.kKivoLabel ? 'div' : 'button';
    var element = document.createElement(tag);
    if (kind === Kivo.kKivoButton) element.type = 'button';
    element.setAttribute('data-name', UTF8ToString(name));
    element.style.display = 'none';
    var control = {element: element, kind: kind, picture: 0, size: [0, 0], drawn: [0, 0],
                   dirty: false};
    control.id = Kivo.add(Kivo.controls, control);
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
  },

  kivo_control_bounds__deps: ['$Kivo'],
  kivo_control_bounds: function(id, left, top, width, height) {
    var control = Kivo.controls[id];
    var style = control.element.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  kivo_control_visible__deps: ['$Kivo'],
  kivo_control_visible: function(id, visible) {
    var control = Kivo.controls[id];
    control.element.style.display = visible ? '' : 'none';
    if (visible && control.dirty) Kivo.draw(control);
  },

  kivo_control_text__deps: ['$Kivo'],
  kivo_control_text: function(id, text) {
    var caption = UTF8ToString(text);
    var element = Kivo.controls[id].element;
    if (element.textContent !== caption) element.textContent = caption;
  },

  kivo_control_font__deps: ['$Kivo'],
  kivo_control_font: function(id, file, pixelHeight, colour, background) {
    var style = Kivo.controls[id].element.style;
    var hex = function(rgb) { return '#' + (0x1000000 + rgb).toString(16).slice(1); };
    style.fontFamily = '"' + UTF8ToString(file) + '", sans-serif';
    style.fontSize = pixelHeight + 'px';
    if (Kivo.controls[id].kind === Kivo.kKivoLabel) {
      style.color = hex(colour);
      style.backgroundColor = background < 0 ? 'transparent' : hex(background);
    }
  },

  kivo_picture_new__deps: ['$Kivo'],
  kivo_picture_new: function(rgba, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var pixels = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)),
                               width, height);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    return Kivo.add(Kivo.pictures, canvas);
  },

  kivo_picture_free__deps: ['$Kivo'],
  kivo_picture_free: function(id) {
    if (id) Kivo.pictures[id] = null;
  },

  kivo_image_show__deps: ['$Kivo'],
  kivo_image_show: function(id, picture, ratio, left, top, width, height, drawWidth,
                            drawHeight) {
    var control = Kivo.controls[id];
    var style = control.element.style;
    var place = [left / ratio + 'px', top / ratio + 'px', width / ratio + 'px',
                 height / ratio + 'px'];
    if (style.left !== place[0]) style.left = place[0];
    if (style.top !== place[1]) style.top = place[1];
    if (style.width !== place[2]) style.width = place[2];
    if (style.height !== place[3]) style.height = place[3];
    control.picture = picture;
    control.size = [width, height];
    control.drawn = [drawWidth, drawHeight];
    Kivo.draw(control);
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
