#!/usr/bin/env python3
"""The korvelctrl.korvel collection under Debian's ansible-core, on a simulated bench: a playbook
in check mode with diff (changed, nothing written), applied, applied again (nothing changes),
facts gathered, a bad value failing with korvelctl's message, and ansible-doc on both modules.

    ansible_test.py COLLECTIONS_DIR KORVELCTL KORVEL_SIM
"""

import json
import os
import re
import shutil
import sys
import time

# No __pycache__ in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench import Bench  # noqa: E402

PLAYBOOKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "playbooks")


def recap(output):
    """(changed, failed) of the play's recap line for localhost."""
    found = re.search(r"^localhost\s*: ok=\d+\s+changed=(\d+)\s+unreachable=0\s+failed=(\d+)",
                      output, re.MULTILINE)
    assert found, f"no recap in:\n{output}"
    return int(found.group(1)), int(found.group(2))


def main():
    collections, korvelctl, korvel_sim = sys.argv[1:4]
    for tool in ("ansible-playbook", "ansible-doc"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed (scripts/setup.sh installs Debian's ansible-core)")
    start = time.monotonic()

    with Bench({"korvelctl": korvelctl, "korvel-sim": korvel_sim}) as bench:
        ansible_home = bench.path("ansible")
        bench.env.update({
            "ANSIBLE_COLLECTIONS_PATH": collections,
            "ANSIBLE_HOME": ansible_home,
            "ANSIBLE_LOCAL_TEMP": os.path.join(ansible_home, "tmp"),
            "ANSIBLE_REMOTE_TEMP": os.path.join(ansible_home, "tmp"),
            "ANSIBLE_PYTHON_INTERPRETER": sys.executable,
            "ANSIBLE_NOCOLOR": "1",
            "ANSIBLE_RETRY_FILES_ENABLED": "0",
        })
        plain_path = bench.env["PATH"]
        # The modules find korvelctl on PATH unless told otherwise.
        bench.env["PATH"] = os.path.dirname(os.path.abspath(korvelctl)) + os.pathsep + plain_path

        def playbook(name, *options, extra_vars=None):
            command = ["ansible-playbook", "-i", "localhost,", "-c", "local", *options,
                       os.path.join(PLAYBOOKS, name)]
            if extra_vars:
                command += ["-e", json.dumps(extra_vars)]
            result = bench.run(*command, check=False)
            print(f"$ ansible-playbook -i localhost, -c local {' '.join(options)} {name}\n"
                  f"{result.stdout}{result.stderr}")
            return result.stdout + result.stderr

        # CAM1 (Selk); DESK-A and DESK-B (Tarn), DESK-A already as the playbook wants it and
        # refusing writes, so a write to a unit that needs none fails the play; Rimo as is.
        bench.sim("set", "selk:0", "--id", "CAM1")
        bench.sim("set", "tarn:0", "--id", "DESK-A")
        bench.sim("add", "tarn", "--id", "DESK-B", "--firmware", "2.1.3", "--status", "0x1")
        bench.ctl("apply", "-m", "tarn", "-t", "DESK-A", "AudioChannel=3/4ch")
        bench.sim("fault", "DESK-A", "WriteSettingEx=5")

        def read(*unit):
            return json.loads(bench.ctl("read", *unit, "--json").stdout)["fields"]

        def units():
            return {"CAM1": read("-m", "selk", "-t", "CAM1"),
                    "DESK-A": read("-m", "tarn", "-t", "DESK-A"),
                    "DESK-B": read("-m", "tarn", "-t", "DESK-B"),
                    "rimo preset 2": read("-m", "rimo", "-p", "2")}

        before = units()
        output = playbook("studio.yml", "--check", "--diff")
        assert recap(output) == (3, 0), recap(output)
        for change in ["-Input: SDI", "+Input: HDMI", "-DESK-B  AudioChannel: 1/2ch",
                       "+DESK-B  AudioChannel: 3/4ch", "-HorizontalPosition: 0",
                       "+HorizontalPosition: -5"]:
            assert f"\n{change}\n" in output, f"no diff line {change!r}"
        assert "DESK-A  AudioChannel" not in output, "DESK-A needs no change"
        assert units() == before, "check mode wrote to a unit"

        output = playbook("studio.yml", "--diff")
        assert recap(output) == (3, 0), recap(output)
        after = units()
        wanted = [("CAM1", "Input", "HDMI"), ("CAM1", "AudioChannel", "3/4ch"),
                  ("DESK-A", "AudioChannel", "3/4ch"), ("DESK-B", "AudioChannel", "3/4ch"),
                  ("rimo preset 2", "Reference", "Internal"),
                  ("rimo preset 2", "HorizontalPosition", "-5")]
        for unit, field, text in wanted:
            shown = after[unit][field].get("text", str(after[unit][field]["value"]))
            assert shown == text, (unit, field, after[unit][field])
        # The fields not named keep their values.
        for unit in after:
            named = {field for name, field, _ in wanted if name == unit}
            for field in set(after[unit]) - named:
                assert after[unit][field] == before[unit][field], (unit, field)

        output = playbook("studio.yml", "--diff")
        assert recap(output) == (0, 0), recap(output)

        # Without korvelctl on PATH: the playbook names it.
        bench.env["PATH"] = plain_path
        facts_file = bench.path("facts.json")
        output = playbook("facts_and_bad_value.yml",
                          extra_vars={"korvelctl": os.path.abspath(korvelctl),
                                      "facts_file": facts_file})
        assert recap(output) == (1, 1), recap(output)
        assert ('"msg": "korvelctl: Input has no value \\"Bogus\\"; valid: SDI, HDMI, or the '
                'index 0..1"') in output, "korvelctl's message is not the task's"
        with open(facts_file) as facts:
            korvel = json.load(facts)
        assert korvel["models"]["tarn"]["target_ids"] == ["DESK-A", "DESK-B"], korvel["models"]
        desk_b = [u for u in korvel["units"] if u["target_id"] == "DESK-B"]
        assert desk_b == [{"model": "tarn", "target_id": "DESK-B", "firmware": "2.1.3",
                           "ref": True, "video": False, "status_word": "0x00000001"}], desk_b
        assert sorted((u["model"], u["target_id"]) for u in korvel["units"]) == [
            ("rimo", ""), ("selk", "CAM1"), ("tarn", "DESK-A"), ("tarn", "DESK-B"),
            ("ulvo", "")], korvel["units"]

        docs = bench.run("ansible-doc", "korvelctrl.korvel.korvel_settings",
                         "korvelctrl.korvel.korvel_facts").stdout
        for heading in ["> KORVELCTRL.KORVEL.KORVEL_SETTINGS", "> KORVELCTRL.KORVEL.KORVEL_FACTS",
                        "= fields", "= model", "EXAMPLES:", "RETURN VALUES:"]:
            assert heading in docs, f"ansible-doc shows no {heading!r}"

        version = bench.ctl("--version").stdout.split()[-1]
        galaxy = os.path.join(collections, "ansible_collections", "korvelctrl", "korvel",
                              "galaxy.yml")
        with open(galaxy) as meta:
            assert f"\nversion: {version}\n" in meta.read(), "galaxy.yml's version is not " + version
    print(f"ansible_test: passed in {time.monotonic() - start:.1f} s")


if __name__ == "__main__":
    main()
