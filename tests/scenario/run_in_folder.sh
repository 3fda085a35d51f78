#!/usr/bin/env bash
# run_in_folder.sh RUNNER SCRIPT SEED EXPECTED
# Runs one scenario script in a fresh folder, seeded with a copy of SEED when that folder exists;
# afterwards every file under EXPECTED (when it exists) must equal the data folder's file of the
# same path byte for byte; the folder's own README.md, which says how its figures were worked
# out, is no data file.
set -u
runner=$1 script=$2 seed=$3 expected=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
[ -d "$seed" ] && cp -r "$seed/." "$data"
"$runner" --data "$data" "$script"
rc=$?
if [ -d "$expected" ]; then
  while IFS= read -r -d '' file; do
    relative=${file#"$expected"/}
    if ! cmp "$file" "$data/$relative"; then
      echo "$script: $relative differs from the expected file"
      rc=1
    fi
  done < <(find "$expected" -type f ! -path "$expected/README.md" -print0)
fi
exit $rc
