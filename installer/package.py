#!/usr/bin/python3
"""Makes the release from the two Windows builds and the fonts:

    build/dist/brivel-barcodes-<version>-setup.exe   (Debian's makensis, brivel.nsi)
    build/dist/brivel-barcodes-<version>.zip         (for installing by hand)

    /usr/bin/python3 installer/package.py --win32 build/win32 --win64 build/win64 \\
        --fonts build/fonts --dist build/dist

The version is the one in the DLLs' version resources (which CMake writes
from cmake/version.cmake); all four DLLs must carry the same. Every .ttf of
the fonts folder goes into both, under the full name its name table gives;
the folder must hold every font and variant that fonts/build_fonts.py builds
from the character maps beside them (maps.json, which scripts/fonts writes
there), so that a folder built before a font was added (Brivel MaxiCode)
makes no release.
"""

import argparse
import json
import math
import re
import subprocess
import sys
import zipfile
from pathlib import Path

import pefile
from fontTools.ttLib import TTFont

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "fonts"))
from build_fonts import all_fonts  # noqa: E402  (the file name of every font and variant)
LIBRARIES = ("u25brivel.dll", "u25brivelx.dll")
# Files of the release beside the DLLs and fonts: (source, name in the release).
DOCUMENTS = ((ROOT / "fonts/OFL.txt", "OFL.txt"), (ROOT / "fonts/OCR-B.txt", "OCR-B.txt"),
             (ROOT / "installer/INSTALL.txt", "INSTALL.txt"))
# A fixed date for the zip's entries, so that the same files give the same zip.
ZIP_DATE = (2026, 1, 1, 0, 0, 0)


def version_of(dll):
    """(version, build name) of a DLL: "5.5.0.316" and "OEM Release"."""
    pe = pefile.PE(str(dll), fast_load=False)
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
               fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
    text = ""
    for group in pe.FileInfo:
        for info in group:
            for table in getattr(info, "StringTable", []):
                text = table.entries.get(b"FileVersion", b"").decode()
    match = re.fullmatch(r"Version: \d+\.\d+ Build: \d+ (.+)", text)
    if not match:
        sys.exit(f"package: {dll}: no build name in the version string {text!r}")
    return ".".join(str(n) for n in numbers), match.group(1)


def built_font_files(folder):
    """{file name: family} of every font that the fonts build makes from the
    folder's maps.json."""
    maps = folder / "maps.json"
    if not maps.exists():
        sys.exit(f"package: no maps.json in {folder} (scripts/fonts writes it beside the fonts)")
    return {file + ".ttf": family for _, _, file, family in all_fonts(json.loads(maps.read_text()))}


def font_names(folder):
    """(file name, registry name) of every font: "Brivel Code 128 (TrueType)"."""
    missing = sorted(f"{file} ({family})" for file, family in built_font_files(folder).items()
                     if not (folder / file).exists())
    if missing:
        sys.exit(f"package: {folder} lacks {', '.join(missing)} (scripts/fonts builds them)")
    fonts = []
    for path in sorted(folder.glob("*.ttf")):
        names = TTFont(path)["name"]
        # Windows names: Unicode encoding, or the symbol encoding of a symbol font.
        full_name = names.getName(4, 3, 1, 0x409) or names.getName(4, 3, 0, 0x409)
        if full_name is None:
            sys.exit(f"package: {path}: no full name (name 4) for Windows")
        fonts.append((path.name, f"{full_name} (TrueType)"))
    if not fonts:
        sys.exit(f"package: no fonts in {folder} (scripts/fonts builds them)")
    return fonts


def kilobytes(paths):
    return math.ceil(sum(p.stat().st_size for p in paths) / 1024)


def write_font_list(fonts, path):
    lines = ["; Written by installer/package.py: the fonts of the release.",
             "!macro BRIVEL_FONTS OPERATION"]
    lines += [f'  !insertmacro ${{OPERATION}} "{file}" "{name}"' for file, name in fonts]
    lines += ["!macroend", ""]
    path.write_text("\n".join(lines))


def make_setup(version, build_name, builds, font_folder, fonts, work, setup):
    font_list = work / "fonts.nsh"
    write_font_list(fonts, font_list)
    defines = {
        "VERSION": version,
        "BUILD_NAME": build_name,
        "X86": builds["x86"],
        "X64": builds["x64"],
        "FONTS": font_folder,
        "FONT_LIST": font_list,
        "SOURCE": ROOT,
        "SIZE_X86_KB": kilobytes(builds["x86"] / name for name in LIBRARIES),
        "SIZE_X64_KB": kilobytes(builds["x64"] / name for name in LIBRARIES),
        "SIZE_FONTS_KB": kilobytes(font_folder / file for file, _ in fonts),
        "SIZE_SETUP_KB": kilobytes(source for source, _ in DOCUMENTS) + 64,  # and the uninstaller
        "OUTFILE": setup,
    }
    command = ["makensis", "-V2", "-INPUTCHARSET", "UTF8"]
    command += [f"-D{key}={value}" for key, value in defines.items()]
    command.append(str(ROOT / "installer/brivel.nsi"))
    subprocess.run(command, check=True)


def make_zip(builds, font_folder, fonts, archive):
    entries = [(builds[arch] / name, f"{arch}/{name}") for arch in ("x86", "x64") for name in LIBRARIES]
    entries += [(font_folder / file, f"fonts/{file}") for file, _ in fonts]
    entries += [(source, name) for source, name in DOCUMENTS]
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        for source, name in entries:
            info = zipfile.ZipInfo(name, ZIP_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, source.read_bytes())


def main():
    parser = argparse.ArgumentParser(description="Makes the setup and the zip of a release.")
    parser.add_argument("--win32", type=Path, required=True, help="the 32-bit build folder")
    parser.add_argument("--win64", type=Path, required=True, help="the 64-bit build folder")
    parser.add_argument("--fonts", type=Path, required=True, help="the built fonts")
    parser.add_argument("--dist", type=Path, required=True, help="where the release goes")
    args = parser.parse_args()

    builds = {"x86": args.win32.resolve(), "x64": args.win64.resolve()}
    versions = {(arch, name): version_of(folder / name) for arch, folder in builds.items() for name in LIBRARIES}
    if len(set(versions.values())) != 1:
        sys.exit("package: the DLLs carry different versions: "
                 + ", ".join(f"{arch}/{name} {v[0]}" for (arch, name), v in versions.items()))
    version, build_name = next(iter(versions.values()))

    fonts = font_names(args.fonts)
    dist = args.dist.resolve()
    work = dist / "work"
    work.mkdir(parents=True, exist_ok=True)
    setup = dist / f"brivel-barcodes-{version}-setup.exe"
    archive = dist / f"brivel-barcodes-{version}.zip"
    make_setup(version, build_name, builds, args.fonts.resolve(), fonts, work, setup)
    make_zip(builds, args.fonts.resolve(), fonts, archive)
    print(f"package: {setup.relative_to(ROOT) if setup.is_relative_to(ROOT) else setup}")
    print(f"package: {archive.relative_to(ROOT) if archive.is_relative_to(ROOT) else archive}")


if __name__ == "__main__":
    main()
