#!/usr/bin/env bash
# Makes naming.json from naming.v with Yosys (hierarchy kept) and naming_flat.json from the
# same design flattened: both must give the same names.
set -euo pipefail
cd "$(dirname "$0")"
yosys -q -p 'read_verilog naming.v; synth -top naming; write_json naming.json'
yosys -q -p 'read_verilog naming.v; synth -flatten -top naming; write_json naming_flat.json'
