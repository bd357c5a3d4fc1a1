#!/usr/bin/env python3
"""Runs bench_ucf and prints its throughputs and the ratios its goals are stated in:
reading at least 100 MB/s and within 5x of the plain scan, an unchanged save within 2x of
the plain write."""
import json
import subprocess
import sys


def throughputs(program):
    run = subprocess.run([program, "--benchmark_format=json"], check=True,
                         capture_output=True, text=True)
    # "BM_Read/min_time:2.000/real_time" is reported as "BM_Read".
    return {b["name"].split("/")[0]: b["bytes_per_second"] / 1e6
            for b in json.loads(run.stdout)["benchmarks"] if "bytes_per_second" in b}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: ucf_ratios.py PATH/TO/bench_ucf")
    mb = throughputs(sys.argv[1])
    for name, value in mb.items():
        print(f"{name:22} {value:9.1f} MB/s")
    read = mb["BM_Read"]
    save = mb["BM_WriteUnchanged"]
    print(f"scan / read            {mb['BM_PlainScan'] / read:9.1f}x  (goal <= 5, read >= 100 MB/s)")
    print(f"plain write / save     {mb['BM_PlainWrite'] / save:9.1f}x  (goal <= 2)")
    print(f"synced write / save    {mb['BM_PlainWriteSynced'] / save:9.1f}x  (like for like)")


if __name__ == "__main__":
    main()
