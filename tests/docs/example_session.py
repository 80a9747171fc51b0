"""One document's examples run as a reader would type them, in one shell-like session of its own:
a temporary folder holding the bench, the home folder and the working folder, the built tools
first on PATH, exported variables kept from one example to the next."""

import difflib
import os
import re
import signal
import subprocess
import time

import example_rules as rules

# What a command may take before it has done what the document shows; a hang fails the example.
PATIENCE = 20
# korveld's line once it listens.
SERVING = re.compile(r" on http://(\S+):(\d+)/")
# Host names a document reaches korveld by: this host, or a name reserved for documentation.
KORVELD_HOST = r"(?:127\.0\.0\.1|localhost|\[::1\]|0\.0\.0\.0|[A-Za-z0-9.-]+\.example)"


class Failure(Exception):
    pass


class Service:
    """A korveld an example started; it serves the examples after it until the block ends, or
    with & until the document ends."""

    def __init__(self, process, output, where, background, port):
        self.process, self.output, self.where = process, output, where
        self.background = background
        self.port = port  # the one the document gives
        self.address = None  # where it listens instead


class Session:
    def __init__(self, tools, library, folder):
        self.folder = folder
        self.work = os.path.join(folder, "work")
        # Places of a host the documents name, and where they are here. The maker's library is
        # played by this build's simulated one; the facility's folders exist, as on its hosts.
        self.places = [("/opt/korvel/lib/libKorvelAPI.so", library)]
        for place in ("/tmp/demo", "/var/lib/node_exporter", "/var/lib/prometheus/node-exporter"):
            here = os.path.join(folder, place.lstrip("/"))
            os.makedirs(here)
            self.places.append((place, here))
        home = os.path.join(folder, "home")
        for made in (self.work, home):
            os.makedirs(made)
        self.env = dict(os.environ)
        # Everything here is on loopback; a proxy from the environment would take it elsewhere.
        for name in ("http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy",
                     "ALL_PROXY"):
            self.env.pop(name, None)
        self.env.update({
            "PATH": os.pathsep.join(sorted({os.path.dirname(p) for p in tools.values()}) +
                                    [self.env.get("PATH", "")]),
            "KORVEL_SIM_BENCH": os.path.join(folder, "bench.json"),
            "KORVEL_LIBRARY": library,
            "XDG_STATE_HOME": os.path.join(folder, "state"),
            "HOME": home,
            "NO_PROXY": "127.0.0.1,localhost,::1",
            "no_proxy": "127.0.0.1,localhost,::1",
        })
        self.services = []
        self.outputs = 0

    # Commands as the document writes them, output as it shows it.

    def localize(self, command, reaching_korveld=True):
        for place, here in self.places:
            command = command.replace(place, here)
        if not reaching_korveld:
            return command
        # The korveld started last answers for its port.
        for service in reversed(self.services):
            command = re.sub(KORVELD_HOST + ":" + service.port + r"\b", service.address, command)
        return command

    def shown_as_documented(self, text):
        for place, here in sorted(self.places, key=lambda p: -len(p[1])):
            text = text.replace(here, place)
        return text

    def files(self):
        self.outputs += 1
        base = os.path.join(self.folder, f"output-{self.outputs}")
        return open(base + ".out", "w+"), open(base + ".err", "w+")

    def start(self, command):
        out, err = self.files()
        process = subprocess.Popen(["bash", "-c", command], env=self.env, cwd=self.work,
                                   stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        return process, out, err

    # Running one example.

    def run(self, example, where):
        """Runs the example; raises Failure saying what differs from the document."""
        program = rules.words(rules.without_assignments(example.command))[:1]
        if program == ["korveld"]:
            self.serve(self.localize(example.command, reaching_korveld=False),
                       f"{where}:{example.line}: {example.command}")
            return
        command = self.localize(example.command)
        # An assignment stays for the examples after it, as in the reader's shell.
        assignment = re.match(r"^(?:export\s+)?([A-Za-z_][A-Za-z0-9_]*)=(\S*)$", command)
        if assignment:
            value = rules.words(assignment.group(2))
            self.env[assignment.group(1)] = value[0] if value else ""
            return
        if program == ["curl"]:
            # A document's curl means an answer that is no HTTP error, and shows no progress.
            command = re.sub(r"\bcurl\b", "curl -sS --fail-with-body" +
                             ("" if rules.runs_until_stopped(command) else " --max-time 10"),
                             command, count=1)
        self.run_command(example, command, where)

    def run_command(self, example, command, where):
        process, out, err = self.start(command)
        try:
            for printed_before, meanwhile in example.meanwhile:
                self.wait_for_lines(out, printed_before, process)
                self.run_quietly(meanwhile, where)
            stopped = example.stopped or rules.runs_until_stopped(command)
            if stopped:
                self.wait_for_lines(out, max(1, len(example.shown or [])), process)
                self.stop(process, signal.SIGINT)
            status = self.wait(process, where, command)
            output = self.shown_as_documented(read(out) + read(err))
        finally:
            self.stop(process, signal.SIGKILL)
            out.close()
            err.close()
        wanted = {example.status if example.status is not None else 0}
        if stopped and rules.words(command)[:1] == ["curl"]:
            wanted.add(128 + signal.SIGINT)  # curl ends by the signal itself
        problems = []
        if status not in wanted:
            said = "shows" if example.status is not None else "implies"
            problems.append(f"exit status {status}, the document {said} "
                            f"{example.status if example.status is not None else 0}")
        shown = [line.rstrip() for line in example.shown] if example.shown is not None else None
        actual = [line.rstrip() for line in output.splitlines()]
        if shown is not None and not rules.output_matches(shown, actual):
            # A line that matches its pattern shows as the document writes it.
            seen = [shown[i] if i < len(shown) and rules.line_pattern(shown[i]).match(line) else
                    line for i, line in enumerate(actual)]
            problems.append("its output differs from the document's:\n" + "\n".join(
                difflib.unified_diff(shown, seen, "document", "now", lineterm="", n=2)))
        elif problems and output:
            problems.append("it printed:\n" + output.rstrip())
        if problems:
            raise Failure(f"{where}:{example.line}: {example.command}\n  " +
                          "\n  ".join(problems))

    def run_quietly(self, command, where):
        """A command the document runs meanwhile or as setup: it must succeed."""
        result = subprocess.run(["bash", "-c", self.localize(command)], env=self.env,
                                cwd=self.work, capture_output=True, text=True, timeout=PATIENCE)
        if result.returncode != 0:
            raise Failure(f"{where}: {command}: exit status {result.returncode}: "
                          f"{result.stderr.strip()}")

    def wait_for_lines(self, out, lines, process):
        give_up = time.monotonic() + PATIENCE
        while read(out).count("\n") < lines and time.monotonic() < give_up:
            if process.poll() is not None:
                return
            time.sleep(0.02)

    def wait(self, process, where, command):
        try:
            process.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            self.stop(process, signal.SIGKILL)
            raise Failure(f"{where}: {command}: still running after {PATIENCE} s")
        return process.returncode if process.returncode >= 0 else 128 - process.returncode

    @staticmethod
    def stop(process, how):
        try:
            os.killpg(process.pid, how)
        except ProcessLookupError:
            pass

    # korveld.

    def serve(self, command, where):
        background = command.rstrip().endswith("&")
        command = command.rstrip().rstrip("&").rstrip()
        listen = re.search(r"--listen[ =](['\"]?)(\S+?):(\d+)\1", command)
        port = listen.group(3) if listen else "8737"
        # A free port instead of the document's, which another build on this host may hold.
        if listen:
            command = (command[:listen.start()] + f"--listen {listen.group(1)}"
                       f"{listen.group(2)}:0{listen.group(1)}" + command[listen.end():])
        else:
            command += " --listen 127.0.0.1:0"
        process, out, err = self.start("exec " + command)
        service = Service(process, (out, err), where, background, port)
        self.services.append(service)
        give_up = time.monotonic() + PATIENCE
        while not SERVING.search(read(err) + read(out)):
            if process.poll() is not None or time.monotonic() > give_up:
                self.services.remove(service)
                self.stop(process, signal.SIGKILL)
                process.wait()
                said = (read(out) + read(err)).strip()
                out.close()
                err.close()
                raise Failure(f"{service.where}: did not start serving: {said}")
            time.sleep(0.02)
        host, served = SERVING.search(read(err) + read(out)).groups()
        host = {"0.0.0.0": "127.0.0.1", "[::]": "[::1]"}.get(host, host)
        service.address = f"{host}:{served}"

    def end_block(self, document_ends=False):
        """Stops the korvelds whose time is over; each must end with status 0 (as SIGTERM ends
        it)."""
        failures = []
        for service in list(self.services):
            if service.background and not document_ends:
                continue
            self.services.remove(service)
            self.stop(service.process, signal.SIGTERM)
            try:
                service.process.wait(timeout=PATIENCE)
            except subprocess.TimeoutExpired:
                self.stop(service.process, signal.SIGKILL)
                service.process.wait()
            said = "".join(read(output) for output in service.output).strip()
            for output in service.output:
                output.close()
            if service.process.returncode != 0:
                failures.append(f"{service.where}: SIGTERM ended it with status "
                                f"{service.process.returncode}: {said}")
        return failures


def read(file):
    file.flush()
    with open(file.name, encoding="utf-8", errors="replace") as again:
        return again.read()
