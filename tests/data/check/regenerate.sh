#!/usr/bin/env bash
# Makes check.json from check.v with Yosys (write_json of the synthesised design, hierarchy
# kept): the netlist of the constraints check tests.
set -euo pipefail
cd "$(dirname "$0")"
yosys -q -p 'read_verilog check.v; synth -top check; write_json check.json'
