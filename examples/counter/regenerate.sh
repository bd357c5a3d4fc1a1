#!/usr/bin/env bash
# Makes counter.json from counter.v with Yosys (write_json of the synthesised design, hierarchy kept).
set -euo pipefail
cd "$(dirname "$0")"
yosys -q -p 'read_verilog counter.v; synth -top counter; write_json counter.json'
