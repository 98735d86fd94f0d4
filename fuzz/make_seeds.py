#!/usr/bin/env python3
"""Seeds for the fuzz targets, taken from the test tables.

Every string literal of a test source becomes a one-parameter seed of each
entry point the source names; the literals that follow an entry point's name
on one line (a table row, a call) become one seed with those parameters, so
the two- and three-parameter functions start from their rows as well. Seeds
use the targets' input format: a byte with the parameter count, then the
texts separated by NULs.

usage: make_seeds.py TESTS_DIR CORPUS_DIR
"""
import hashlib
import pathlib
import re
import sys

ENTRY = re.compile(r'\bfnc\w+')
# One literal, or several written side by side ("A\x80" "B"), which C joins.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"(?:\s*"((?:[^"\\\n]|\\.)*)")*')
PIECE = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
SIMPLE_ESCAPES = {'n': 10, 't': 9, 'r': 13, 'a': 7, 'b': 8, 'f': 12, 'v': 11,
                  '\\': 92, '"': 34, "'": 39, '?': 63}
ENTRIES = {'fncC39', 'fncC39ASCII', 'fnc2of5', 'fncI2of5', 'fncPostnet', 'fncC128A', 'fncC128B',
           'fncC128C', 'fncC128Auto', 'fncUCC128', 'fncUCC128SSCC', 'fncUCC128SSCCPost', 'fncEAN8',
           'fncEAN13', 'fncUPCA', 'fncUPCA_Split', 'fncUPCE', 'fncISBN', 'fncISSN', 'fncIMb', 'fncQR', 'fncDataMatrix', 'fncPDF417',
           'fncPlanet', 'fncRM4SCC', 'fncKIX', 'fncMailmark', 'fncAusPost', 'fncDataBar', 'fncGS1DigitalLink',
           'fncGS1Check', 'fncCodabar', 'fncCode93', 'fncCode93ASCII', 'fncMSI', 'fncCode11', 'fncITF14',
           'fncPharmacode', 'fncAztec', 'fncMaxiCode'}


def decode(body):
    """The bytes of a C string literal's body."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != '\\':
            out += c.encode('latin-1', 'replace')
            i += 1
            continue
        e = body[i + 1]
        if e == 'x':
            j = i + 2
            while j < len(body) and body[j] in '0123456789abcdefABCDEF':
                j += 1
            out.append(int(body[i + 2:j], 16) & 0xFF)
            i = j
        elif e in '01234567':
            j = i + 1
            while j < len(body) and j < i + 4 and body[j] in '01234567':
                j += 1
            out.append(int(body[i + 1:j], 8) & 0xFF)
            i = j
        else:
            out.append(SIMPLE_ESCAPES.get(e, ord(e)))
            i += 2
    return bytes(out)


def literals(text):
    return [b''.join(decode(p) for p in PIECE.findall(m.group(0))) for m in LITERAL.finditer(text)]


def seed(params):
    # A NUL ends a host's text, so a literal holding one stops there.
    return bytes([len(params)]) + b'\0'.join(p.split(b'\0')[0] for p in params)


def main():
    tests, corpus = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    seeds = {e: {seed([]), seed([b'']), seed([b'', b'']), seed([b'', b'', b''])} for e in ENTRIES}
    for source in sorted(tests.rglob('*.cpp')):
        text = source.read_text(encoding='utf-8', errors='replace')
        named = set(ENTRY.findall(text)) & ENTRIES
        for lit in literals(text):
            for e in named:
                seeds[e].add(seed([lit]))
        for line in text.splitlines():
            for m in ENTRY.finditer(line):
                if m.group(0) in ENTRIES:
                    row = literals(line[m.end():])[:3]
                    if row:
                        seeds[m.group(0)].add(seed(row))
    for entry, found in seeds.items():
        folder = corpus / f'fuzz_{entry}'
        folder.mkdir(parents=True, exist_ok=True)
        for s in found:
            (folder / hashlib.sha1(s).hexdigest()).write_bytes(s)
    host = corpus / 'fuzz_host'
    host.mkdir(parents=True, exist_ok=True)
    for version in (0, 0x04FF, 0x0500, 0xFFFFFFFF):
        s = version.to_bytes(4, 'little') + bytes(30)
        (host / hashlib.sha1(s).hexdigest()).write_bytes(s)


if __name__ == '__main__':
    main()
