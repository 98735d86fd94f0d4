#!/bin/sh
# Fails when any of the given objects defines writable data (nm's B, b, D, d
# symbols other than the section names): the library keeps no state, so that
# the host may call it from any number of threads at once.
#   check_no_globals.sh NM OBJECT...
nm=$1
shift
found=$("$nm" "$@" | awk '$2 ~ /^[BbDd]$/ && $3 !~ /^\./ { print }')
if [ -n "$found" ]; then
  echo "writable global data in the library:"
  echo "$found"
  exit 1
fi
echo "no writable global data in $# objects"
