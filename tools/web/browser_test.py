#!/usr/bin/env python3
"""Loads the browser build in headless Chromium and checks what a player would see.

Serves the site folder on 127.0.0.1, drives Chromium through its DevTools protocol on a pipe
(no extra packages), and checks, at a phone size (412x915) and a desktop size (1280x720):
  - the main menu is drawn, filling the canvas at the device pixel ratio;
  - with --autoplay from the address, a race is drawn (a picture unlike the menu, mostly
    the green course);
  - a finger's tap on the menu's male card is kept (IndexedDB) and shown selected by the next
    page load; a damaged preference store falls back to its last good copy with the game still drawing;
    a mouse click selects the card on a desktop-sized page.

and, as a phone (412x915 at ratio 2.625, touch): the loading bar fills over the downloads; the
page can be installed; a tap on the nickname field focuses an editable element whose text
(as an on-screen keyboard sends it) becomes the nickname; in a race the game keeps clear of the
safe-area insets, draws the scene within its cap, and hiding the page pauses the race and holds
every audio context; without WebGL 2 the page says so kindly; after one visit, a reload with no
network and no server reaches the main menu.

Usage: browser_test.py SITE_DIR [OUT_DIR]   (screenshots are written to OUT_DIR)
       browser_test.py SITE_DIR --measure   (main-thread time a frame, scene capped or not)
Chromium is found on PATH or in $CHROMIUM.
"""

import collections
import base64
import functools
import http.server
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

SIZES = [(412, 915, 2.0, True), (1280, 720, 1.0, False)]  # width, height, pixel ratio, phone
PREFS = "/data/farmrace/preferences.json"


# --- a PNG reader, enough for Chromium's screenshots (8-bit RGB or RGBA, not interlaced) ---

def read_png(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG format"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def samples(png, step=4, box=None):
    """RGB of every step-th pixel in both directions (within box, x0 y0 x1 y1, when given)."""
    width, height, channels, rows = png
    x0, y0, x1, y1 = box or (0, 0, width, height)
    for y in range(max(0, y0), min(height, y1), step):
        row = rows[y]
        for x in range(max(0, x0), min(width, x1), step):
            i = x * channels
            yield row[i], row[i + 1], row[i + 2]


def picture_stats(png, box=None):
    total = background = green = 0
    buckets = set()
    for r, g, b in samples(png, box=box):
        total += 1
        if max(r, g, b) < 30:  # the page and the renderer's empty clear colour are near black
            background += 1
        if g > r + 10 and g > b + 10:
            green += 1
        buckets.add((r >> 5, g >> 5, b >> 5))
    return {"drawn": 1 - background / total, "green": green / total, "colours": len(buckets)}


def difference(a, b, box=None):
    """Share of sampled pixels that differ clearly between two pictures of one size."""
    n = changed = 0
    for (r1, g1, b1), (r2, g2, b2) in zip(samples(a, box=box), samples(b, box=box)):
        n += 1
        changed += abs(r1 - r2) + abs(g1 - g2) + abs(b1 - b2) > 60
    return changed / max(n, 1)


def difference_at(a, b, x, y):
    """Whether one pixel differs clearly between two pictures."""
    ca, cb = a[2], b[2]
    pa, pb = a[3][y][x * ca:x * ca + 3], b[3][y][x * cb:x * cb + 3]
    return sum(abs(p - q) for p, q in zip(pa, pb)) > 60


# --- Chromium through the DevTools protocol on a pipe ---

class Browser:
    def __init__(self, profile, flags=()):
        exe = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            raise SystemExit("browser test: no chromium on PATH (set CHROMIUM)")
        args = [exe, "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={profile}",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic", "--mute-audio", *flags, "about:blank"]
        # Chromium refuses to start as root without this; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()

        def wire():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        self.proc = subprocess.Popen(args, preexec_fn=wire, pass_fds=(3, 4), stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_child_r)
        os.close(from_child_w)
        self._buffer, self._next_id, self._events, self.console = b"", 0, [], []
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.target = page["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._to_child)
        os.close(self._from_child)

    def _read_message(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise RuntimeError("chromium stopped answering")
            chunk = os.read(self._from_child, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed its pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _note(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", "")) for a in message["params"]["args"]))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            thrown = details.get("exception", {}).get("description", "")
            where = f" at {details.get('url', '')}:{details.get('lineNumber', '')}:{details.get('columnNumber', '')}"
            self.console.append("exception: " + details.get("text", "") + (" " + thrown if thrown else "") + where)

    def call(self, method, session=True, timeout=120, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_child, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message(timeout)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self._note(reply)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError(f"page script failed: {result['exceptionDetails'].get('text')}: {expression}")
        return result["result"].get("value")

    def load(self, url, width, height, ratio, phone):
        self.console.clear()
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=phone, screenWidth=width, screenHeight=height)
        self.call("Emulation.setTouchEmulationEnabled", enabled=phone, maxTouchPoints=5 if phone else 1)
        self.call("Page.navigate", url=url)

    def wait_for(self, expression, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.evaluate(f"(function(){{try{{return !!({expression});}}catch(e){{return false;}}}})()"):
                return
            if any(line.startswith("exception") or "The game stopped" in line for line in self.console):
                break
            time.sleep(0.25)
        raise AssertionError(f"{what} did not happen within {seconds} s; the page said:\n  "
                             + "\n  ".join(self.console[-20:]))

    def frames(self):
        return self.evaluate("typeof Browser !== 'undefined' ? Browser.mainLoop.currentFrameNumber : 0") or 0

    def wait_frames(self, count, seconds):
        start = self.frames()
        self.wait_for(f"Browser.mainLoop.currentFrameNumber >= {start + count}", seconds, f"{count} frames")

    def screenshot(self, path):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as f:
            f.write(data)
        return read_png(data)


# --- the checks ---

class Failures:
    def __init__(self):
        self.passed, self.failed = 0, 0

    def check(self, ok, what):
        print(("ok    " if ok else "FAIL  ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def canvas_box(browser, ratio):
    """The canvas on the page, in device pixels (x0, y0, x1, y1)."""
    r = browser.evaluate("(function(){var r=Module.canvas.getBoundingClientRect();return [r.left,r.top,r.right,r.bottom];})()")
    return tuple(round(v * ratio) for v in r)


def upright(width, height):
    """The canvas's CSS size in a window: all of it, but never wider than 9:16."""
    return min(width, height * 9 / 16), height


def close(a, b):
    return all(abs(x - y) <= 1 for x, y in zip(a, b))


def check_size(browser, base, out, width, height, ratio, phone, result):
    tag = f"{width}x{height}"
    browser.load(base + "index.html?arg=--seed&arg=7", width, height, ratio, phone)
    browser.wait_frames(60, 180)
    canvas = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
    want = [round(v * ratio) for v in upright(width, height)]
    result.check(close(canvas, want), f"{tag}: canvas is the window (upright, 9:16 at most) at pixel ratio {ratio} "
                 f"({canvas}, {want} wanted)")
    box = canvas_box(browser, ratio)
    menu = browser.screenshot(os.path.join(out, f"menu-{tag}.png"))
    stats = picture_stats(menu, box)
    result.check(stats["drawn"] > 0.9 and stats["colours"] >= 12,
                 f"{tag}: main menu drawn ({stats['drawn']:.0%} of the window, {stats['colours']} colours)")
    if phone:
        # The phone turned on its side: the canvas follows and the menu is drawn again.
        browser.call("Emulation.setDeviceMetricsOverride", width=height, height=width, deviceScaleFactor=ratio,
                     mobile=True, screenWidth=height, screenHeight=width)
        browser.wait_frames(30, 120)
        turned = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
        want = [round(v * ratio) for v in upright(height, width)]
        stats = picture_stats(browser.screenshot(os.path.join(out, f"menu-{height}x{width}.png")), canvas_box(browser, ratio))
        result.check(close(turned, want) and stats["drawn"] > 0.9,
                     f"{tag} turned to landscape: the game stays upright in the middle ({turned}, {want} wanted), "
                     f"menu drawn ({stats['drawn']:.0%})")

    browser.load(base + "index.html?arg=--autoplay&arg=--seed&arg=7", width, height, ratio, phone)
    # Autoplay taps Play, waits out the opponent search and the countdown: a race is under way
    # once the course fills most of the picture and it no longer looks like the menu.
    deadline, race, stats, changed = time.monotonic() + 240, None, {}, 0.0
    browser.wait_frames(30, 180)
    while time.monotonic() < deadline:
        time.sleep(3)
        race = browser.screenshot(os.path.join(out, f"race-{tag}.png"))
        stats, changed = picture_stats(race, box), difference(menu, race, box)
        if stats["green"] > 0.25 and changed > 0.4 and stats["colours"] >= 12:
            break
    result.check(stats.get("green", 0) > 0.25 and changed > 0.4 and stats.get("colours", 0) >= 12,
                 f"{tag}: autoplayed race drawn ({stats.get('green', 0):.0%} course green, "
                 f"{changed:.0%} unlike the menu)")
    errors = [line for line in browser.console if line.startswith("exception") or "The game stopped" in line]
    result.check(not errors, f"{tag}: no script errors" + (f": {errors}" if errors else ""))


IDB_READ = """new Promise(function (done) {
  var open = indexedDB.open('/data');
  open.onerror = function () { done(null); };
  open.onsuccess = function () {
    var db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(null); return; }
    var get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('%s');
    get.onsuccess = function () {
      db.close();
      done(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
    };
    get.onerror = function () { db.close(); done(null); };
  };
})"""


def stored(browser, key):
    """A preference as IndexedDB holds it (None when it is not there)."""
    text = browser.evaluate(IDB_READ % PREFS, await_promise=True)
    try:
        doc = json.loads(text) if text else {}
    except ValueError:
        return None
    for section in doc.values():
        if isinstance(section, dict) and key in section:
            return section[key]
    return None


def stored_gender(browser):
    return stored(browser, "PlayerGender")


def card_boxes(png):
    """Bounding boxes (device pixels) of the menu's blue male and pink female cards: the rows and
    columns where many pixels have the card's colour, so that small things of a like colour in
    the scene behind (fruit, flowers) do not stretch a box."""
    width, height, channels, rows = png
    hits = {"male": [], "female": []}
    for y in range(0, height, 2):
        row = rows[y]
        for x in range(0, width, 2):
            r, g, b = row[x * channels:x * channels + 3]
            kind = ("male" if b > 190 and r < 120 and 120 < g < 180 else
                    "female" if r > 200 and g < 150 and b > 130 else None)
            if kind:
                hits[kind].append((x, y))
    boxes = {}
    for kind, points in hits.items():
        # A card is at least 40 device pixels a side: 20 samples in a line at every other pixel.
        ys = collections.Counter(y for _, y in points)
        dense = [(x, y) for x, y in points if ys[y] >= 20]
        xs = collections.Counter(x for x, _ in dense)
        dense = [(x, y) for x, y in dense if xs[x] >= 20]
        if dense:
            box = [min(x for x, _ in dense), min(y for _, y in dense), max(x for x, _ in dense), max(y for _, y in dense)]
            if box[2] - box[0] > 20 and box[3] - box[1] > 20:
                boxes[kind] = box
    return boxes


def frame_orange(png, box):
    """Share of the border around box (the selection frame) that is the menu's orange."""
    width, height, channels, rows = png
    x0, y0, x1, y1 = box
    pad = max(4, (x1 - x0) // 12)
    n = orange = 0
    for y in range(max(0, y0 - pad), min(height, y1 + pad), 2):
        for x in range(max(0, x0 - pad), min(width, x1 + pad), 2):
            if x0 + pad < x < x1 - pad and y0 + pad < y < y1 - pad:
                continue
            r, g, b = rows[y][x * channels:x * channels + 3]
            n += 1
            orange += r > 220 and 110 < g < 180 and b < 90
    return orange / max(n, 1)


def check_persistence(browser, base, out, result):
    # Load 1: tap the male card on the main menu with a finger; the game keeps the choice as a
    # preference, and it must reach IndexedDB.
    browser.load(base + "index.html", 412, 915, 1.0, True)
    browser.wait_frames(30, 180)
    before = browser.screenshot(os.path.join(out, "prefs-load1.png"))
    cards = card_boxes(before)
    if "male" not in cards:
        result.check(False, "the male card is found on the main menu")
        return
    audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
    silent = browser.evaluate(audio)
    x0, y0, x1, y1 = cards["male"]
    x, y = (x0 + x1) / 2, (y0 + y1) / 2
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    browser.wait_frames(3, 60)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    browser.wait_frames(3, 60)
    result.check(silent == "suspended" and browser.evaluate(audio) == "running",
                 f"sound waits for the first tap (before: {silent}, after: {browser.evaluate(audio)})")
    deadline = time.monotonic() + 60
    while stored_gender(browser) not in (0, False) and time.monotonic() < deadline:
        time.sleep(0.5)
    result.check(stored_gender(browser) in (0, False), "a tap on the male card is saved to IndexedDB")

    # Load 2: the menu must come up with the male card selected, read from the store.
    browser.load(base + "index.html", 412, 915, 1.0, True)
    browser.wait_frames(30, 180)
    after = browser.screenshot(os.path.join(out, "prefs-load2.png"))
    cards = card_boxes(after)
    if {"male", "female"} <= cards.keys():
        male, female = frame_orange(after, cards["male"]), frame_orange(after, cards["female"])
        result.check(male > 0.15 and female < 0.05,
                     f"the next page load shows the male card selected (frame {male:.0%} vs {female:.0%} orange)")
    else:
        result.check(False, "the next page load shows both cards")
    result.check(not any("preference" in line for line in browser.console),
                 "the next load read the store without complaint")

    # A damaged store: the game sets it aside, takes its last good copy (the male card chosen
    # above) and still draws.
    browser.evaluate(f"FS.writeFile('{PREFS}', '{{ not json'); "
                     "new Promise(function (done) { FS.syncfs(false, done); })", await_promise=True)
    browser.load(base + "index.html", 412, 915, 1.0, True)
    browser.wait_frames(30, 180)
    damaged = [line for line in browser.console if "damaged" in line]
    result.check(bool(damaged), "a damaged preference store is reported and set aside"
                 + (f" ({damaged[0].strip()})" if damaged else f"; the page said {browser.console[-5:]}"))
    fallback = browser.screenshot(os.path.join(out, "prefs-damaged.png"))
    cards = card_boxes(fallback)
    ok = {"male", "female"} <= cards.keys() and frame_orange(fallback, cards["male"]) > 0.15
    result.check(ok and picture_stats(fallback)["drawn"] > 0.9, "after it the menu shows the last good choice")

    # A desktop browser: the mouse selects the male card in the same way.
    browser.load(base + "index.html", 1280, 720, 1.0, False)
    browser.wait_frames(30, 180)
    cards = card_boxes(browser.screenshot(os.path.join(out, "prefs-mouse.png")))
    if "male" in cards:
        x0, y0, x1, y1 = cards["male"]
        for kind in ("mousePressed", "mouseReleased"):
            browser.call("Input.dispatchMouseEvent", type=kind, x=(x0 + x1) / 2, y=(y0 + y1) / 2,
                         button="left", clickCount=1)
            browser.wait_frames(3, 60)
        deadline = time.monotonic() + 60
        while stored_gender(browser) not in (0, False) and time.monotonic() < deadline:
            time.sleep(0.5)
    result.check("male" in cards and stored_gender(browser) in (0, False), "a mouse click on the male card selects it")

# --- a phone: 412 x 915 CSS pixels at 2.625 device pixels each, touch ---

PHONE = (412, 915, 2.625, True)
SCENE_CAP = 2.1e6
# Counts the page's audio contexts and their states; set before any of the page's scripts run.
AUDIO_HOOK = """(function () {
  window.__contexts = [];
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Original = window[name];
    if (!Original) return;
    var Hooked = function (o) { var c = new Original(o); window.__contexts.push(c); return c; };
    Hooked.prototype = Original.prototype;
    window[name] = Hooked;
  });
})();"""
AUDIO_STATES = "window.__contexts.map(function (c) { return c.state; })"


def tap(browser, x, y):
    """A finger down and up at (x, y) CSS pixels, a few frames apart."""
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    browser.wait_frames(3, 60)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    browser.wait_frames(3, 60)


def field_box(png, cards):
    """The nickname field: the first tall run of light pixels above the male card, in the
    column between the two cards (where no letter of the name reaches)."""
    width, height, channels, rows = png
    x = (cards["male"][2] + cards["female"][0]) // 2
    run_end = None
    for y in range(cards["male"][1] - 4, 0, -1):
        r, g, b = rows[y][x * channels:x * channels + 3]
        light = min(r, g, b) > 200
        if light and run_end is None:
            run_end = y
        elif not light and run_end is not None:
            if run_end - y >= 20:
                return x, y + 1, run_end
            run_end = None
    return None


# Records every width the page gives the loading bar, as it sets it: polling from here missed
# most of the fill on a loaded machine (two widths seen in one run), though the page moved it
# through dozens.
BAR_HOOK = """
window.__barWidths = [];
new MutationObserver(function (changes) {
  changes.forEach(function (c) {
    if (c.target.matches && c.target.matches('#bar div')) window.__barWidths.push(c.target.style.width);
  });
}).observe(document, {subtree: true, attributes: true, attributeFilter: ['style']});
"""


def check_loading(browser, base, out, result):
    # A first visit on a slow phone network: the bar fills over every download, then the menu.
    browser.call("Network.enable")
    browser.call("Network.emulateNetworkConditions", offline=False, latency=150,
                 downloadThroughput=1.6e6 / 8, uploadThroughput=0.75e6 / 8)
    hook = browser.call("Page.addScriptToEvaluateOnNewDocument", source=BAR_HOOK)["identifier"]
    browser.load(base + "index.html", *PHONE)
    shot = False
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        state = browser.evaluate("(function(){try{return [document.querySelector('#bar div').style.width,"
                                 " !document.getElementById('loading').hidden];}catch(e){return null;}})()")
        if state is None:
            time.sleep(0.1)
            continue
        if not state[1]:
            break
        if not shot and 30 <= float(state[0].rstrip("%") or 0) <= 80:
            browser.screenshot(os.path.join(out, "loading.png"))
            shot = True
        time.sleep(0.2)
    browser.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)
    browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=hook)
    widths = [float(w.rstrip("%") or 0) for w in browser.evaluate("window.__barWidths || []")]
    steps = sorted(set(widths))
    if not shot:
        print("note: no screenshot of the bar between 30 and 80 % (the poll missed it)")
    result.check(len(steps) >= 5 and widths == sorted(widths) and steps[-1] >= 99,
                 f"the loading bar fills over the downloads ({len(steps)} steps, last {steps[-1] if steps else None} %)")
    browser.wait_frames(10, 180)
    result.check(browser.evaluate("document.getElementById('loading').hidden"), "the bar makes way for the game")


def check_install(browser, base, result):
    browser.load(base + "index.html", *PHONE)
    browser.wait_frames(10, 180)
    errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    manifest = browser.call("Page.getAppManifest")
    result.check(not errors and not manifest.get("errors"),
                 f"the page can be installed as an app (errors: {errors}, manifest: {manifest.get('errors')})")


def check_nickname(browser, base, out, result):
    browser.load(base + "index.html", *PHONE)
    browser.wait_frames(30, 180)
    ratio = PHONE[2]
    menu = browser.screenshot(os.path.join(out, "nickname-menu.png"))
    cards = card_boxes(menu)
    box = field_box(menu, cards) if {"male", "female"} <= cards.keys() else None
    if not box:
        result.check(False, "the nickname field is found on the main menu")
        return
    x, y0, y1 = box
    tap(browser, cards["male"][0] / ratio + 20, (y0 + y1) / 2 / ratio)
    focused = "(function(){var e=document.activeElement;return e&&e.tagName==='INPUT'&&!e.readOnly&&!e.disabled;})()"
    browser.wait_for(focused, 30, "an editable element taking the focus")
    result.check(browser.evaluate(focused), "a tap on the nickname field focuses an editable element")
    # The game's field has the focus too: its caret blinks in it (a picture is kept with it lit).
    field = (cards["male"][0], y0, cards["female"][2], y1)
    lit = 0
    for _ in range(20):
        shot = browser.screenshot(os.path.join(out, "nickname-focused.png"))
        lit = sum(difference_at(menu, shot, x, y) for y in range(field[1], field[3]) for x in range(field[0], field[2]))
        if lit > 40:
            break
        browser.wait_frames(4, 60)
    result.check(lit > 40, f"the game's field shows its caret ({lit} pixels changed in the field)")

    # The phone's keyboard sends text as text, not as keys; the field keeps its 14 characters.
    browser.call("Input.insertText", text="Bob")
    deadline = time.monotonic() + 60
    while stored(browser, "PlayerPseudo") != "Player1Bob" and time.monotonic() < deadline:
        time.sleep(0.3)
    result.check(stored(browser, "PlayerPseudo") == "Player1Bob", "text from the on-screen keyboard becomes the nickname")
    browser.call("Input.insertText", text="ABCDEFGHIJ")
    deadline = time.monotonic() + 60
    while stored(browser, "PlayerPseudo") != "Player1BobABCD" and time.monotonic() < deadline:
        time.sleep(0.3)
    browser.wait_frames(3, 60)
    shown = browser.evaluate("document.getElementById('text-entry').value")
    result.check(stored(browser, "PlayerPseudo") == "Player1BobABCD" and shown == "Player1BobABCD",
                 f"the field stops at 14 characters and the keyboard's input shows what the field kept ({shown!r})")
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key="Backspace", code="Backspace", windowsVirtualKeyCode=8)
    deadline = time.monotonic() + 60
    while stored(browser, "PlayerPseudo") != "Player1BobABC" and time.monotonic() < deadline:
        time.sleep(0.3)
    result.check(stored(browser, "PlayerPseudo") == "Player1BobABC", "the keyboard's delete key deletes one character")
    browser.call("Input.dispatchKeyEvent", type="keyDown", key="Enter", code="Enter", windowsVirtualKeyCode=13)
    browser.call("Input.dispatchKeyEvent", type="keyUp", key="Enter", code="Enter", windowsVirtualKeyCode=13)
    browser.wait_frames(5, 60)
    result.check(not browser.evaluate(focused), "Enter (the keyboard's Done) ends the editing")


def check_phone_race(browser, base, out, result):
    # The notch and the home bar of a phone: the game keeps clear of them.
    insets = {"top": 32, "topMax": 32, "bottom": 24, "bottomMax": 24, "left": 0, "leftMax": 0, "right": 0, "rightMax": 0}
    try:
        browser.call("Emulation.setSafeAreaInsetsOverride", insets=insets)
        emulated = True
    except RuntimeError:
        emulated = False
    hook = browser.call("Page.addScriptToEvaluateOnNewDocument", source=AUDIO_HOOK)["identifier"]
    browser.load(base + "index.html?arg=--autoplay&arg=--seed&arg=5", *PHONE)
    browser.wait_for("Module._farmrace_race_under_way && Module._farmrace_race_under_way()", 300, "a race under way")
    browser.wait_frames(60, 240)
    ratio = PHONE[2]
    rect = browser.evaluate("(function(){var r=Module.canvas.getBoundingClientRect();return [r.top,r.bottom];})()")
    browser.screenshot(os.path.join(out, "race-phone-insets.png"))
    if emulated:
        result.check(close(rect, [32, 915 - 24]), f"the game keeps clear of the emulated notch and home bar ({rect})")
    else:
        result.check(False, "this Chromium cannot emulate safe-area insets")

    canvas = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
    sizes = [tuple(map(int, m)) for m in (SCENE_LINE.match(line) and SCENE_LINE.match(line).groups()
                                          for line in browser.console) if m]
    over = [s for s in sizes if s[0] * s[1] > SCENE_CAP]
    on_canvas = any(s[2:] == tuple(canvas) for s in sizes)
    result.check(on_canvas and not over and close(canvas, [round(412 * ratio), round((915 - 56) * ratio)]),
                 f"the scene is drawn within {SCENE_CAP / 1e6:.1f} million pixels under a user interface at every pixel "
                 f"of the canvas {canvas} (sizes {sorted(set(s[:2] for s in sizes))[:4]}, over: {over[:2]})")

    # A tap lets the sound start; hiding the page pauses the race and holds every sound.
    tap(browser, 60, 800)
    browser.wait_for(f"{AUDIO_STATES}.length > 0 && {AUDIO_STATES}.every(function (s) {{ return s === 'running'; }})",
                     30, "the sound running after a tap")
    other = browser.call("Target.createTarget", url="about:blank", session=False)["targetId"]
    browser.call("Target.activateTarget", targetId=other, session=False)
    browser.wait_for("document.visibilityState === 'hidden'", 30, "the page hidden behind another tab")
    browser.wait_for(f"{AUDIO_STATES}.every(function (s) {{ return s === 'suspended'; }})", 30, "every sound held")
    states = browser.evaluate(AUDIO_STATES)
    result.check(all(s == "suspended" for s in states) and browser.evaluate("Module._farmrace_paused()") == 1,
                 f"hiding the page pauses the race and suspends every audio context ({states})")
    browser.call("Target.activateTarget", targetId=browser.target, session=False)
    browser.call("Target.closeTarget", targetId=other, session=False)
    browser.wait_for("document.visibilityState === 'visible'", 30, "the page shown again")
    browser.wait_frames(10, 120)
    paused = browser.evaluate("Module._farmrace_paused()")
    browser.screenshot(os.path.join(out, "race-back-paused.png"))
    held = browser.evaluate(AUDIO_STATES)
    tap(browser, 60, 100)
    browser.wait_for(f"{AUDIO_STATES}.every(function (s) {{ return s === 'running'; }})", 30, "the sound back after a tap")
    result.check(paused == 1 and all(s == "suspended" for s in held),
                 f"back on the page the race waits on the pause screen, and the sound until a tap ({held})")
    browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=hook)
    if emulated:
        browser.call("Emulation.setSafeAreaInsetsOverride", insets={})


def check_offline(browser, base, server, out, result):
    # After one visit the service worker holds the game: with the server gone and the network
    # off, a reload still reaches the main menu.
    browser.load(base + "index.html", *PHONE)
    browser.wait_frames(10, 180)
    browser.wait_for("navigator.serviceWorker.controller", 120, "the service worker taking the page")
    browser.wait_for("caches.keys().then(function(k){window.__keys=k;}), window.__keys && window.__keys.length", 60, "the cache")
    server.shutdown()
    server.server_close()
    browser.call("Network.enable")
    browser.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1, uploadThroughput=-1)
    browser.load(base + "index.html", *PHONE)
    try:
        browser.wait_frames(30, 180)
        stats = picture_stats(browser.screenshot(os.path.join(out, "offline-menu.png")))
        ok = stats["drawn"] > 0.9 and stats["colours"] >= 12
    except AssertionError as e:
        ok, stats = False, {"error": str(e)[:200]}
    result.check(ok, f"with no network a reload reaches the main menu ({stats})")
    browser.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)


def check_no_webgl2(base, out, result):
    with tempfile.TemporaryDirectory(prefix="farmrace-chromium-") as profile:
        browser = Browser(profile, flags=["--disable-webgl2"])
        try:
            browser.load(base + "index.html", *PHONE)
            browser.wait_for("document.getElementById('status').textContent.indexOf('WebGL 2') >= 0", 60,
                             "the page saying what is missing")
            text = browser.evaluate("document.body.innerText")
            browser.screenshot(os.path.join(out, "no-webgl2.png"))
            result.check("This game needs a browser with WebGL 2" in text and "--" not in text,
                         f"without WebGL 2 the page says so, with no command-line advice ({text.strip()[:120]!r})")
        finally:
            browser.close()


SCENE_LINE = re.compile(r"farmrace: scene drawn at (\d+)x(\d+) of (\d+)x(\d+)")


def measure_frames(browser, base, seconds=20):
    """Main-thread milliseconds per frame and frames a second during an autoplayed race at the
    phone's ratio, the scene at every pixel and then capped."""
    figures = {}
    for mode in ("full", "capped"):
        browser.load(base + f"index.html?scene={'full' if mode == 'full' else 'cap'}&arg=--autoplay&arg=--seed&arg=5",
                     *PHONE)
        browser.wait_for("Module._farmrace_race_under_way && Module._farmrace_race_under_way()", 300, "a race")
        time.sleep(10)  # the scene's size settles
        a = browser.evaluate("[farmraceFrameStats.frames, farmraceFrameStats.busy, performance.now()]")
        time.sleep(seconds)
        b = browser.evaluate("[farmraceFrameStats.frames, farmraceFrameStats.busy, performance.now()]")
        frames = b[0] - a[0]
        figures[mode] = {"frames": frames, "ms_per_frame": (b[1] - a[1]) / max(frames, 1),
                         "fps": frames / ((b[2] - a[2]) / 1000)}
        sizes = [m.groups() for m in map(SCENE_LINE.match, browser.console) if m]
        figures[mode]["scene"] = "x".join(sizes[-1][:2]) if sizes else "every pixel"
    return figures


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    site = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="farmrace-web-")
    os.makedirs(out, exist_ok=True)
    server = serve(site)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    result = Failures()
    if "--measure" in sys.argv:
        with tempfile.TemporaryDirectory(prefix="farmrace-chromium-") as profile:
            browser = Browser(profile)
            try:
                print(json.dumps(measure_frames(browser, base), indent=1))
            finally:
                browser.close()
                server.shutdown()
        return 0
    with tempfile.TemporaryDirectory(prefix="farmrace-chromium-") as profile:
        browser = Browser(profile)
        try:
            check_loading(browser, base, out, result)
            check_install(browser, base, result)
            for width, height, ratio, phone in SIZES:
                check_size(browser, base, out, width, height, ratio, phone, result)
            check_persistence(browser, base, out, result)
            check_nickname(browser, base, out, result)
            check_phone_race(browser, base, out, result)
            check_no_webgl2(base, out, result)
            check_offline(browser, base, server, out, result)
        finally:
            browser.close()
            server.shutdown()
    print(f"screenshots in {out}")
    print(f"browser: {result.passed} passed, {result.failed} failed")
    return 1 if result.failed else 0


if __name__ == "__main__":
    sys.exit(main())
