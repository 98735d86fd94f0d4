"""Calls of the formula functions through the real DLLs: the fake host's batch
mode loads u25brivel.dll, or the companion u25brivelx.dll for its functions,
under Wine (the 32-bit or the 64-bit build) and answers one line per call, so
any number of calls cost one Wine process per library."""

import re
import subprocess
from dataclasses import dataclass
from pathlib import Path

from functions import BY_NAME

ROOT = Path(__file__).resolve().parents[2]


@dataclass
class Answer:
    status: str    # "0", "6", "-1", ... or "error" / "contract"
    result: bytes  # the font string
    note: str      # a user error's message, or what went wrong


@dataclass
class Build:
    """Where the Windows build keeps the DLL, the fake host and the Wine prefix."""
    directory: Path

    @property
    def dll(self):
        return self.directory / "u25brivel.dll"

    def dll_of(self, function):
        """The DLL that registers the function (u25brivel.dll for a name neither knows)."""
        known = BY_NAME.get(function)
        return self.directory / (known.library if known else "u25brivel.dll")

    @property
    def fake_host(self):
        return self.directory / "tests" / "fakehost" / "fake_host.exe"

    @property
    def prefix(self):
        return self.directory / "wineprefix"


# The Windows build folder of each architecture.
BUILD_OF_ARCH = {"x86": "win32", "x64": "win64"}


def add_build_arguments(parser):
    """--arch (the 32-bit DLL unless told otherwise) and --build, which overrides it."""
    parser.add_argument("--arch", choices=sorted(BUILD_OF_ARCH), default="x86",
                        help="the DLL to call: x86 (build/win32, the default) or x64 (build/win64)")
    parser.add_argument("--build", type=Path, help="the Windows build folder (default: the one of --arch)")


def build_from(args):
    return Build(args.build or ROOT / "build" / BUILD_OF_ARCH[args.arch])


def call_many(build, calls):
    """calls: (function name, [argument bytes...]) pairs. One Answer each, in
    order; the calls of each library go through one fake host run."""
    answers = [None] * len(calls)
    by_dll = {}
    for i, (name, _) in enumerate(calls):
        by_dll.setdefault(build.dll_of(name), []).append(i)
    for path, indexes in by_dll.items():
        for i, answer in zip(indexes, _call_dll(build, path, [calls[i] for i in indexes])):
            answers[i] = answer
    return answers


def call_joined(build, calls, most_parts=64):
    """calls: (function name, [data, options]) pairs of the functions that
    deliver their font string in parts. Asks for parts 1, 2, ... until the
    first empty one and joins them: one Answer each, whose status is the first
    part's (a user error stops there)."""
    answers = [None] * len(calls)
    pending = list(range(len(calls)))
    joined = [b""] * len(calls)
    for part in range(1, most_parts + 1):
        if not pending:
            break
        got = call_many(build, [(calls[i][0], list(calls[i][1]) + [str(part).encode()]) for i in pending])
        still = []
        for i, answer in zip(pending, got):
            if part == 1 and answer.status != "0":
                answers[i] = answer
                continue
            if answer.status != "0" or not answer.result:
                answers[i] = Answer(answer.status, joined[i], answer.note)
                continue
            joined[i] += answer.result
            still.append(i)
        pending = still
    for i in pending:
        answers[i] = Answer("error", joined[i], f"more than {most_parts} parts")
    return answers


def _call_dll(build, path, calls):
    lines = []
    for name, args in calls:
        if "\t" in name or "\n" in name:
            raise ValueError(f"bad function name {name!r}")
        lines.append("\t".join([name] + [a.hex() for a in args]))
    stdin = ("\n".join(lines) + "\n").encode() if lines else b""
    run = subprocess.run([str(ROOT / "scripts" / "wine-run"), str(build.prefix), str(build.fake_host),
                          "--calls", str(path)], input=stdin, capture_output=True, check=False)
    answers = [_parse(line) for line in run.stdout.decode("latin-1").splitlines()]
    if run.returncode != 0 or len(answers) != len(calls):
        raise RuntimeError(f"fake host --calls {path.name}: exit {run.returncode}, {len(answers)} answers for "
                           f"{len(calls)} calls\n{run.stdout.decode('latin-1')[-2000:]}"
                           f"{run.stderr.decode('latin-1')[-2000:]}")
    return answers


def _parse(line):
    fields = line.rstrip("\r").split("\t")
    fields += [""] * (3 - len(fields))
    return Answer(fields[0], bytes.fromhex(fields[1]), fields[2])


_STRING = re.compile(r'"((?:[^"]|"")*)"|\'((?:[^\']|\'\')*)\'')


def parse_call(text):
    """A formula call as the report writer's editor shows it, e.g.
    BarcodeUPCA("01234512345", "12"): the name and the argument bytes (the
    text in Windows-1252; a doubled quote stands for one)."""
    m = re.fullmatch(r"\s*([A-Za-z0-9_]+)\s*\((.*)\)\s*", text, re.S)
    if not m:
        raise ValueError(f"not a call: {text!r}")
    name, rest = m.group(1), m.group(2).strip()
    args = []
    while rest:
        s = _STRING.match(rest)
        if not s:
            raise ValueError(f"expected a quoted argument at {rest!r}")
        value = s.group(1).replace('""', '"') if s.group(1) is not None else s.group(2).replace("''", "'")
        args.append(value.encode("cp1252"))
        rest = rest[s.end():].strip()
        if rest.startswith(","):
            rest = rest[1:].strip()
            if not rest:
                raise ValueError("an argument is missing after the last comma")
        elif rest:
            raise ValueError(f"expected a comma at {rest!r}")
    return name, args


# A call of a text function among a call's arguments: GS1DigitalLink(...) in
# BarcodeQR(GS1DigitalLink("(01)...", ""), "M").
_TEXT_CALL = re.compile(r'\b(GS1DigitalLink|GS1Check)\s*\((?:\s*(?:"(?:[^"]|"")*"|\'(?:[^\']|\'\')*\')\s*,?)*\)')


def resolve_text_calls(build, text):
    """The call text with each call of a text function inside it replaced by
    its result, quoted, as the report writer evaluates the inner call first."""
    while True:
        m = _TEXT_CALL.search(text)
        if m is None or (m.start() == 0 and m.end() == len(text.rstrip())):
            return text
        name, args = parse_call(m.group(0))
        answer = call_many(build, [(name, args)])[0]
        quoted = '"' + answer.result.decode("cp1252").replace('"', '""') + '"'
        text = text[:m.start()] + quoted + text[m.end():]
