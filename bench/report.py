#!/usr/bin/env python3
"""Prints the benchmark table: per case the time of our entry point, of Zint
and of the floor, the two ratios the targets are stated in, and the
instructions per call that callgrind counted; then every missed target.

    report.py CASES.tsv BENCH.json CALLGRIND_DIR CALLS
"""
import glob
import json
import re
import sys

ZINT_TARGET = 10.0    # at least this many times faster than Zint
FLOOR_TARGET = 3.0    # at most this many times the floor...
FLOOR_TARGET_AUTO = 10.0  # ...and this many for the automatic Code 128 function
QR_TARGET = 5.0       # QR Code: at least this many times faster than the faster of Zint and libqrencode
DM_TARGET = 3.0       # Data Matrix: ... than the faster of Zint and libdmtx
PDF417_TARGET = 2.0   # PDF417: ... than Zint at the same columns and level
DATABAR_STACKED_TARGET = 5.0  # GS1 DataBar's stacked forms: ... than Zint (its single-row forms: ZINT_TARGET)
AZTEC_MAXICODE_TARGET = 5.0   # Aztec Code at Zint's size, MaxiCode in Zint's mode: ... than Zint
AZTEC_MAXICODE = {"BarcodeAztec", "BarcodeMaxiCode"}
# The companion's functions have targets against their peers alone: the floor
# sets them none (a 2D symbol is no table lookup).
COMPANION = {"BarcodeIMb", "BarcodeQR", "BarcodeDataMatrix", "BarcodePDF417", "BarcodePlanet", "BarcodeRM4SCC", "BarcodeKIX",
             "BarcodeMailmark", "BarcodeAusPost", "BarcodeDataBar", "GS1Check", "GS1DigitalLink", "BarcodeCodabar",
             "BarcodeCode93", "BarcodeCode93ASCII", "BarcodeMSI", "BarcodeCode11", "BarcodeITF14", "BarcodePharmacode",
             "BarcodeAztec", "BarcodeMaxiCode"}
MATRIX = {"BarcodeQR", "BarcodeDataMatrix", "BarcodePDF417"}
# The GS1 text functions have no peer that does what they do: Zint's GS1-128 of
# the same element string, which checks it first, is shown beside them, no target.
NO_TARGET = {"GS1Check", "GS1DigitalLink"}


def read_cases(path):
    cases = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            index, function, text, zint_ok, padded, _length, qrencode, dmtx, _message = line.rstrip("\n").split("\t")
            cases.append({"index": index, "function": function, "input": text, "zint_ok": zint_ok == "1",
                          "padded": padded == "1", "qrencode": qrencode == "1", "dmtx": dmtx == "1"})
    return cases


def read_times(path):
    """The fastest repetition's CPU time in ns per benchmark name ("3/zint"):
    other work on the machine only ever slows a repetition down."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "aggregate" or b.get("aggregate_name") != "min":
            continue
        scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        times[b.get("run_name", b["name"])] = b["cpu_time"] * scale
    return times


def read_instructions(directory, calls):
    """Instructions per call per dump name, from callgrind's dump files."""
    counts = {}
    for path in glob.glob(directory + "/cg.out.*"):
        name = total = None
        with open(path, encoding="utf-8") as f:
            for line in f:
                m = re.match(r"desc: Trigger: Client Request: (\S+)", line)
                if m:
                    name = m.group(1)
                elif line.startswith("totals:"):
                    total = int(line.split()[1])
        if name is not None and total is not None:
            counts[name] = total / calls
    return counts


def fmt_ns(ns):
    return f"{ns:.0f}" if ns >= 100 else f"{ns:.1f}"


def main():
    cases_path, json_path, cg_dir, calls = sys.argv[1:5]
    cases = read_cases(cases_path)
    times = read_times(json_path)
    instr = read_instructions(cg_dir, int(calls))

    print("| Function | Input | ns | Zint ns | Zint / ours | floor ns | ours / floor "
          "| instr. | Zint instr. | floor instr. |")
    print("|---|---|--:|--:|--:|--:|--:|--:|--:|--:|")
    qr_rows, dm_rows = [], []
    misses = []
    for c in cases:
        i = c["index"]
        ours, zint, floor = times[i + "/brivel"], times[i + "/zint"], times[i + "/floor"]
        ci = [instr.get(f"{i}/{way}") for way in ("brivel", "zint", "floor")]
        floor_target = FLOOR_TARGET_AUTO if c["function"] == "BarcodeC128Auto" else FLOOR_TARGET
        vs_zint = zint / ours
        vs_floor = ours / floor
        if not c["zint_ok"]:
            zint_cell = "refuses"
        elif c["padded"]:
            zint_cell = f"({vs_zint:.1f})"
        else:
            zint_cell = f"{vs_zint:.1f}"
        instr_cells = " | ".join("" if n is None else f"{n:.0f}" for n in ci)
        print(f"| `{c['function']}` | `{c['input']}` | {fmt_ns(ours)} | {fmt_ns(zint)} | {zint_cell} "
              f"| {fmt_ns(floor)} | {vs_floor:.1f} | {instr_cells} |")
        if c["qrencode"]:
            qrencode = times[i + "/qrencode"]
            faster = min(zint, qrencode)
            qr_rows.append((c, ours, zint, qrencode, faster / ours))
            if faster / ours < QR_TARGET:
                misses.append(f"{c['function']} `{c['input']}`: {faster / ours:.1f} times faster than the faster "
                              f"of Zint and libqrencode (target {QR_TARGET:.0f})")
            continue
        if c["dmtx"]:
            dmtx = times[i + "/dmtx"]
            faster = min(zint, dmtx)
            dm_rows.append((c, ours, zint, dmtx, faster / ours))
            if faster / ours < DM_TARGET:
                misses.append(f"{c['function']} `{c['input']}`: {faster / ours:.1f} times faster than the faster "
                              f"of Zint and libdmtx (target {DM_TARGET:.0f})")
            continue
        if c["function"] == "BarcodePDF417" and vs_zint < PDF417_TARGET:
            misses.append(f"{c['function']} `{c['input']}`: {vs_zint:.1f} times faster than Zint at the same "
                          f"columns and level (target {PDF417_TARGET:.0f})")
        if c["function"] in MATRIX or c["function"] in NO_TARGET:
            continue
        zint_target = ZINT_TARGET
        if c["function"] == "BarcodeDataBar" and "stacked" in c["input"].lower():
            zint_target = DATABAR_STACKED_TARGET
        if c["function"] in AZTEC_MAXICODE:
            zint_target = AZTEC_MAXICODE_TARGET
        if c["zint_ok"] and not c["padded"] and vs_zint < zint_target:
            misses.append(f"{c['function']} `{c['input']}`: {vs_zint:.1f} times faster than Zint "
                          f"(target {zint_target:.0f})")
        if vs_floor > floor_target and c["function"] not in COMPANION:
            misses.append(f"{c['function']} `{c['input']}`: {vs_floor:.1f} times the floor "
                          f"(target {floor_target:.0f})")
    if qr_rows:
        print()
        print("| QR Code | ns | Zint ns | libqrencode ns | faster peer / ours |")
        print("|---|--:|--:|--:|--:|")
        for c, ours, zint, qrencode, ratio in qr_rows:
            print(f"| `{c['input']}` | {fmt_ns(ours)} | {fmt_ns(zint)} | {fmt_ns(qrencode)} | {ratio:.1f} |")
    if dm_rows:
        print()
        print("| Data Matrix | ns | Zint ns | libdmtx ns | faster peer / ours |")
        print("|---|--:|--:|--:|--:|")
        for c, ours, zint, dmtx, ratio in dm_rows:
            print(f"| `{c['input']}` | {fmt_ns(ours)} | {fmt_ns(zint)} | {fmt_ns(dmtx)} | {ratio:.1f} |")
    print()
    print("Zint / ours in parentheses: our input carries blanks or dashes that Zint refuses, "
          "so Zint is given the digits alone; no target is read from those rows.")
    print()
    if misses:
        print("Missed targets:")
        for m in misses:
            print("- " + m)
    else:
        print("Every target met.")


if __name__ == "__main__":
    main()
