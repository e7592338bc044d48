#!/bin/sh
# Stands in for a test whose tools are missing:  missing_tools.sh TEST TOOLS
# Skipped (77) in a local run, failed when CI runs.
echo "$1 did not run: missing $2 (./scripts/test installs them)"
[ "${CI:-}" = true ] && exit 1
exit 77
