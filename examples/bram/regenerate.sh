#!/usr/bin/env bash
# Makes bram.json from bram.v with Yosys. Only the coarse passes run (no memory_map), so the
# memory stays one $mem_v2 cell instead of being broken into flip-flops.
set -euo pipefail
cd "$(dirname "$0")"
yosys -q -p 'read_verilog bram.v; hierarchy -top bram; proc; opt; memory -nomap; opt; write_json bram.json'
