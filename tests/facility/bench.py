"""A simulated bench in a folder of its own, and the built programs run on it."""

import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request


class Bench:
    def __init__(self, programs):
        self.programs = programs  # korvelctl, korvel-sim, korveld: paths of the built ones
        self._folder = tempfile.TemporaryDirectory(prefix="korvel-facility-")
        self.folder = self._folder.name
        self.env = dict(os.environ)
        # Everything here is on loopback; a proxy from the environment would take it elsewhere.
        for name in ("http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy",
                     "ALL_PROXY"):
            self.env.pop(name, None)
        self.env["NO_PROXY"] = self.env["no_proxy"] = "127.0.0.1,localhost"
        self.env["KORVEL_SIM_BENCH"] = os.path.join(self.folder, "bench.json")
        self.env["XDG_STATE_HOME"] = os.path.join(self.folder, "state")
        self._children = []
        self.sim("reset")

    def path(self, name):
        return os.path.join(self.folder, name)

    def run(self, *command, check=True):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                timeout=60)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(command)}: status {result.returncode}\n"
                                 f"{result.stdout}{result.stderr}")
        return result

    def sim(self, *arguments):
        return self.run(self.programs["korvel-sim"], *arguments).stdout

    def ctl(self, *arguments, check=True):
        return self.run(self.programs["korvelctl"], *arguments, check=check)

    def start(self, name, *command):
        """Starts a program with its output in the folder; stop_all ends it."""
        out = open(self.path(name + ".out"), "w")
        child = subprocess.Popen(command, env=self.env, stdout=out, stderr=subprocess.STDOUT,
                                 stdin=subprocess.DEVNULL)
        self._children.append((name, child, out))
        return child

    def output(self, name):
        with open(self.path(name + ".out")) as out:
            return out.read()

    def start_korveld(self):
        """korveld on a port of its own; returns its base URL."""
        child = self.start("korveld", self.programs["korveld"], "--listen", "127.0.0.1:0",
                           "--interval", "0.2", "--audit-log", self.path("audit.log"))
        url = wait_for(lambda: re.search(r"on (http://127\.0\.0\.1:\d+/)", self.output("korveld")),
                       "korveld to print its address", 15, child)
        return url.group(1)

    def stop_all(self):
        for name, child, out in reversed(self._children):
            if child.poll() is None:
                child.send_signal(signal.SIGTERM)
                try:
                    child.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()
            out.close()
        self._children = []

    def dump_outputs(self):
        for name, _, out in self._children:
            out.flush()
            print(f"--- {name}'s output:\n{self.output(name)}", file=sys.stderr)

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None:
            self.dump_outputs()
        self.stop_all()
        self._folder.cleanup()


def wait_for(probe, what, seconds, child=None):
    """probe's first true answer within `seconds`, or a failure naming what did not happen."""
    give_up = time.monotonic() + seconds
    while True:
        answer = probe()
        if answer:
            return answer
        if child is not None and child.poll() is not None:
            raise AssertionError(f"gave up waiting for {what}: it ended with {child.returncode}")
        if time.monotonic() > give_up:
            raise AssertionError(f"gave up waiting for {what} after {seconds} s")
        time.sleep(0.2)


# No proxy, whatever the environment says.
_opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))


def http_get(url):
    with _opener.open(url, timeout=10) as answer:
        return answer.read().decode()


def http_json(url):
    return json.loads(http_get(url))
