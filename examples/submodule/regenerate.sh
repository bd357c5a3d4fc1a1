#!/usr/bin/env bash
# Makes submodule.json from submodule.v with Yosys (write_json of the synthesised design,
# hierarchy kept), and submodule_flat.json from the same design flattened.
set -euo pipefail
cd "$(dirname "$0")"
yosys -q -p 'read_verilog submodule.v; synth -top submodule; write_json submodule.json'
yosys -q -p 'read_verilog submodule.v; synth -flatten -top submodule; write_json submodule_flat.json'
