#!/usr/bin/env python3
"""Feeds the built vorpal host hostile constraints files and netlists at two sizes and prints,
for each shape, the time, the peak resident memory, memory per input byte, and how time grows
when the input grows four times (linear input gives about 4).

    bench/hostile_input.py PATH/TO/vorpal [--scale N]

--scale multiplies every size (default 1: inputs of a few to a few hundred megabytes)."""
import argparse
import os
import subprocess
import sys
import tempfile
import time


def ucf_statements(n):
    return 'NET "a" LOC = P1;\n' * n


def ucf_line(n):
    return "#" + "x" * n + "\n"


def ucf_name(n):
    return 'NET "' + "n" * n + '" LOC = P1;\n'


def ucf_attributes(n):
    return 'NET "x" LOC = P1' + " | IOSTANDARD = LVCMOS33" * n + ";\n"


def json_nesting(n):
    return "[" * n + "]" * n


def json_misplaced(n):
    cells = ",".join(f'"c{i}": [{i}, "x", true]' for i in range(n))
    return '{"modules": {"t": {"cells": {' + cells + "}}}}"


def ucf_invalid_utf8(n):
    return ('NET "a\xc3\x28" LOC = P1; # \xff\xfe\n' * n)


# shape, command, generator, base size
SHAPES = [
    ("UCF statements", "check", ucf_statements, 500_000),
    ("UCF single line", "check", ucf_line, 64 << 20),
    ("UCF long name", "check", ucf_name, 16 << 20),
    ("UCF attributes joined by |", "check", ucf_attributes, 25_000),
    ("UCF invalid UTF-8", "check", ucf_invalid_utf8, 200_000),
    ("JSON nesting", "list", json_nesting, 1_000_000),
    ("JSON values where objects belong", "list", json_misplaced, 200_000),
]


def measure(vorpal, folder, command, make, size):
    path = os.path.join(folder, "input.ucf" if command == "check" else "input.json")
    with open(path, "w", encoding="latin-1") as f:
        f.write(make(size))
    length = os.path.getsize(path)
    # ru_maxrss of children is the largest so far, so each run gets its own process tree.
    probe = [sys.executable, "-c",
             "import resource,subprocess,sys,time;"
             "s=time.perf_counter();"
             "r=subprocess.run(sys.argv[1:],stdout=subprocess.DEVNULL,stderr=subprocess.PIPE);"
             "t=time.perf_counter()-s;"
             "m=resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss;"
             "print(t,r.returncode,m)"]
    probe += [vorpal, "check", path] if command == "check" else [vorpal, "list", "nets", path]
    out = subprocess.run(probe, capture_output=True, text=True, check=True).stdout.split()
    os.remove(path)
    return length, float(out[0]), int(out[1]), int(out[2]) * 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vorpal")
    parser.add_argument("--scale", type=float, default=1.0)
    options = parser.parse_args()
    print(f"{'shape':34} {'input MB':>9} {'s':>7} {'peak MB':>8} {'peak/in':>8} "
          f"{'x4 time':>8} exit")
    with tempfile.TemporaryDirectory() as folder:
        for shape, command, make, base in SHAPES:
            size = max(1, int(base * options.scale))
            small = measure(options.vorpal, folder, command, make, size)
            large = measure(options.vorpal, folder, command, make, 4 * size)
            growth = large[1] / small[1] if small[1] > 0 else float("nan")
            length, seconds, code, peak = large
            print(f"{shape:34} {length / 1e6:9.1f} {seconds:7.2f} {peak / 1e6:8.1f} "
                  f"{peak / length:8.2f} {growth:8.2f} {code}")


if __name__ == "__main__":
    main()
