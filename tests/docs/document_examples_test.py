#!/usr/bin/env python3
"""Every example command of a document runs, in document order, on a bench of the document's
own, and exits with the status the document shows (or 0 where it shows none) and prints what the
document shows of its output. A tool's help is a document too: its "Example:" lines.

    document_examples_test.py --source DIR --korvelctl FILE --korvel-sim FILE [--korveld FILE]
                              --library FILE [--document PATH]... [--help-of TOOL]...

Commands that cannot run here are left out and listed with the reason (example_rules.py).
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

# No __pycache__ in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import example_blocks  # noqa: E402
import example_rules  # noqa: E402
from example_session import Failure, Session  # noqa: E402


def tool_helps(tool):
    """(where, text) for the tool's --help-all, --help and each command's --help."""
    name = os.path.basename(tool)

    def shown(*arguments):
        result = subprocess.run([tool, *arguments], capture_output=True, text=True, timeout=30)
        return (f"{name} {' '.join(arguments)}", result.stdout)

    helps = [shown("--help")]
    listing = re.search(r"^(?:Sub)?[Cc]ommands:\n((?:  \S.*\n)+)", helps[0][1], re.MULTILINE)
    commands = re.findall(r"^  ([a-z][a-z-]*)\b", listing.group(1), re.MULTILINE) if listing else []
    if commands:
        helps.append(shown("--help-all"))
    helps += [shown(command, "--help") for command in commands]
    return helps


def document(source, path):
    """The document's name as the test reports it, and its blocks."""
    with open(os.path.join(source, path), encoding="utf-8") as file:
        return path, example_blocks.document_blocks(path, file.read())


def help_document(tool):
    return os.path.basename(tool) + " --help", example_blocks.help_blocks(tool_helps(tool))


def run_examples(name, blocks, tools, library):
    """Runs one document's examples on a bench of its own; returns what to report and the
    failures."""
    failures, ran, compared, left_out = [], 0, 0, []
    with tempfile.TemporaryDirectory(prefix="korvel-examples-") as folder:
        session = Session(tools, library, folder)
        try:
            for file_name, text in example_rules.FILES.get(name, {}).items():
                with open(os.path.join(session.work, file_name), "w", encoding="utf-8") as file:
                    file.write(text)
            for setup in example_rules.SETUPS.get(name, []):
                session.run_quietly(setup, f"{name} (the test's setup)")
            for block in blocks:
                where = block.where or name
                for example in block.examples:
                    reason = example_rules.left_out(example.command)
                    if not reason and example_rules.words(example.command)[:1] == ["korveld"] \
                            and "korveld" not in tools:
                        reason = "korveld is not built here"
                    if reason:
                        left_out.append(f"{where}:{example.line}: {example.command}: {reason}")
                        continue
                    ran += 1
                    compared += example.shown is not None
                    try:
                        session.run(example, where)
                    except Failure as failure:
                        failures.append(str(failure))
                failures += session.end_block()
        except Failure as failure:
            failures.append(str(failure))
        finally:
            failures += session.end_block(document_ends=True)
    report = [f"{name}: {ran} example commands run, {compared} of them with their output shown"]
    report += [f"  left out: {line}" for line in left_out]
    return report, failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--korvelctl", required=True)
    parser.add_argument("--korvel-sim", required=True)
    parser.add_argument("--korveld")
    parser.add_argument("--library", required=True)
    parser.add_argument("--document", action="append", default=[])
    parser.add_argument("--help-of", action="append", default=[])
    arguments = parser.parse_args()
    tools = {"korvelctl": os.path.abspath(arguments.korvelctl),
             "korvel-sim": os.path.abspath(arguments.korvel_sim)}
    if arguments.korveld:
        tools["korveld"] = os.path.abspath(arguments.korveld)
    documents = [document(arguments.source, path) for path in arguments.document]
    documents += [help_document(os.path.abspath(tool)) for tool in arguments.help_of]

    # Side by side: each document has a bench, a folder and korvelds of its own.
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(documents) or 1) as pool:
        results = list(pool.map(lambda d: run_examples(*d, tools,
                                                       os.path.abspath(arguments.library)),
                                documents))
    failures = 0
    for report, failed in results:
        print("\n".join(report))
        for failure in failed:
            print(f"FAIL: {failure}")
        failures += len(failed)
    print(f"{len(documents)} documents, {failures} failed examples")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
