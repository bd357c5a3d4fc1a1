#!/usr/bin/env bash
# Makes demo.json from demo.v with Yosys (write_json of the synthesised design).
set -euo pipefail
cd "$(dirname "$0")"
yosys -q -p 'read_verilog demo.v; synth -top demo; write_json demo.json'
