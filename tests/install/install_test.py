#!/usr/bin/python3
"""Installs the setup under Wine and checks what it did, in a fresh 64-bit and
a fresh 32-bit prefix:

    /usr/bin/python3 tests/install/install_test.py --dist build/dist \\
        --win32 build/win32 --win64 build/win64 --fonts build/fonts --work build/install

In each prefix: a silent install; the DLLs of each width in their system
folder, the same bytes as the build's, with the right machine and version;
every font in the Fonts folder and in the Fonts key; the fake hosts of each
width load the installed libraries by file name alone and run all their
checks; the uninstall entry. Then the same version again, an older recorded
version replaced, a newer one refused (non-zero exit, nothing touched), a
library that a running host holds refused before anything is replaced, and
the silent uninstaller, after which none of the files and no registry value of
the product is left; then the setup run interactively on a virtual display
(Xvfb, keys sent by xdotool) with the fonts left out on its components page,
and uninstalled. The zip is checked for its files. Prints one line per
failure and exits 1 if any.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import time
import zipfile
from pathlib import Path

import pefile
from fontTools.ttLib import TTFont

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "fonts"))
from build_fonts import all_fonts  # noqa: E402  (the file name and family of every font and variant)

LIBRARIES = ("u25brivel.dll", "u25brivelx.dll")
MACHINES = {"x86": 0x014C, "x64": 0x8664}
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Brivel Barcodes"
FONTS_KEY = r"Software\Microsoft\Windows NT\CurrentVersion\Fonts"
EXIT_FILE_IN_USE = 32        # ERROR_SHARING_VIOLATION
EXIT_NEWER_INSTALLED = 1638  # ERROR_PRODUCT_VERSION; Wine passes on its low byte

failures = []


def fail(prefix, message):
    failures.append(f"{prefix.name}: {message}")
    print(f"FAIL: {prefix.name}: {message}")


class Prefix:
    """A Wine prefix of its own, made fresh: 'win64' or 'win32'."""

    def __init__(self, path, arch):
        self.path, self.arch, self.name = path, arch, f"{arch} prefix"
        self.env = dict(os.environ, WINEPREFIX=str(path), WINEARCH=arch, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")

    def create(self):
        self.wineserver("-k")
        shutil.rmtree(self.path, ignore_errors=True)
        self.path.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["wineboot", "-i"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wine(self, *args, cwd=None):
        return subprocess.run(["wine", *args], env=self.env, cwd=cwd, capture_output=True, text=True,
                              errors="replace", timeout=600)

    def wineserver(self, flag):
        # -w waits until every process of the prefix has ended and the server
        # has written the registry files; -k ends them.
        subprocess.run(["wineserver", flag], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def drive_c(self, windows_path):
        return self.path / "drive_c" / windows_path.replace("\\", "/")

    def system_folders(self):
        """The system folder of each DLL width: on 64-bit Windows the 64-bit
        one is System32 and the 32-bit one SysWOW64."""
        if self.arch == "win64":
            return {"x64": self.drive_c(r"windows\system32"), "x86": self.drive_c(r"windows\syswow64")}
        return {"x86": self.drive_c(r"windows\system32")}

    def registry(self):
        """HKEY_LOCAL_MACHINE as Wine stores it: {key: {value: data}}, keys in
        lower case. In a 64-bit prefix the 32-bit view is under Wow6432Node."""
        self.wineserver("-w")
        keys, key = {}, None
        text = (self.path / "system.reg").read_text(encoding="utf-8", errors="replace")
        for line in text.splitlines():
            if line.startswith("["):
                key = line[1:line.rindex("]")].replace("\\\\", "\\").lower()
                keys[key] = {}
            elif key is not None and line.startswith('"'):
                match = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)', line)
                if match:
                    keys[key][unescape(match.group(1))] = value_of(match.group(2))
        return keys


def unescape(text):
    return re.sub(r"\\(.)", r"\1", text)


def value_of(data):
    if data.startswith('"'):
        return unescape(data[1:-1])
    if data.startswith("dword:"):
        return int(data[6:], 16)
    return data


def version_of(dll):
    fixed = pefile.PE(str(dll)).VS_FIXEDFILEINFO[0]
    return (f"{fixed.FileVersionMS >> 16}.{fixed.FileVersionMS & 0xFFFF}."
            f"{fixed.FileVersionLS >> 16}.{fixed.FileVersionLS & 0xFFFF}")


def full_name(path):
    """The font's Windows full name, in the Unicode or (a symbol font) the symbol encoding."""
    names = TTFont(path)["name"]
    return names.getName(4, 3, 1, 0x409) or names.getName(4, 3, 0, 0x409)


def fonts_of(folder):
    """{file: registry name} of the built fonts: "Brivel Code 128 (TrueType)".
    Every font and variant that the fonts build makes from the maps beside
    them must be there, each under its family: a folder that lacks one (built
    before Brivel MaxiCode was added) would pass every other check."""
    maps = json.loads((folder / "maps.json").read_text())
    for _, _, file, family in all_fonts(maps):
        path = folder / (file + ".ttf")
        if not path.exists():
            failures.append(f"fonts: {path.name} ({family}) not in {folder}")
        elif str(full_name(path)) != family:
            failures.append(f"fonts: {path.name} is named {str(full_name(path))!r}, not {family!r}")
        else:
            continue
        print(f"FAIL: {failures[-1]}")
    return {p.name: f"{full_name(p)} (TrueType)" for p in sorted(folder.glob("*.ttf"))}


# --- Checks ------------------------------------------------------------------

def check_installed(prefix, builds, fonts, version):
    for arch, folder in prefix.system_folders().items():
        for name in LIBRARIES:
            path = folder / name
            if not path.exists():
                fail(prefix, f"{arch} {name} missing from {folder.name}")
                continue
            if path.read_bytes() != (builds[arch] / name).read_bytes():
                fail(prefix, f"{folder.name}/{name} is not the {arch} build's")
            machine = pefile.PE(str(path), fast_load=True).FILE_HEADER.Machine
            if machine != MACHINES[arch]:
                fail(prefix, f"{folder.name}/{name} has machine 0x{machine:04x}, not {arch}")
            if version_of(path) != version:
                fail(prefix, f"{folder.name}/{name} has version {version_of(path)}, not {version}")
    if prefix.arch == "win32" and prefix.drive_c(r"windows\syswow64").exists():
        fail(prefix, "a 32-bit Windows has a SysWOW64 folder")

    registry = prefix.registry()
    font_key = registry.get(FONTS_KEY.lower(), {})
    for file, name in fonts.items():
        path = prefix.drive_c(r"windows\Fonts") / file
        if not path.exists() or path.read_bytes() != (builds["fonts"] / file).read_bytes():
            fail(prefix, f"Fonts/{file} missing or not the built font")
        if font_key.get(name) != file:
            fail(prefix, f"font value {name!r} is {font_key.get(name)!r}, not {file!r}")

    entry = registry.get(UNINSTALL_KEY.lower())
    if entry is None:
        fail(prefix, "no uninstall entry")
        return
    program = r"C:\Program Files\Brivel Barcodes"
    expected = {"DisplayName": "Brivel Barcodes", "DisplayVersion": version,
                "Publisher": "Brivel Software, Inc.", "UninstallString": f'"{program}\\uninstall.exe"',
                "QuietUninstallString": f'"{program}\\uninstall.exe" /S'}
    for value, data in expected.items():
        if entry.get(value) != data:
            fail(prefix, f"uninstall entry {value} is {entry.get(value)!r}, not {data!r}")
    size_kb = sum(p.stat().st_size for f in prefix.system_folders().values() for p in f.glob("u25brivel*.dll")) // 1024
    if not isinstance(entry.get("EstimatedSize"), int) or entry["EstimatedSize"] < size_kb:
        fail(prefix, f"uninstall entry EstimatedSize is {entry.get('EstimatedSize')!r}, below the DLLs' {size_kb} KB")
    if not prefix.drive_c(program.removeprefix("C:\\") + r"\uninstall.exe").exists():
        fail(prefix, "the uninstaller is missing")
    # Nothing of the product in the 32-bit view of a 64-bit registry.
    for key, values in registry.items():
        if key.startswith("software\\wow6432node") and ("brivel" in key or any(
                "brivel" in str(v).lower() or "brivel" in k.lower() for k, v in values.items())):
            fail(prefix, f"a value of the product in the 32-bit view: [{key}]")


def check_hosts_load_by_name(prefix, builds):
    """A host asks for the file name alone; Windows finds the DLL of the
    host's width in the system folder. The fake host runs from a folder of
    its own, away from the build's DLLs."""
    folder = prefix.drive_c("brivel-test")
    folder.mkdir(exist_ok=True)
    for arch in prefix.system_folders():
        host = folder / f"fake_host_{arch}.exe"
        shutil.copyfile(builds[arch] / "tests/fakehost/fake_host.exe", host)
        for name in LIBRARIES:
            run = prefix.wine(f"C:\\brivel-test\\{host.name}", "--test", name, cwd=folder)
            summary = run.stdout.strip().splitlines()[-1:] or ["(no output)"]
            if run.returncode != 0:
                fail(prefix, f"{arch} fake host with {name}: exit {run.returncode}\n{run.stdout[-2000:]}")
            elif not summary[0].lower().startswith(f"fake_host: c:\\windows\\system32\\{name}:"):
                fail(prefix, f"{arch} fake host loaded {name} from elsewhere: {summary[0]}")


def check_nothing_left(prefix, fonts):
    for folder in prefix.system_folders().values():
        for name in LIBRARIES:
            if (folder / name).exists():
                fail(prefix, f"{folder.name}/{name} left behind")
    for file in fonts:
        if (prefix.drive_c(r"windows\Fonts") / file).exists():
            fail(prefix, f"Fonts/{file} left behind")
    if prefix.drive_c(r"Program Files\Brivel Barcodes").exists():
        fail(prefix, "the program folder left behind")
    for key, values in prefix.registry().items():
        if "brivel" in key:
            fail(prefix, f"registry key [{key}] left behind")
        for value, data in values.items():
            if "brivel" in value.lower() or "brivel" in str(data).lower():
                fail(prefix, f"registry value {value!r} of [{key}] left behind")


def check_refuses_busy_library(prefix, setup, builds, fonts, version):
    """A host holds u25brivelx.dll of the 32-bit folder loaded: a silent
    setup must stop with EXIT_FILE_IN_USE before it replaces any library
    (the other DLLs, made stale here, stay as they were)."""
    folders = prefix.system_folders()
    stale = [folders[arch] / "u25brivel.dll" for arch in folders]
    for path in stale:
        path.write_bytes(b"an older u25brivel.dll")
    host = subprocess.Popen(["wine", r"C:\brivel-test\fake_host_x86.exe", "--calls", "u25brivelx.dll"],
                            env=prefix.env, cwd=prefix.drive_c("brivel-test"), stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        host.stdin.write("BarcodeQR\t41\t\t31\n")  # once it answers, the DLL is loaded
        host.stdin.flush()
        if not host.stdout.readline():
            fail(prefix, "the fake host holding u25brivelx.dll did not answer")
        code = install(prefix, setup, expect_ok=False, wait=False)
        if code != EXIT_FILE_IN_USE:
            fail(prefix, f"install while a host holds u25brivelx.dll: exit {code}, not {EXIT_FILE_IN_USE}")
        for path in stale:
            if path.read_bytes() != b"an older u25brivel.dll":
                fail(prefix, f"install while a host holds u25brivelx.dll replaced {path.parent.name}/{path.name}")
    finally:
        host.stdin.close()
        host.wait(timeout=60)
    install(prefix, setup)  # the host has ended: now it installs
    check_installed(prefix, builds, fonts, version)


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.25)
    return False


def check_interactive(prefix, setup, builds, fonts, version):
    """The setup as a user runs it, on a virtual display: the licence page
    (Return: I Agree), the components page (Down, Space: Barcode fonts off;
    Return: Install), the installation (Return: Close). The libraries must be
    installed and no font; the silent uninstaller then leaves nothing."""
    display = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        env = dict(prefix.env, DISPLAY=":" + display.stdout.readline().strip())
        title = f"Brivel Barcodes {version} Setup"
        run = subprocess.Popen(["wine", str(setup)], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def window():
            found = subprocess.run(["xdotool", "search", "--name", title], env=env, capture_output=True, text=True)
            return found.stdout.split()[:1]

        def keys(*names):
            for name in names:
                subprocess.run(["xdotool", "key", "--window", window()[0], name], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(0.5)

        uninstaller = prefix.drive_c(r"Program Files\Brivel Barcodes\uninstall.exe")
        if not wait_for(window, 60):
            fail(prefix, f"interactive setup: no window {title!r}")
            run.kill()
            return
        time.sleep(1)
        keys("Return")                   # the licence page: I Agree
        keys("Down", "space", "Return")  # the components page: fonts off, Install
        if not wait_for(uninstaller.exists, 60):
            fail(prefix, "interactive setup: nothing installed after the components page")
        time.sleep(1)
        keys("Return")                   # Close
        try:
            code = run.wait(timeout=60)
        except subprocess.TimeoutExpired:
            run.kill()
            code = "(still running)"
        if code != 0:
            fail(prefix, f"interactive setup: exit {code}")
        prefix.wineserver("-w")
        for arch, folder in prefix.system_folders().items():
            for name in LIBRARIES:
                if not (folder / name).exists():
                    fail(prefix, f"interactive setup: {arch} {name} not installed")
        installed_fonts = [f for f in fonts if (prefix.drive_c(r"windows\Fonts") / f).exists()]
        if installed_fonts:
            fail(prefix, f"interactive setup installed fonts left out on the components page: {installed_fonts}")
    finally:
        display.kill()
    prefix.wine(r"C:\Program Files\Brivel Barcodes\uninstall.exe", "/S")
    prefix.wineserver("-w")
    check_nothing_left(prefix, fonts)


def install(prefix, setup, expect_ok=True, wait=True):
    run = prefix.wine(str(setup), "/S")
    if wait:
        prefix.wineserver("-w")
    if expect_ok and run.returncode != 0:
        fail(prefix, f"silent install: exit {run.returncode}")
    return run.returncode


def record_version(prefix, version):
    prefix.wine("reg", "add", "HKLM\\" + UNINSTALL_KEY, "/v", "DisplayVersion", "/d", version, "/f", "/reg:64"
                if prefix.arch == "win64" else "/reg:32")
    prefix.wineserver("-w")


def check_prefix(prefix, setup, builds, fonts, version):
    print(f"install test: {prefix.name}")
    prefix.create()
    install(prefix, setup)
    check_installed(prefix, builds, fonts, version)
    check_hosts_load_by_name(prefix, builds)

    install(prefix, setup)  # the same version again
    check_installed(prefix, builds, fonts, version)

    # An older version is replaced in place: its files and its version.
    stale = prefix.system_folders()["x86"] / "u25brivel.dll"
    stale.write_bytes(b"an older u25brivel.dll")
    record_version(prefix, "5.4.0.100")
    install(prefix, setup)
    check_installed(prefix, builds, fonts, version)

    # A newer version stays, untouched.
    record_version(prefix, "99.0.0.1")
    stale.write_bytes(b"a newer u25brivel.dll")
    code = install(prefix, setup, expect_ok=False)
    if code == 0 or code != EXIT_NEWER_INSTALLED & 0xFF:
        fail(prefix, f"install over a newer version: exit {code}, not {EXIT_NEWER_INSTALLED} (low byte)")
    if stale.read_bytes() != b"a newer u25brivel.dll":
        fail(prefix, "install over a newer version replaced its files")
    if prefix.registry().get(UNINSTALL_KEY.lower(), {}).get("DisplayVersion") != "99.0.0.1":
        fail(prefix, "install over a newer version changed its uninstall entry")
    record_version(prefix, version)
    install(prefix, setup)
    check_refuses_busy_library(prefix, setup, builds, fonts, version)

    run = prefix.wine(r"C:\Program Files\Brivel Barcodes\uninstall.exe", "/S")
    if run.returncode != 0:
        fail(prefix, f"silent uninstall: exit {run.returncode}")
    # The uninstaller runs on from a copy of itself in the temporary folder.
    prefix.wineserver("-w")
    check_nothing_left(prefix, fonts)
    check_interactive(prefix, setup, builds, fonts, version)
    prefix.wineserver("-k")


def check_zip(archive, builds, fonts):
    expected = {f"{arch}/{name}": builds[arch] / name for arch in ("x86", "x64") for name in LIBRARIES}
    expected.update({f"fonts/{file}": builds["fonts"] / file for file in fonts})
    with zipfile.ZipFile(archive) as z:
        names = set(z.namelist())
        for name, source in expected.items():
            if name not in names:
                failures.append(f"zip: {name} missing")
            elif z.read(name) != source.read_bytes():
                failures.append(f"zip: {name} is not the build's")
        for name in ("OFL.txt", "OCR-B.txt", "INSTALL.txt"):
            if name not in names:
                failures.append(f"zip: {name} missing")
    for f in failures:
        if f.startswith("zip:"):
            print(f"FAIL: {f}")


def main():
    parser = argparse.ArgumentParser(description="Installs the setup under Wine and checks it.")
    parser.add_argument("--dist", type=Path, required=True, help="the folder scripts/package wrote")
    parser.add_argument("--win32", type=Path, required=True)
    parser.add_argument("--win64", type=Path, required=True)
    parser.add_argument("--fonts", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True, help="where the prefixes go")
    args = parser.parse_args()

    builds = {"x86": args.win32.resolve(), "x64": args.win64.resolve(), "fonts": args.fonts.resolve()}
    version = version_of(builds["x86"] / LIBRARIES[0])
    setup = args.dist.resolve() / f"brivel-barcodes-{version}-setup.exe"
    archive = args.dist.resolve() / f"brivel-barcodes-{version}.zip"
    fonts = fonts_of(builds["fonts"])
    check_zip(archive, builds, fonts)
    for arch in ("win64", "win32"):
        check_prefix(Prefix(args.work.resolve() / arch, arch), setup, builds, fonts, version)
    if failures:
        print(f"install test: {len(failures)} check(s) failed")
        return 1
    print(f"install test: {setup.name} installs silently and interactively, reinstalls, replaces, refuses a "
          "downgrade and a busy library, and uninstalls in the 64-bit and the 32-bit prefix")
    return 0


if __name__ == "__main__":
    sys.exit(main())
