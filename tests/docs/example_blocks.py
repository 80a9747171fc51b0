"""The example commands of a document, block by block, with what the document shows of them.

Three kinds of source:
  - Markdown: a fenced block whose lines start with "$ " is a transcript: a command, then its
    output (standard output followed by standard error), then "(exit status N)" unless it is 0,
    or "(Ctrl+C: exit status N)" for a command stopped once it has printed what is shown. A
    comment "# korvel-sim ..." on an output line names a command run meanwhile, before that
    line appears. A ```sh, ```bash, ```shell or ```console block without prompts holds
    commands whose output is not shown. Other blocks (output, JSON, YAML, ini, bat) are no
    examples.
  - roff (the man pages' sources): every .EX ... .EE block of the EXAMPLES section.
  - a tool's help: each line "Example: COMMAND", and the indented lines under "Examples:".
"""

import re
from dataclasses import dataclass, field

SHELL_LANGUAGES = {"sh", "bash", "shell", "console"}
EXIT_STATUS = re.compile(r"^\(exit status (\d+)\)$")
# A command that runs until it is stopped: what the document shows is printed before the stop.
STOPPED = re.compile(r"^\(Ctrl\+C: exit status (\d+)\)$")
# An output line's comment naming a command run meanwhile in another terminal.
MEANWHILE = re.compile(r"^(.*?)\s{2,}#\s+((?:korvel-sim|korvelctl) .+)$")


@dataclass
class Example:
    line: int  # where the command starts in its source
    command: str
    shown: list = None  # the output the document shows; None when it shows none
    status: int = None  # the exit status shown; None when only implied
    stopped: bool = False  # shown as ended by Ctrl+C
    meanwhile: list = field(default_factory=list)  # (lines printed before, command)


@dataclass
class Block:
    line: int
    examples: list
    where: str = ""  # the help it comes from; for a document, the document itself


def split_comment(line):
    """The command and its shell comment ("" when none): a # that starts a word, outside quotes."""
    quote = None
    escaped = False
    for i, char in enumerate(line):
        if escaped:
            escaped = False
        elif char == "\\" and quote != "'":
            escaped = True
        elif quote:
            if char == quote:
                quote = None
        elif char in "'\"":
            quote = char
        elif char == "#" and (i == 0 or line[i - 1].isspace()):
            return line[:i].rstrip(), line[i + 1:].strip()
    return line.rstrip(), ""


def join_continued(lines, start):
    """The command from lines[start] on, lines ending in a backslash joined; and the next index."""
    command, _ = split_comment(lines[start][1])
    end = start + 1
    while command.endswith("\\") and end < len(lines):
        continued, _ = split_comment(lines[end][1])
        command = command[:-1].rstrip() + " " + continued.strip()
        end += 1
    return command, end


def transcript_examples(lines):
    examples = []
    commands = [(n, t[2:] if t.startswith("$ ") else t) for n, t in lines]
    i = 0
    while i < len(lines):
        number, text = lines[i]
        if not text.startswith("$ "):
            i += 1
            continue
        command, i = join_continued(commands, i)
        example = Example(number, command, shown=[])
        while i < len(lines) and not lines[i][1].startswith("$ "):
            out = lines[i][1].rstrip()
            meanwhile = MEANWHILE.match(out)
            if meanwhile:
                out = meanwhile.group(1).rstrip()
                example.meanwhile.append((len(example.shown), meanwhile.group(2)))
            example.shown.append(out)
            i += 1
        while example.shown and not example.shown[-1]:
            example.shown.pop()
        for pattern, stopped in ((EXIT_STATUS, False), (STOPPED, True)):
            if example.shown and pattern.match(example.shown[-1]):
                example.status = int(pattern.match(example.shown.pop()).group(1))
                example.stopped = stopped
        examples.append(example)
    return examples


def command_examples(lines):
    examples = []
    i = 0
    while i < len(lines):
        number, text = lines[i]
        if not split_comment(text)[0].strip():
            i += 1
            continue
        command, i = join_continued(lines, i)
        examples.append(Example(number, command.strip()))
    return examples


def markdown_blocks(text):
    blocks = []
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        fence = re.match(r"^(\s*)```(\w*)\s*$", lines[i])
        if not fence:
            i += 1
            continue
        indent, language = fence.group(1), fence.group(2)
        start = i + 1
        i += 1
        body = []
        while i < len(lines) and lines[i].strip() != "```":
            body.append((i + 1, lines[i][len(indent):] if lines[i].startswith(indent) else
                         lines[i].lstrip()))
            i += 1
        i += 1
        if any(t.startswith("$ ") for _, t in body):
            blocks.append(Block(start, transcript_examples(body)))
        elif language in SHELL_LANGUAGES:
            blocks.append(Block(start, command_examples(body)))
    return blocks


def roff_text(line):
    """A roff example line as a reader types it."""
    for escape, char in ((r"\-", "-"), (r"\(dq", '"'), (r"\e", "\\"), (r"\\", "\\")):
        line = line.replace(escape, char)
    return line


def roff_blocks(text):
    """The .EX blocks of the EXAMPLES section: [EXAMPLES] in an h2m file, .SH EXAMPLES in a page."""
    blocks = []
    in_examples = False
    body = None
    for number, line in enumerate(text.splitlines(), 1):
        section = re.match(r"^(?:\[(.+)\]|\.SH\s+\"?([^\"]+)\"?)\s*$", line)
        if section:
            name = (section.group(1) or section.group(2)).strip().lstrip("<=>")
            in_examples = name in ("EXAMPLE", "EXAMPLES")
            continue
        if not in_examples:
            continue
        if line.startswith(".EX"):
            body = []
        elif line.startswith(".EE") and body is not None:
            blocks.append(Block(body[0][0] if body else number, command_examples(body)))
            body = None
        elif body is not None and not line.startswith("."):
            body.append((number, roff_text(line)))
    return blocks


def help_blocks(helps):
    """helps: (where, text) for each help a tool prints. Each "Example: COMMAND" line is a block,
    and so is each indented line under a line "Examples:"."""
    blocks = []
    for where, text in helps:
        listing = False
        for number, line in enumerate(text.splitlines(), 1):
            example = re.match(r"^\s*Examples?:\s*(\S.*)?$", line)
            if example:
                listing = not example.group(1)
                command = example.group(1)
            elif listing and re.match(r"^\s+\S", line):
                command = line
            else:
                listing = False
                continue
            if command:
                blocks.append(Block(number, [Example(number, command.strip())], where))
    return blocks


def document_blocks(path, text):
    if path.endswith(".md"):
        return markdown_blocks(text)
    return roff_blocks(text)
