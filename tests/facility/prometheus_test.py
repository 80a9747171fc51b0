#!/usr/bin/env python3
"""The packaged Prometheus files against the real Prometheus: promtool checks the configuration
and the rules and runs the rules' unit tests; the metrics of korveld and of korvelctl pass
promtool's lint and carry no label Prometheus keeps for itself; then a Prometheus server on
loopback scrapes korveld on a simulated bench, sees korvel_ref_locked follow the unit, and
fires KorvelReferenceLost.

    prometheus_test.py PACKAGING_PROMETHEUS_DIR KORVELCTL KORVEL_SIM KORVELD
"""

import json
import os
import re
import shutil
import socket
import subprocess
import sys
import time
import urllib.parse

# No __pycache__ in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench import Bench, http_get, http_json, wait_for  # noqa: E402

# Labels Prometheus sets on every scraped series; a target's own would be renamed exported_*.
RESERVED_LABELS = {"job", "instance"}


def promtool(*arguments, stdin=None):
    result = subprocess.run(["promtool", *arguments], input=stdin, capture_output=True,
                            text=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError(f"promtool {' '.join(arguments)}:\n{result.stdout}{result.stderr}")
    return result.stdout


def check_metric_names(text, source):
    # promtool's lint: counters end in _total, units are base units spelled out, and so on.
    promtool("check", "metrics", stdin=text)
    for line in text.splitlines():
        if line.startswith("#") or not line:
            continue
        labels = re.match(r"[a-zA-Z_:][a-zA-Z0-9_:]*(?:\{(.*)\})? ", line)
        assert labels, f"{source}: not a sample line: {line}"
        names = set(re.findall(r'([a-zA-Z_][a-zA-Z0-9_]*)="', labels.group(1) or ""))
        assert not names & RESERVED_LABELS, f"{source}: reserved label in {line}"


def free_port():
    # Prometheus takes no port 0: a port the kernel has just handed out and taken back.
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def fast_copy(folder, target, prometheus_dir):
    """The shipped configuration and rules, only faster: 1 s scrapes and evaluations, and a
    `for` of 2 s, so an alert fires within seconds. The rules' unit tests hold the real times."""
    with open(os.path.join(prometheus_dir, "prometheus.yml")) as shipped:
        config = shipped.read()
    for pattern, replacement in [(r"(scrape_interval|evaluation_interval): \S+", r"\1: 1s"),
                                 (r'"127\.0\.0\.1:8737"', f'"{target}"')]:
        config, count = re.subn(pattern, replacement, config)
        assert count, f"prometheus.yml has nothing that matches {pattern}"
    with open(os.path.join(prometheus_dir, "korvel-alerts.yml")) as shipped:
        rules, count = re.subn(r"\bfor: \S+", "for: 2s", shipped.read())
    assert count == 5, f"korvel-alerts.yml: {count} rules with a for, not 5"
    with open(os.path.join(folder, "prometheus.yml"), "w") as out:
        out.write(config)
    with open(os.path.join(folder, "korvel-alerts.yml"), "w") as out:
        out.write(rules)
    return os.path.join(folder, "prometheus.yml")


def main():
    prometheus_dir, korvelctl, korvel_sim, korveld = sys.argv[1:5]
    for tool in ("prometheus", "promtool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed (scripts/setup.sh installs Debian's prometheus)")
    start = time.monotonic()

    promtool("check", "config", os.path.join(prometheus_dir, "prometheus.yml"))
    promtool("check", "rules", os.path.join(prometheus_dir, "korvel-alerts.yml"))
    promtool("test", "rules", os.path.join(prometheus_dir, "korvel-alerts.test.yml"))

    programs = {"korvelctl": korvelctl, "korvel-sim": korvel_sim, "korveld": korveld}
    with Bench(programs) as bench:
        bench.sim("set", "selk:0", "--id", "CAM1")
        bench.sim("add", "selk", "--id", "CAM2")
        bench.sim("set", "CAM2", "--status", "0x1")
        korveld_url = bench.start_korveld()

        check_metric_names(http_get(korveld_url + "metrics"), "korveld /metrics")
        metrics = bench.ctl("status", "-m", "selk", "--all", "--prometheus").stdout
        check_metric_names(metrics, "korvelctl status --prometheus")

        target = urllib.parse.urlsplit(korveld_url).netloc
        config = fast_copy(bench.folder, target, prometheus_dir)
        promtool("check", "config", config)
        port = free_port()
        prometheus = bench.start(
            "prometheus", "prometheus", f"--config.file={config}",
            f"--storage.tsdb.path={bench.path('tsdb')}",
            f"--web.listen-address=127.0.0.1:{port}", "--log.level=warn")
        api = f"http://127.0.0.1:{port}/api/v1/"

        def ready():
            try:
                return http_get(f"http://127.0.0.1:{port}/-/ready")
            except OSError:
                return None

        wait_for(ready, "Prometheus to be ready", 30, prometheus)

        def ref_locked():
            query = urllib.parse.urlencode({"query": 'korvel_ref_locked{target="CAM1"}'})
            found = http_json(api + "query?" + query)["data"]["result"]
            return found[0]["value"][1] if found else None

        wait_for(lambda: ref_locked() == "1", "korvel_ref_locked of CAM1 at 1", 20, prometheus)
        print("korvel_ref_locked{target=\"CAM1\"} = 1 after the first scrapes")
        bench.sim("set", "CAM1", "--status", "0x2")
        wait_for(lambda: ref_locked() == "0", "korvel_ref_locked of CAM1 at 0", 20, prometheus)
        print("korvel_ref_locked{target=\"CAM1\"} = 0 after korvel-sim set CAM1 --status 0x2")

        def firing():
            alerts = http_json(api + "alerts")["data"]["alerts"]
            return [a for a in alerts
                    if a["labels"]["alertname"] == "KorvelReferenceLost" and a["state"] == "firing"]

        alerts = wait_for(firing, "KorvelReferenceLost to fire", 20, prometheus)
        print(json.dumps(alerts, indent=2))
        assert [a["labels"]["target"] for a in alerts] == ["CAM1"], alerts
        assert alerts[0]["labels"]["job"] == "korveld", alerts
        # CAM2's VIDEO was off from the start: KorvelVideoLost fired for it, and only for it.
        lost_video = [a["labels"]["target"] for a in http_json(api + "alerts")["data"]["alerts"]
                      if a["labels"]["alertname"] == "KorvelVideoLost"]
        assert lost_video == ["CAM2"], lost_video
    print(f"prometheus_test: passed in {time.monotonic() - start:.1f} s")


if __name__ == "__main__":
    main()
