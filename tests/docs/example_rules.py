"""What the example test leaves out and why, the benches some documents assume, and how an
example's output is compared where it cannot be the same from run to run."""

import functools
import re
import shlex
import socket

# Commands that cannot run here, or that another test runs; matched after any leading VAR=value.
LEFT_OUT = [
    (r"^(sudo|apt-get|dpkg-divert)\b|^cp\b.*\s/usr/\S*$",
     "changes the system as root; scripts/install_check.sh installs, runs and purges the package"),
    (r"^(systemctl|journalctl)\b",
     "needs the installed service under systemd; scripts/install_check.sh checks korveld.service"),
    (r"^man\b", "reads the installed man pages; the man_page_* tests render the built ones"),
    (r"^(scripts/|cmake\b|ctest\b)",
     "builds, packages or tests the project: this test runs inside such a build"),
    (r"^promtool\b|/usr/share/korvelctrl/prometheus/",
     "needs Prometheus and the installed package's rules; prometheus_scrape runs promtool on "
     "the packaged ones"),
    (r"^ansible(-doc|-playbook)?\b",
     "ansible_collection runs the collection under ansible-core"),
    (r"^(KorvelCtrl|xvfb-run)\b",
     "the desktop program: a window until it is closed; the GUI tests run it offscreen"),
]

# A rack of three named Tarns, for documents that show --all without shaping the bench (a man
# page or a help text speaks of real units).
TARN_RACK = ["korvel-sim set tarn:0 --id DESK-A", "korvel-sim add tarn --id DESK-B",
             "korvel-sim add tarn --id DESK-C"]
SETUPS = {
    "packaging/korvelctl.h2m": TARN_RACK,
    "docs/monitoring.md": TARN_RACK,
    "korvelctl --help": TARN_RACK + ["korvelctl read -m tarn -t DESK-A --save desk.json"],
}

# Files a document's examples read but cannot make: the profile damaged by hand whose message it
# shows.
FILES = {
    "docs/korvelctl.md": {
        "bad.json": '{\n  "model": "tarn",\n  "fields": {\n'
                    '    "Structure3D": "2D",, "AudioChannel": "3/4ch"\n  }\n}\n',
    },
}

# The documents' times and process numbers differ on every run: each compares as a pattern, a
# time with as many decimals as the document shows. "…" in a line stands for any text, and a
# line "..." for any lines.
TIME = r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(?:\.(\d+))?Z"
UNSTABLE = re.compile(TIME + r"|pid \d+|…")
ANY_LINES = "..."


def left_out(command):
    """Why the command is not run, or None."""
    program = without_assignments(command)
    for pattern, reason in LEFT_OUT:
        if re.search(pattern, program):
            return reason
    if "[::1]" in command and not has_ipv6_loopback():
        return "this host has no IPv6 loopback"
    return None


@functools.cache
def has_ipv6_loopback():
    try:
        with socket.socket(socket.AF_INET6, socket.SOCK_STREAM) as probe:
            probe.bind(("::1", 0))
        return True
    except OSError:
        return False


def words(command):
    try:
        return shlex.split(command)
    except ValueError:
        return command.split()


def without_assignments(command):
    """The command from its program on: VAR=value words before it dropped."""
    rest = command.strip()
    while True:
        assignment = re.match(r"^[A-Za-z_][A-Za-z0-9_]*=(?:'[^']*'|\"[^\"]*\"|\S)*\s+", rest)
        if not assignment:
            return rest
        rest = rest[assignment.end():]


def runs_until_stopped(command):
    """A command the document leaves running until Ctrl+C: a watch nothing else ends, or curl
    following an event stream."""
    given = words(without_assignments(command))
    if not given:
        return False
    if given[0] == "korvelctl" and "watch" in given:
        return not any(w.split("=")[0] in ("--until", "--count", "--timeout") for w in given)
    return given[0] == "curl" and "-N" in given


def line_pattern(expected):
    parts = []
    position = 0
    for unstable in UNSTABLE.finditer(expected):
        parts.append(re.escape(expected[position:unstable.start()]))
        token = unstable.group(0)
        if token == "…":
            parts.append(".*")
        elif token.startswith("pid"):
            parts.append(r"pid \d+")
        else:
            decimals = len(unstable.group(1) or "")
            parts.append(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d" +
                         (r"\.\d{%d}" % decimals if decimals else "") + "Z")
        position = unstable.end()
    parts.append(re.escape(expected[position:]))
    return re.compile("".join(parts) + r"\Z")


def output_matches(expected, actual):
    if not expected:
        return not actual
    if expected[0].strip() == ANY_LINES:
        return any(output_matches(expected[1:], actual[i:]) for i in range(len(actual) + 1))
    return (bool(actual) and line_pattern(expected[0]).match(actual[0]) is not None and
            output_matches(expected[1:], actual[1:]))
