#!/usr/bin/env python3
"""The example test finds what is wrong in a document: on fixtures/faults.md it fails, naming
the line, the command, the status or output the document claims and what the tool said, and it
passes the examples there that are right (times, process numbers and left-out lines included).

    document_examples_fault_test.py ARGUMENTS...   (those of document_examples_test.py, without
                                                   --source and --document)
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# (line, what its FAIL says), in document order: each must be there, and no other FAIL.
EXPECTED = [
    (20, ["korvelctl status -m selk -t NONE", "exit status 3, the document implies 0",
          'no attached selk unit has the target ID "NONE"']),
    (27, ["korvelctl version -m ulvo", "-9.9.9", "+1.0.0"]),
    (35, ["korvelctl apply -m tarn AudioChannel=9/10ch", "exit status 2, the document implies 0",
          'AudioChannel has no value "9/10ch"']),
]


def main():
    result = subprocess.run([sys.executable, os.path.join(HERE, "document_examples_test.py"),
                             "--source", os.path.join(HERE, "fixtures"), "--document", "faults.md",
                             *sys.argv[1:]], capture_output=True, text=True, timeout=60)
    print(result.stdout + result.stderr)
    failures = result.stdout.split("FAIL: ")[1:]
    problems = []
    if result.returncode != 1:
        problems.append(f"exit status {result.returncode}, not 1")
    if len(failures) != len(EXPECTED):
        problems.append(f"{len(failures)} failed examples, not {len(EXPECTED)}")
    for failure, (line, said) in zip(failures, EXPECTED):
        if not failure.startswith(f"faults.md:{line}: "):
            problems.append(f"a failure names another place than faults.md:{line}: {failure}")
        problems += [f"faults.md:{line}'s failure does not say {text!r}" for text in said
                     if text not in failure]
    if "faults.md: 7 example commands run, 5 of them with their output shown" not in result.stdout:
        problems.append("not every example of faults.md was run")
    for problem in problems:
        print(f"FAIL: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
