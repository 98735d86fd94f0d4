#!/usr/bin/python3
"""Checks a built library against what the host and Windows expect of it.

    /usr/bin/python3 tests/pe/check_pe.py --arch x86|x64 --version 5.5.0.316 \
        --build-name "OEM Release" path/to/u25brivel.dll

Looks at the file only, never loads it: machine and DLL flags, the export
table (module name, the 29 undecorated names and their ordinals), the
imported DLLs, and the version, manifest and icon resources. Prints one
line per failed check and exits 1 if any check failed, 2 if the file cannot
be read as a PE image. Needs Debian's python3-pefile.
"""

import argparse
import os
import struct
import sys
import xml.etree.ElementTree as ET

import pefile

# ---------------------------------------------------------------------------
# What the DLL must look like.

# Ordinals are not listed here on purpose: they follow from the byte order
# of the names, which the check computes, so this list may be in any order.
EXPORTS = [
    "UF5GetFunctionDefStrings", "UF5Initialize", "UFEndJob", "UFErrorRecovery",
    "UFGetBarcodeEntriesList", "UFGetFunctionExamples", "UFGetFunctionTemplates",
    "UFGetVersion", "UFStartJob", "UFTerminate",
    "fnc2of5", "fncC128A", "fncC128Auto", "fncC128B", "fncC128C", "fncC39",
    "fncC39ASCII", "fncEAN13", "fncEAN8", "fncI2of5", "fncISBN", "fncISSN",
    "fncPostnet", "fncUCC128", "fncUCC128SSCC", "fncUCC128SSCCPost", "fncUPCA",
    "fncUPCA_Split", "fncUPCE",
]
# Fixed points of the ordering, as a guard against a wrong sort key.
# The byte order puts upper case before lower case (ordinal 1 is
# UF5GetFunctionDefStrings, the last fncUPCE).
assert sorted(EXPORTS, key=lambda s: s.encode("ascii"))[0] == "UF5GetFunctionDefStrings"
assert sorted(EXPORTS, key=lambda s: s.encode("ascii"))[-1] == "fncUPCE"

# What each library is: its export table and the strings of its version block
# that differ from the family's.
# The companion has the host entry points of its sibling but the barcode
# entries list, and formula functions of its own.
HOST_EXPORTS = [
    "UF5GetFunctionDefStrings", "UF5Initialize", "UFEndJob", "UFErrorRecovery",
    "UFGetFunctionExamples", "UFGetFunctionTemplates", "UFGetVersion", "UFStartJob", "UFTerminate",
]
COMPANION_EXPORTS = HOST_EXPORTS + ["fncIMb", "fncQR", "fncDataMatrix", "fncPDF417", "fncPlanet", "fncRM4SCC", "fncKIX",
                                    "fncMailmark", "fncAusPost", "fncDataBar", "fncGS1DigitalLink", "fncGS1Check",
                                    "fncCodabar", "fncCode93", "fncCode93ASCII", "fncMSI", "fncCode11", "fncITF14",
                                    "fncPharmacode", "fncAztec", "fncMaxiCode"]

LIBRARIES = {
    "u25brivel.dll": {
        "exports": EXPORTS,
        "assembly": "Brivel.Barcodes.UFL",
        "strings": {
            "FileDescription": "Barcode User Function Library",
            "InternalName": "u25brivel",
            "OriginalFilename": "u25brivel.dll",
        },
    },
    "u25brivelx.dll": {
        "exports": COMPANION_EXPORTS,
        "assembly": "Brivel.Barcodes.UFLX",
        "strings": {
            "FileDescription": "Barcode User Function Library: postal and 2D symbols",
            "InternalName": "u25brivelx",
            "OriginalFilename": "u25brivelx.dll",
        },
    },
}

# The PE machine and the manifest's processor architecture of each build.
ARCHES = {
    "x86": {"machine": "IMAGE_FILE_MACHINE_I386", "magic": pefile.OPTIONAL_HEADER_MAGIC_PE,
            "manifest": "x86"},
    "x64": {"machine": "IMAGE_FILE_MACHINE_AMD64", "magic": pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS,
            "manifest": "amd64"},
}

# The host loads the DLL on machines with nothing but Windows installed.
ALLOWED_IMPORTS = {"kernel32.dll", "msvcrt.dll"}

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
LANG_EN_US = 0x0409
LANG_NEUTRAL = 0

VERSION_LANG = LANG_EN_US
VERSION_FIXED = {                      # VS_FIXEDFILEINFO field: value (and the version's, below)
    "Signature": 0xFEEF04BD,
    "FileFlagsMask": 0x17,
    "FileFlags": 0x0,
    "FileOS": 0x4,                     # VOS__WINDOWS32
    "FileType": 0x2,                   # VFT_DLL
    "FileSubtype": 0x0,
}
VERSION_STRING_BLOCK = "040904b0"
VERSION_TRANSLATION = (0x0409, 0x04B0)
VERSION_STRINGS = {
    "CompanyName": "Brivel Software, Inc.",
    "ProductName": "Brivel Barcodes User Function Library",
    "LegalTrademarks": "Crystal Reports is a trademark of its owner.",
    "LegalCopyright": "Copyright (C) Brivel Software, Inc. All rights reserved.",
}

MANIFEST_ID, MANIFEST_LANG = 2, LANG_EN_US
MANIFEST_NS = "urn:schemas-microsoft-com:asm.v1"
MANIFEST_VERSION = "1.0"
MANIFEST_IDENTITY = {
    "type": "win32",
    "publicKeyToken": "0000000000000000",
}

ICON_GROUP_ID, ICON_GROUP_LANG = 101, LANG_NEUTRAL
ICON_IMAGES = [(32, 32, 4), (32, 32, 8), (16, 16, 8)]   # width, height, bits per pixel



def add_version(version, build_name):
    """The fields that carry the family's version: 5.5.0.316 is FileVersion
    5.5.0.316 and the text "Version: 5.5 Build: 316 OEM Release"."""
    major, minor, patch, build = (int(n) for n in version.split("."))
    for kind in ("File", "Product"):
        VERSION_FIXED[kind + "VersionMS"] = (major << 16) | minor
        VERSION_FIXED[kind + "VersionLS"] = (patch << 16) | build
        VERSION_STRINGS[kind + "Version"] = f"Version: {major}.{minor} Build: {build} {build_name}"
    MANIFEST_IDENTITY["version"] = version

# ---------------------------------------------------------------------------

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def text(value):
    return value.decode("latin-1") if isinstance(value, bytes) else value


def check_image(pe, arch):
    machine = pefile.MACHINE_TYPE[arch["machine"]]
    if pe.FILE_HEADER.Machine != machine:
        fail(f"machine is 0x{pe.FILE_HEADER.Machine:04x}, not {arch['machine']} (0x{machine:04x})")
    if pe.OPTIONAL_HEADER.Magic != arch["magic"]:
        fail(f"optional header magic 0x{pe.OPTIONAL_HEADER.Magic:x} is not 0x{arch['magic']:x}")
    if not pe.FILE_HEADER.Characteristics & pefile.IMAGE_CHARACTERISTICS["IMAGE_FILE_DLL"]:
        fail("file header does not mark the image as a DLL")


def check_exports(pe, module_name, exports):
    directory = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
    if directory is None:
        fail("no export table")
        return
    name = text(directory.name) if directory.name else None
    if name != module_name:
        fail(f"export table names the module {name!r}, not {module_name!r}")

    # Byte order, as the loader's binary search over the name table uses.
    expected = sorted(exports, key=lambda s: s.encode("ascii"))
    want = {n: i + 1 for i, n in enumerate(expected)}

    have = {}
    for symbol in directory.symbols:
        if symbol.name is None:
            fail(f"ordinal {symbol.ordinal} is exported without a name")
            continue
        sym = text(symbol.name)
        if "@" in sym or sym.startswith("_"):
            fail(f"export {sym!r} is decorated")
        if symbol.forwarder:
            fail(f"export {sym!r} is forwarded to {text(symbol.forwarder)!r}")
        have[sym] = symbol.ordinal

    missing = [sym for sym in expected if sym not in have]
    if missing:
        fail(f"{len(missing)} export(s) missing: {', '.join(missing)}")
    for sym in expected:
        if sym in have and have[sym] != want[sym]:
            fail(f"export {sym} has ordinal {have[sym]}, not {want[sym]}")
    for sym in sorted(set(have) - set(want)):
        fail(f"unexpected export {sym!r} (ordinal {have[sym]})")
    if directory.struct.NumberOfFunctions != len(exports):
        fail(f"export table has {directory.struct.NumberOfFunctions} functions, "
             f"not {len(exports)}")


def check_imports(pe):
    dlls = []
    for attr in ("DIRECTORY_ENTRY_IMPORT", "DIRECTORY_ENTRY_DELAY_IMPORT"):
        dlls += [text(entry.dll) for entry in getattr(pe, attr, [])]
    for dll in dlls:
        if dll.lower() not in ALLOWED_IMPORTS:
            fail(f"imports from {dll}; only {', '.join(sorted(ALLOWED_IMPORTS))} are allowed")


def resources_of(pe):
    """Maps (type, id) to a list of (language, data) with the raw bytes."""
    found = {}
    root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    if root is None:
        return found
    for rtype in root.entries:
        type_key = rtype.id if rtype.id is not None else text(str(rtype.name))
        for rname in rtype.directory.entries:
            name_key = rname.id if rname.id is not None else text(str(rname.name))
            for rlang in rname.directory.entries:
                entry = rlang.data.struct
                data = pe.get_data(entry.OffsetToData, entry.Size)
                found.setdefault((type_key, name_key), []).append((rlang.id, data))
    return found


def of_type(resources, rtype):
    return {key: value for key, value in resources.items() if key[0] == rtype}


def check_single(resources, rtype, label, rid, lang):
    """Fails unless exactly one resource of the type exists, with this id and language."""
    items = of_type(resources, rtype)
    count = sum(len(v) for v in items.values())
    if count != 1:
        fail(f"{count} {label} resources, not 1")
    entries = items.get((rtype, rid), [])
    if not entries:
        if rid is not None:
            fail(f"no {label} resource with id {rid}")
        return None
    langs = [l for l, _ in entries]
    if lang not in langs:
        fail(f"{label} resource {rid} has language {', '.join(f'0x{l:04x}' for l in langs)}, "
             f"not 0x{lang:04x}")
        return None
    return dict(entries)[lang]


def check_version(pe, resources, version_strings):
    items = of_type(resources, RT_VERSION)
    count = sum(len(v) for v in items.values())
    if count != 1:
        fail(f"{count} version resources, not 1")
    langs = [l for v in items.values() for l, _ in v]
    if VERSION_LANG not in langs:
        fail(f"version resource language is {', '.join(f'0x{l:04x}' for l in langs) or 'absent'}, "
             f"not 0x{VERSION_LANG:04x}")

    fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
    if not fixed:
        fail("no VS_FIXEDFILEINFO in the version resource")
    else:
        for field, value in VERSION_FIXED.items():
            got = getattr(fixed[0], field)
            if got != value:
                fail(f"version {field} is 0x{got:x}, not 0x{value:x}")

    tables, translations = [], []
    for group in getattr(pe, "FileInfo", None) or []:
        for info in group:
            key = text(getattr(info, "Key", b""))
            if key == "StringFileInfo":
                tables += info.StringTable
            elif key == "VarFileInfo":
                for var in info.Var:
                    for name, value in var.entry.items():
                        if text(name) == "Translation":
                            # pefile gives the pairs as "0x0409 0x04b0"
                            words = [int(w, 16) for w in text(value).split()]
                            translations += list(zip(words[0::2], words[1::2]))

    blocks = [text(t.LangID).lower() for t in tables]
    if blocks != [VERSION_STRING_BLOCK]:
        fail(f"version string blocks are {blocks}, not [{VERSION_STRING_BLOCK!r}]")
    if translations != [VERSION_TRANSLATION]:
        fail("version translations are "
             f"{[f'0x{a:04x}/0x{b:04x}' for a, b in translations]}, "
             f"not ['0x{VERSION_TRANSLATION[0]:04x}/0x{VERSION_TRANSLATION[1]:04x}']")

    strings = {}
    for table in tables:
        if text(table.LangID).lower() == VERSION_STRING_BLOCK:
            strings = {text(k): text(v) for k, v in table.entries.items()}
    for key, value in version_strings.items():
        if key not in strings:
            fail(f"version string {key} is missing")
        elif strings[key] != value:
            fail(f"version string {key} is {strings[key]!r}, not {value!r}")
    for key in sorted(set(strings) - set(version_strings)):
        fail(f"unexpected version string {key!r} = {strings[key]!r}")


def check_manifest(resources, assembly, processor):
    expected = dict(MANIFEST_IDENTITY, name=assembly, processorArchitecture=processor)
    data = check_single(resources, RT_MANIFEST, "manifest", MANIFEST_ID, MANIFEST_LANG)
    if data is None:
        return
    try:
        root = ET.fromstring(data)
    except ET.ParseError as e:
        fail(f"manifest is not well-formed XML: {e}")
        return
    ns = "{" + MANIFEST_NS + "}"
    if root.tag != ns + "assembly":
        fail(f"manifest root is {root.tag}, not {ns}assembly")
    if root.get("manifestVersion") != MANIFEST_VERSION:
        fail(f"manifestVersion is {root.get('manifestVersion')!r}, not {MANIFEST_VERSION!r}")
    children = list(root)
    if [c.tag for c in children] != [ns + "assemblyIdentity"]:
        fail(f"manifest elements are {[c.tag for c in children]}, "
             f"not a single {ns}assemblyIdentity")
    for identity in root.iter(ns + "assemblyIdentity"):
        if dict(identity.attrib) != expected:
            fail(f"assemblyIdentity attributes are {dict(identity.attrib)}, "
                 f"not {expected}")
        if len(identity):
            fail("assemblyIdentity has child elements")
    if any(el.tag.endswith("dependency") for el in root.iter()):
        fail("manifest declares a dependency")


def check_icon(resources):
    data = check_single(resources, RT_GROUP_ICON, "icon group", ICON_GROUP_ID, ICON_GROUP_LANG)
    if data is None:
        return
    if len(data) < 6:
        fail(f"icon group is {len(data)} bytes, too short for its header")
        return
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        fail(f"icon group header is reserved={reserved} type={kind}, not 0 and 1")
    if len(data) != 6 + 14 * count:
        fail(f"icon group is {len(data)} bytes, not {6 + 14 * count} for {count} entries")
        return

    images = {key[1]: dict(v) for key, v in of_type(resources, RT_ICON).items()}
    seen = []
    for i in range(count):
        width, height, colours, _, planes, bpp, size, rid = \
            struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        width, height = width or 256, height or 256
        seen.append((width, height, bpp))
        label = f"icon entry {i + 1} ({width}x{height}@{bpp}bpp, image {rid})"
        if planes != 1:
            fail(f"{label} has {planes} planes, not 1")
        if rid not in images:
            fail(f"{label}: no icon image with id {rid}")
            continue
        # The image may be in any language; the group decides which is used.
        image = next(iter(images[rid].values()))
        if len(image) != size:
            fail(f"{label}: image is {len(image)} bytes, entry says {size}")
        if len(image) < 40:
            fail(f"{label}: image too short for a bitmap header")
            continue
        hsize, hwidth, hheight, hplanes, hbpp = struct.unpack_from("<IiiHH", image, 0)
        if (hsize, hwidth, hheight, hbpp) != (40, width, 2 * height, bpp):
            fail(f"{label}: bitmap header says {hwidth}x{hheight // 2}@{hbpp}bpp "
                 f"(header size {hsize}), not a {width}x{height}@{bpp}bpp bitmap")
    if sorted(seen) != sorted(ICON_IMAGES):
        fail(f"icon group holds {seen}, not {ICON_IMAGES}")


def main(argv):
    parser = argparse.ArgumentParser(description="Checks a built library of the family.")
    parser.add_argument("--arch", choices=sorted(ARCHES), required=True, help="the build it comes from")
    parser.add_argument("--version", required=True, help="the family's version, four numbers: 5.5.0.316")
    parser.add_argument("--build-name", required=True, help="the build's name in the version strings")
    parser.add_argument("dll", help="the built DLL; its file name says which library it is")
    args = parser.parse_args(argv[1:])
    add_version(args.version, args.build_name)
    module_name = os.path.basename(args.dll).lower()
    if module_name not in LIBRARIES:
        print(f"{args.dll}: not a library of the family ({', '.join(LIBRARIES)})", file=sys.stderr)
        return 2
    library, arch = LIBRARIES[module_name], ARCHES[args.arch]
    try:
        pe = pefile.PE(args.dll)
    except (OSError, pefile.PEFormatError) as e:
        print(f"{args.dll}: cannot read as a PE image: {e}", file=sys.stderr)
        return 2

    check_image(pe, arch)
    check_exports(pe, module_name, library["exports"])
    check_imports(pe)
    resources = resources_of(pe)
    # A type given by a name that windres did not know (RT_MANIFEST without
    # <windows.h>) lands here as a string type instead of type 24.
    for rtype in sorted({str(t) for t, _ in resources}
                        - {str(t) for t in (RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST)}):
        fail(f"unexpected resource type {rtype}")
    check_version(pe, resources, dict(VERSION_STRINGS, **library["strings"]))
    check_manifest(resources, library["assembly"], arch["manifest"])
    check_icon(resources)

    if failures:
        print(f"{args.dll}: {len(failures)} check(s) failed")
        return 1
    print(f"{args.dll} ({args.arch}): all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
