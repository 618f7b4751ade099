#!/usr/bin/env bash
# check-compiled-once.sh compile_commands.json: fails when a source file is
# compiled more than once in one build tree, that is, when two targets list
# the same source instead of sharing it through a library.
set -euo pipefail
commands=${1:?usage: check-compiled-once.sh compile_commands.json}
python3 - "$commands" <<'PY'
import collections, json, os, sys
entries = json.load(open(sys.argv[1]))
counts = collections.Counter(os.path.realpath(os.path.join(e["directory"], e["file"])) for e in entries)
twice = sorted(path for path, n in counts.items() if n > 1)
for path in twice:
    print(f"compiled {counts[path]} times: {path}")
print(f"{len(counts)} sources, {len(twice)} compiled more than once")
sys.exit(1 if twice else 0)
PY
