#!/usr/bin/env bash
# upward_includes_test.sh CHECKER
# The include check on tiny trees: a clean one passes; one upward include, or a folder of no
# layer, fails it and is named. The checks rely on its exit status alone.
set -u
checker=$1
unset LAYERS
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failed=0

# Writes the tree afresh: `file:include` pairs, each file including the one header named.
plant() {
  rm -rf "${tree:?}"/*
  for pair in "$@"; do
    file=${pair%%:*} header=${pair#*:}
    mkdir -p "$tree/$(dirname "$file")" "$tree/$(dirname "$header")"
    touch "$tree/$header"
    printf '#include "%s"\n' "$header" >>"$tree/$file"
  done
}

# expect WHAT STATUS NAMED PAIR...: the check on that tree exits 0 (pass) or not (fail), and its
# output holds NAMED.
expect() {
  what=$1 status=$2 named=$3
  shift 3
  plant "$@"
  out=$("$checker" "$tree" 2>&1)
  rc=$?
  if { [ "$status" = pass ] && [ $rc -ne 0 ]; } || { [ "$status" = fail ] && [ $rc -eq 0 ]; }; then
    echo "$what: expected to $status, exit status $rc"
    echo "$out"
    failed=1
  elif [[ $out != *"$named"* ]]; then
    echo "$what: the output does not name '$named':"
    echo "$out"
    failed=1
  fi
}

expect "includes down and within a layer" pass "0 upward arrows" \
  "platform/window.cpp:records/record_file.h" "warehouse/sjsr.cpp:bookings/booking.h" \
  "warehouse/sjsr.h:warehouse/fixture.h"
expect "one include up a layer" fail "records -> platform" \
  "platform/window.cpp:records/record_file.h" "records/record_file.cpp:platform/window.h"
expect "a folder of no layer" fail "no layer for extras" \
  "platform/window.cpp:records/record_file.h" "extras/tool.cpp:records/record_file.h"
exit $failed
