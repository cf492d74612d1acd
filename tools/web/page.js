// The page around the game (index.html): loads it with one progress bar, turns it away kindly
// on a browser without WebGL 2, and gives it what a phone's browser has: the on-screen keyboard
// for the nickname, pausing when the page is hidden, full screen held upright, vibration (in
// the game), an offline start through the service worker (sw.js).
//
// The command line comes from the address: ?arg=--autoplay&arg=--seed&arg=7. ?scene=full
// draws the scene at every pixel of the screen (for measuring what the cap saves).
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var loading = document.getElementById('loading');
  var statusLine = document.getElementById('status');
  var bar = document.querySelector('#bar div');
  var canvas = document.getElementById('canvas');
  var entry = document.getElementById('text-entry');
  var stopped = false;  // once the page has said why the game cannot go on, that stays

  function say(text) { if (!stopped) statusLine.textContent = text; }
  function stop(text) {
    say(text);
    stopped = true;
    loading.className = 'failed';
    loading.hidden = false;
  }
  var NO_WEBGL2 = 'This game needs a browser with WebGL 2. Try an up-to-date browser, ' +
                  'with hardware acceleration turned on in its settings.';

  // --- the game ---
  var frameStats = { frames: 0, busy: 0, start: 0 };
  window.farmraceFrameStats = frameStats;  // main-thread time of the frames, for measuring
  var frameBegan = 0;
  var Module = window.Module = {
    canvas: canvas,
    arguments: params.getAll('arg'),
    farmraceSceneCap: params.get('scene') !== 'full',
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.warn(text);
      if (/^farmrace: cannot|OpenGL ES|WebGL/.test(text) && /context|OpenGL|WebGL/.test(text)) stop(NO_WEBGL2);
    },
    setStatus: function () {},
    // The page hands over the wasm and data it fetched itself; anything else is beside the page.
    locateFile: function (path) { return path; },
    preMainLoop: function () { frameBegan = performance.now(); },
    postMainLoop: function () {
      var now = performance.now();
      if (!frameStats.frames) { loading.hidden = true; frameStats.start = now; }
      frameStats.frames++;
      frameStats.busy += now - frameBegan;
    },
    onAbort: function (what) { stop('The game stopped (' + what + '). Reload the page to play again.'); }
  };
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    stop('The graphics stopped working. Reload the page to play again.');
  });

  // --- every audio context the game makes, to hold them while the page is hidden ---
  var contexts = [];
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Original = window[name];
    if (!Original) return;
    var Kept = function (options) {
      var ctx = new Original(options);
      contexts.push(ctx);
      return ctx;
    };
    Kept.prototype = Original.prototype;
    window[name] = Kept;
  });
  // Sound may start only from a user's gesture: a tap is one on touchend, not touchstart.
  var gestures = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function resumeAudio() {
    if (document.visibilityState === 'hidden') return;
    var waiting = false;
    contexts.forEach(function (ctx) {
      if (ctx.state === 'suspended') { ctx.resume(); waiting = true; }
    });
    if (!waiting && contexts.length) gestures.forEach(function (g) { document.removeEventListener(g, resumeAudio, true); });
  }
  function resumeAudioOnGesture() {
    gestures.forEach(function (g) { document.addEventListener(g, resumeAudio, true); });
  }
  resumeAudioOnGesture();

  // Hidden: the race pauses as with Escape, and the sound stops. Back: the pause screen shows
  // and the sound comes back with the next tap.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      if (Module._farmrace_page_hidden) Module._farmrace_page_hidden();
      contexts.forEach(function (ctx) { if (ctx.state === 'running') ctx.suspend(); });
    } else {
      resumeAudioOnGesture();
    }
  });

  // --- full screen and upright, from the first tap, where the browser lets a page ask ---
  var standalone = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
  if (!standalone && matchMedia('(pointer: coarse)').matches) {
    document.addEventListener('touchend', function first() {
      document.removeEventListener('touchend', first, true);
      var root = document.documentElement;
      if (!root.requestFullscreen || document.fullscreenElement) return;
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
      }).catch(function () {});
    }, true);
  }

  // --- the phone's keyboard: the hidden input stands in for the game's focused text field ---
  var wanted = false;  // the game has a text field in focus
  var sent = '';       // the field's text as the game last has it, with what was sent since
  function chars(s) { return Array.from(s); }
  Module.farmraceTextEntry = function (on, text) {
    wanted = on;
    if (!on) {
      if (document.activeElement === entry) entry.blur();
      return;
    }
    sent = text;
    // The game's own rules (its limit, what it takes as text) decide what the field holds.
    if (entry.value !== text) entry.value = text;
    if (document.activeElement !== entry) entry.focus({ preventScroll: true });
  };
  entry.addEventListener('input', function () {
    // Whatever the keyboard did (typed, deleted, replaced a word), as Backspaces from the end
    // back to where the texts part and the new rest as typed text.
    var before = chars(sent), after = chars(entry.value), same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) ++same;
    for (var i = same; i < before.length; ++i) Module._farmrace_type_key(0);
    if (same < after.length) Module.ccall('farmrace_type_text', null, ['string'], [after.slice(same).join('')]);
    sent = entry.value;
  });
  entry.addEventListener('keydown', function (e) {
    // The game takes keys from the window: the ones typed here are the input's alone.
    e.stopPropagation();
    if (e.key === 'Enter') { e.preventDefault(); if (wanted) Module._farmrace_type_key(1); }
  });
  entry.addEventListener('keyup', function (e) { e.stopPropagation(); });
  entry.addEventListener('keypress', function (e) { e.stopPropagation(); });
  entry.addEventListener('blur', function () {
    // The keyboard closed by the phone's own means: the editing ends as with Done.
    if (wanted && document.visibilityState === 'visible') Module._farmrace_type_key(1);
  });
  canvas.addEventListener('touchend', function (e) {
    if (!wanted) return;
    // Focusing in the tap itself lets every phone open its keyboard; the browser's mouse
    // events after a tap would take the focus away again.
    e.preventDefault();
    if (document.activeElement !== entry) entry.focus({ preventScroll: true });
  }, true);

  var probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    stop(NO_WEBGL2);
    return;
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('farmrace: no offline copy (' + e + ')'); });
  }

  // --- one progress bar over every download; compressed files where the browser can unpack them ---
  var packing = compression();  // 'brotli', 'gzip' or null: what the page fetches and unpacks
  var extension = { brotli: '.br', gzip: '.gz' };
  function fetchAll(files, sizeOf, nameOf) {
    var total = files.reduce(function (sum, f) { return sum + sizeOf(f); }, 0), done = 0;
    return Promise.all(files.map(function (f) {
      var unpacked;
      return fetch(nameOf(f)).then(function (response) {
        if (!response.ok) throw new Error(nameOf(f) + ': ' + response.status);
        // A server that sends the packed file as such has had the browser unpack it already.
        unpacked = !packing || !!response.headers.get('Content-Encoding');
        var reader = response.body.getReader(), chunks = [];
        return (function read() {
          return reader.read().then(function (r) {
            if (r.done) return new Blob(chunks);
            chunks.push(r.value);
            done += r.value.length;
            bar.style.width = Math.min(100, 100 * done / total) + '%';
            say('Loading… ' + Math.min(99, Math.floor(100 * done / total)) + ' %');
            return read();
          });
        })();
      }).then(function (blob) {
        if (unpacked) return blob.arrayBuffer();
        return new Response(blob.stream().pipeThrough(new DecompressionStream(packing))).arrayBuffer();
      });
    }));
  }

  fetch('files.json').then(function (r) { return r.json(); }).then(function (list) {
    var names = ['farmrace.js', 'farmrace.wasm', 'farmrace.data'];
    return fetchAll(names, function (n) { return list.files[n][packing || 'size']; },
                    function (n) { return packing ? n + extension[packing] : n; });
  }).then(function (buffers) {
    say('Starting…');
    bar.style.width = '100%';
    Module.instantiateWasm = function (imports, ready) {
      WebAssembly.instantiate(buffers[1], imports).then(function (r) { ready(r.instance, r.module); })
        .catch(function (e) { stop('The game cannot start here (' + e + ').'); });
      return {};
    };
    Module.getPreloadedPackage = function () { return buffers[2]; };
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([buffers[0]], { type: 'text/javascript' }));
    document.body.appendChild(script);
  }).catch(function (e) {
    stop(navigator.onLine === false ? 'Farm Race needs the internet for its first start.'
                                    : 'The game could not be loaded (' + e.message + '). Reload the page to try again.');
  });
})();
