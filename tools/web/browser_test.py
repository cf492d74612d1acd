#!/usr/bin/env python3
"""Loads the browser build in headless Chromium and checks what a player would see.

Serves the site folder on 127.0.0.1, drives Chromium through its DevTools protocol on a pipe
(no extra packages), and checks, at a phone size (412x915) and a desktop size (1280x720):
  - the main menu is drawn, filling the canvas at the device pixel ratio;
  - with --autoplay from the address, a race is drawn (a picture unlike the menu, mostly
    the green course);
  - a finger's tap on the menu's male card is kept (IndexedDB) and shown selected by the next
    page load; a damaged preference store falls back to defaults with the game still drawing;
    a mouse click selects the card on a desktop-sized page.

Usage: browser_test.py SITE_DIR [OUT_DIR]   (screenshots are written to OUT_DIR)
Chromium is found on PATH or in $CHROMIUM.
"""

import collections
import base64
import functools
import http.server
import json
import os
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


def samples(png, step=4):
    """RGB of every step-th pixel in both directions."""
    width, height, channels, rows = png
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            i = x * channels
            yield row[i], row[i + 1], row[i + 2]


def picture_stats(png):
    total = background = green = 0
    buckets = set()
    for r, g, b in samples(png):
        total += 1
        if max(r, g, b) < 30:  # the page and the renderer's empty clear colour are near black
            background += 1
        if g > r + 10 and g > b + 10:
            green += 1
        buckets.add((r >> 5, g >> 5, b >> 5))
    return {"drawn": 1 - background / total, "green": green / total, "colours": len(buckets)}


def difference(a, b):
    """Share of sampled pixels that differ clearly between two pictures of one size."""
    n = changed = 0
    for (r1, g1, b1), (r2, g2, b2) in zip(samples(a), samples(b)):
        n += 1
        changed += abs(r1 - r2) + abs(g1 - g2) + abs(b1 - b2) > 60
    return changed / max(n, 1)


# --- Chromium through the DevTools protocol on a pipe ---

class Browser:
    def __init__(self, profile):
        exe = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            raise SystemExit("browser test: no chromium on PATH (set CHROMIUM)")
        args = [exe, "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={profile}",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic", "--mute-audio", "about:blank"]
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
            self.console.append("exception: " + message["params"]["exceptionDetails"].get("text", ""))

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


def check_size(browser, base, out, width, height, ratio, phone, result):
    tag = f"{width}x{height}"
    browser.load(base + "index.html?arg=--seed&arg=7", width, height, ratio, phone)
    browser.wait_frames(60, 180)
    canvas = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
    result.check(canvas == [round(width * ratio), round(height * ratio)],
                 f"{tag}: canvas is the window at pixel ratio {ratio} ({canvas})")
    menu = browser.screenshot(os.path.join(out, f"menu-{tag}.png"))
    stats = picture_stats(menu)
    result.check(stats["drawn"] > 0.9 and stats["colours"] >= 12,
                 f"{tag}: main menu drawn ({stats['drawn']:.0%} of the window, {stats['colours']} colours)")
    if phone:
        # The phone turned on its side: the canvas follows and the menu is drawn again.
        browser.call("Emulation.setDeviceMetricsOverride", width=height, height=width, deviceScaleFactor=ratio,
                     mobile=True, screenWidth=height, screenHeight=width)
        browser.wait_frames(30, 120)
        turned = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
        stats = picture_stats(browser.screenshot(os.path.join(out, f"menu-{height}x{width}.png")))
        result.check(turned == [round(height * ratio), round(width * ratio)] and stats["drawn"] > 0.9,
                     f"{tag} turned to landscape: canvas follows ({turned}), menu drawn ({stats['drawn']:.0%})")

    browser.load(base + "index.html?arg=--autoplay&arg=--seed&arg=7", width, height, ratio, phone)
    # Autoplay taps Play, waits out the opponent search and the countdown: a race is under way
    # once the course fills most of the picture and it no longer looks like the menu.
    deadline, race, stats, changed = time.monotonic() + 240, None, {}, 0.0
    browser.wait_frames(30, 180)
    while time.monotonic() < deadline:
        time.sleep(3)
        race = browser.screenshot(os.path.join(out, f"race-{tag}.png"))
        stats, changed = picture_stats(race), difference(menu, race)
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


def stored_gender(browser):
    """The PlayerGender preference as IndexedDB holds it (None when it is not there)."""
    text = browser.evaluate(IDB_READ % PREFS, await_promise=True)
    try:
        doc = json.loads(text) if text else {}
    except ValueError:
        return None
    for section in doc.values():
        if isinstance(section, dict) and "PlayerGender" in section:
            return section["PlayerGender"]
    return None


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

    # A damaged store: the game sets it aside, starts with defaults (female) and still draws.
    browser.evaluate(f"FS.writeFile('{PREFS}', '{{ not json'); "
                     "new Promise(function (done) { FS.syncfs(false, done); })", await_promise=True)
    browser.load(base + "index.html", 412, 915, 1.0, True)
    browser.wait_frames(30, 180)
    damaged = [line for line in browser.console if "damaged" in line]
    result.check(bool(damaged), "a damaged preference store is reported and set aside"
                 + (f" ({damaged[0].strip()})" if damaged else f"; the page said {browser.console[-5:]}"))
    fallback = browser.screenshot(os.path.join(out, "prefs-damaged.png"))
    cards = card_boxes(fallback)
    ok = {"male", "female"} <= cards.keys() and frame_orange(fallback, cards["female"]) > 0.15
    result.check(ok and picture_stats(fallback)["drawn"] > 0.9, "after it the menu shows the default choice")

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


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    site = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="farmrace-web-")
    os.makedirs(out, exist_ok=True)
    server = serve(site)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    result = Failures()
    with tempfile.TemporaryDirectory(prefix="farmrace-chromium-") as profile:
        browser = Browser(profile)
        try:
            for width, height, ratio, phone in SIZES:
                check_size(browser, base, out, width, height, ratio, phone, result)
            check_persistence(browser, base, out, result)
        finally:
            browser.close()
            server.shutdown()
    print(f"screenshots in {out}")
    print(f"browser: {result.passed} passed, {result.failed} failed")
    return 1 if result.failed else 0


if __name__ == "__main__":
    sys.exit(main())
