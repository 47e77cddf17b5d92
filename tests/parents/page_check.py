#!/usr/bin/env python3
"""The packaged for-parents / more-games page in a real browser.

Runs headless Chromium over its DevTools pipe (file descriptors 3 and 4, one
NUL-terminated JSON message each way), loads the packaged page, answers every
request itself (files of the page's folder go through, anything else fails
the check), records the page's "zelto://" commands from the navigations it
asks for, and replays the statements the C++ layer sends the page, so both
sides are checked against each other.

    page_check.py --browser PATH --page INDEX --statements FILE --out DIR CASE

Exits 0 when the case holds, 1 when it does not, and 77 (CTest's skip code)
only when EGG_SKIP_BROWSER=1 asks for it.
"""

import argparse
import base64
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

SKIP = 77
PHONE = (1280, 720)
TABLET = (2048, 1536)


class CheckFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


class Browser:
    """One Chromium process and one page target, driven over the pipe."""

    def __init__(self, executable, page_folder, timeout=20.0):
        self.timeout = timeout
        self.page_folder = page_folder
        self.profile = tempfile.mkdtemp(prefix="egg-chromium-")
        # Its own chatter goes to a file, read back only when it fails.
        self.log = tempfile.TemporaryFile()
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()
        args = [executable, "--headless", "--remote-debugging-pipe", "--disable-gpu", "--disable-quic",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--user-data-dir=" + self.profile]
        if os.geteuid() == 0:
            args.append("--no-sandbox")

        def onto_3_and_4():
            # The child's ends become descriptors 3 (it reads) and 4 (it
            # writes), in an order that cannot clobber one with the other;
            # every other descriptor of ours closes on exec.
            read_end, write_end = to_child_r, from_child_w
            if write_end == 3:
                write_end = os.dup(write_end)
            if read_end != 3:
                os.dup2(read_end, 3)
            else:
                os.set_inheritable(3, True)
            if write_end != 4:
                os.dup2(write_end, 4)
            else:
                os.set_inheritable(4, True)

        self.process = subprocess.Popen(args, close_fds=False, preexec_fn=onto_3_and_4, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.log)
        os.close(to_child_r)
        os.close(from_child_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.answers = {}
        self.session = None
        self.commands = []   # the page's zelto:// navigations, in order
        self.refused = []    # requests outside the page's folder
        self.loaded = False
        self.on_paused = None  # called with a request's URL before it goes through

    # -- the pipe ---------------------------------------------------------
    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise CheckFailed("the browser did not answer in time")
            ready, _, _ = select.select([self.from_child], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.from_child, 1 << 16)
            if not chunk:
                raise CheckFailed("the browser closed its pipe: " + self._stderr_tail())
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        if os.environ.get("EGG_PAGE_CHECK_TRACE"):
            print("<<", message[:300].decode(errors="replace"), file=sys.stderr)
        return json.loads(message)

    def _stderr_tail(self):
        try:
            self.process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            pass
        self.log.seek(0)
        return self.log.read().decode(errors="replace")[-2000:] or "(no output)"

    def call(self, method, params=None, session=True):
        self.next_id += 1
        mine = self.next_id  # events handled while waiting make calls of their own
        message = {"id": mine, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        if os.environ.get("EGG_PAGE_CHECK_TRACE"):
            print(">>", json.dumps(message)[:300], file=sys.stderr)
        os.write(self.to_child, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + self.timeout
        # Events met while waiting may make calls of their own, which can read
        # this call's answer first: every answer is kept until its caller looks.
        while mine not in self.answers:
            message = self._read_message(deadline)
            if "id" in message:
                self.answers[message["id"]] = message
            else:
                self._event(message)
        answer = self.answers.pop(mine)
        if "error" in answer:
            raise CheckFailed("%s failed: %s" % (method, answer["error"]))
        return answer.get("result", {})

    def _event(self, event):
        method = event.get("method")
        params = event.get("params", {})
        if method == "Fetch.requestPaused":
            url = params["request"]["url"]
            if self._inside_page_folder(url):
                if self.on_paused:
                    self.on_paused(url)
                self.call("Fetch.continueRequest", {"requestId": params["requestId"]})
            else:
                self.refused.append(url)
                self.call("Fetch.failRequest", {"requestId": params["requestId"], "errorReason": "BlockedByClient"})
        elif method == "Page.frameRequestedNavigation":
            if params.get("url", "").startswith("zelto://"):
                self.commands.append(params["url"])
        elif method == "Page.loadEventFired":
            self.loaded = True
        self.events.append(event)

    def _inside_page_folder(self, url):
        if not url.startswith("file://"):
            return False
        path = os.path.normpath(urllib.parse.unquote(urllib.parse.urlparse(url).path))
        return urllib.parse.urlparse(url).netloc == "" and path.startswith(self.page_folder + os.sep)

    def pump(self, seconds):
        """Handles events for a while (navigations are reported asynchronously)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.from_child], [], [], max(0.0, deadline - time.monotonic()))
            if ready or b"\0" in self.buffer:
                message = self._read_message(time.monotonic() + self.timeout)
                if "id" in message:
                    self.answers[message["id"]] = message
                else:
                    self._event(message)

    def wait_for(self, predicate, what):
        deadline = time.monotonic() + self.timeout
        while not predicate():
            if time.monotonic() > deadline:
                raise CheckFailed("timed out waiting for " + what)
            self.pump(0.05)

    # -- the page -----------------------------------------------------------
    def open(self, page, width, height):
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.resize(width, height)
        self.call("Fetch.enable", {"patterns": [{"urlPattern": "*"}]})
        self.call("Page.navigate", {"url": "file://" + urllib.request.pathname2url(page)})
        self.wait_for(lambda: self.loaded, "the page's load")

    def resize(self, width, height):
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise CheckFailed("the page threw on %r: %s" % (expression[:120], result["exceptionDetails"]))
        return result.get("result", {}).get("value")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            if self.process.poll() is None:
                self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout=5)
        for fd in (self.to_child, self.from_child):
            try:
                os.close(fd)
            except OSError:
                pass
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


# -- what the app sends ---------------------------------------------------------
def read_statements(path):
    """Sections of statements as the C++ layer wrote them: {name: [statement]}."""
    sections, current = {}, None
    with open(path, encoding="utf-8") as text:
        for line in text.read().split("\n"):
            if line.startswith("# "):
                current = sections.setdefault(line[2:], [])
            elif line and current is not None:
                current.append(line)
    return sections


def document_of(statement):
    match = re.fullmatch(r"window\.device\.sendData\((.*)\)", statement, re.S)
    expect(match, "not a data statement: " + statement[:120])
    return json.loads(match.group(1))


def merged(statements):
    state = {}

    def merge(into, value):
        for key, item in value.items():
            if isinstance(item, dict):
                if not isinstance(into.get(key), dict):
                    into[key] = {}
                merge(into[key], item)
            else:
                into[key] = item
    for statement in statements:
        merge(state, document_of(statement))
    return state


def check_encoding(commands):
    allowed_value = re.compile(r"^(?:[\x21-\x24\x27-\x3e\x40-\x7e]|%25|%20|%3F|%26)*$")
    for url in commands:
        command, _, query = url.partition("?")
        expect(re.fullmatch(r"zelto://[A-Za-z]+", command), "odd command " + url)
        if not query:
            continue
        for piece in query.split("&"):
            key, _, value = piece.partition("=")
            expect(re.fullmatch(r"[A-Za-z0-9_-]+", key), "a key outside the contract in " + url)
            expect(allowed_value.match(value), "a value outside the contract's encoding in " + url)


DOM = """JSON.stringify({
  view: document.body.getAttribute('data-view'),
  ready: document.body.classList.contains('ready'),
  title: document.getElementById('title').textContent,
  visible: Array.from(document.querySelectorAll('section')).filter(s => !s.hidden).map(s => s.id),
  texts: Array.from(document.querySelectorAll('[data-text]')).map(n => [n.getAttribute('data-text'), n.textContent]),
  games: Array.from(document.querySelectorAll('#games li')).map(li => ({
    key: li.getAttribute('data-game'), name: li.querySelector('.name').textContent,
    installed: !!li.querySelector('.installed'), selected: li.classList.contains('selected')})),
  links: Array.from(document.querySelectorAll('a[href]')).map(a => a.getAttribute('href')).filter(h => h !== '#'),
  badges: document.querySelectorAll('.badge, [class*=store]').length,
  media: document.querySelectorAll('video, iframe, audio').length
})"""


def dom(browser):
    return json.loads(browser.evaluate(DOM))


# -- the cases --------------------------------------------------------------------
def case_handshake(browser, args, sections):
    # A view pushed while the page still loads (its style sheet held back):
    # the page keeps it and shows it once built.
    pushed = []

    def push_during_load(url):
        # Fonts are asked for once the page is built, and hold its load event.
        if url.endswith("/fonts/NotoSans-Regular.ttf") and not pushed:
            pushed.append(browser.loaded)
            browser.evaluate('window.device.sendData({ "app" : { "currentView" : "more-games" } })')
    browser.on_paused = push_during_load
    browser.open(args.page, *PHONE)
    browser.pump(0.5)
    expect(pushed == [False], "the page's font was not asked for before its load: %r" % pushed)
    expect(browser.commands[:2] == ["zelto://isReady", "zelto://getViewId"],
           "the page's first commands were %r" % browser.commands[:2])
    expect(dom(browser)["visible"] == ["more-games"], "the view pushed during the load is not shown")
    browser.evaluate('window.device.sendData({ "app" : { "currentView" : "for-parents" } })')
    expect(dom(browser)["visible"] == ["for-parents"], "the view pushed after the load is not shown")
    check_encoding(browser.commands)


def case_views(browser, args, sections):
    browser.open(args.page, *PHONE)
    for statement in sections["for-parents"]:
        browser.evaluate(statement)
    state = merged(sections["for-parents"])
    texts = state["app"]["texts"]
    shown = dom(browser)
    expect(shown["ready"] and shown["visible"] == ["for-parents"], "the for-parents view is not shown")
    expect(shown["title"] == texts["LABEL_BUTTON_FOR_PARENTS"], "title %r" % shown["title"])
    for key, text in shown["texts"]:
        expect(text == texts.get(key, key), "%s shows %r, not %r" % (key, text, texts.get(key, key)))
    special = dict(shown["texts"])["WEB_ABOUT_TEXT"]
    expect(special == "Quote \" back\\slash\nline\u2028sep Ünïcödé 日本", "special characters arrived as %r" % special)

    for statement in sections["more-games"]:
        browser.evaluate(statement)
    state = merged(sections["for-parents"] + sections["more-games"])
    shown = dom(browser)
    expect(shown["visible"] == ["more-games"], "the more-games view is not shown")
    links = state["app"]["storeLinks"]
    installed = state["app"].get("installedGames", [])
    selected = state["app"].get("moreGames", {}).get("selectedGame")
    expect([g["key"] for g in shown["games"]] == sorted(links), "games %r" % shown["games"])
    expect(any(g["installed"] for g in shown["games"]), "no game shows as installed")
    for game in shown["games"]:
        name_key = "WEB_GAME_" + re.sub(r"[^A-Z0-9]", "_", game["key"].upper())
        expect(game["name"] == texts[name_key], "%s is named %r" % (game["key"], game["name"]))
        expect(game["installed"] == (game["key"] in installed), "%s installed mark" % game["key"])
        expect(game["selected"] == (game["key"] == selected), "%s selected mark" % game["key"])
    # A game the language files do not name shows its text key.
    browser.evaluate('window.device.sendData({ "app" : { "storeLinks" : { "zz-new" : "https://example.invalid/" } } })')
    named = {g["key"]: g["name"] for g in dom(browser)["games"]}
    expect(named.get("zz-new") == "WEB_GAME_ZZ_NEW", "a missing text shows %r" % named.get("zz-new"))
    browser.pump(0.3)
    expect("zelto://sendAnalytics?section=for-parents" in browser.commands, "no for-parents analytics")
    expect("zelto://sendAnalytics?section=more-games" in browser.commands, "no more-games analytics")
    browser.evaluate("document.querySelector('#games li').click()")
    browser.pump(0.3)
    first = sorted(links)[0]
    expect(browser.commands[-1] == "zelto://sendAnalytics?section=selected-game&game=" + first,
           "a tapped game reported %r" % browser.commands[-1])
    check_encoding(browser.commands)


def case_no_links_and_close(browser, args, sections):
    browser.open(args.page, *PHONE)
    for view in ("for-parents", "more-games"):
        for statement in sections[view]:
            browser.evaluate(statement)
        state = merged(sections["for-parents"] + sections[view])
        expect(state["app"].get("disableLinks") == "true" and state["app"].get("disableBadges") == "true",
               "the app did not switch links and badges off")
        shown = dom(browser)
        expect(shown["links"] == [], "%s links out: %r" % (view, shown["links"]))
        expect(shown["badges"] == 0 and shown["media"] == 0, "%s shows a badge or a video" % view)
    browser.evaluate("document.getElementById('close').click()")
    browser.pump(0.3)
    expect(browser.commands[-1] == "zelto://close", "the close button sent %r" % browser.commands[-1:])
    expect(not any(c.startswith(("zelto://openUrl", "zelto://pauseMusic")) for c in browser.commands),
           "the page touched links or music: %r" % browser.commands)
    check_encoding(browser.commands)


def case_screenshots(browser, args, sections):
    os.makedirs(args.out, exist_ok=True)
    browser.open(args.page, *PHONE)
    for name, (width, height) in (("phone", PHONE), ("tablet", TABLET)):
        browser.resize(width, height)
        for view in ("for-parents", "more-games"):
            for statement in sections[view]:
                browser.evaluate(statement)
            browser.evaluate("document.fonts.ready.then(() => true)")
            path = os.path.join(args.out, "%s-%s.png" % (view, name))
            browser.screenshot(path)
            expect(os.path.getsize(path) > 1000, "an empty screenshot " + path)


CASES = {
    "LoadsAndAsksForItsDataAndView": case_handshake,
    "BuildsBothViewsFromTheAppsData": case_views,
    "HasNoLinkNoBadgeAndCloses": case_no_links_and_close,
    "Screenshots": case_screenshots,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--browser", default="")
    parser.add_argument("--page", required=True)
    parser.add_argument("--statements", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    if os.environ.get("EGG_SKIP_BROWSER") == "1":
        print("skipped: EGG_SKIP_BROWSER=1")
        return SKIP
    if not args.browser or not os.access(args.browser, os.X_OK):
        print("no browser: install chromium (scripts/setup) or set EGG_BROWSER when configuring", file=sys.stderr)
        return 1
    args.page = os.path.realpath(args.page)
    sections = read_statements(args.statements)
    browser = Browser(args.browser, os.path.dirname(args.page))
    try:
        CASES[args.case](browser, args, sections)
        expect(browser.refused == [], "the page asked for files outside its folder: %r" % browser.refused)
    except CheckFailed as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        print("commands: %r" % browser.commands, file=sys.stderr)
        return 1
    finally:
        browser.close()
    print("passed: %s (%d commands)" % (args.case, len(browser.commands)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
