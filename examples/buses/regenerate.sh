#!/usr/bin/env bash
# Makes buses.json from buses.v with Yosys (write_json of the synthesised design, hierarchy kept).
set -euo pipefail
cd "$(dirname "$0")"
yosys -q -p 'read_verilog buses.v; synth -top buses; write_json buses.json'
