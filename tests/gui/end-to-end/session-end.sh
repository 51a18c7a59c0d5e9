#!/bin/sh
# SIGTERM ends the program in order: the edited document is written in place and the
# untitled one, which has no file, is named on stderr; the exit status is 0.
. "$(dirname "$0")/common.sh"

document diary.sealscribe
printf 'orchid\n' >"$scratch/password"
(cd / && exec "$program" "$scratch/diary.sealscribe" <"$scratch/password") \
    >"$scratch/out.log" 2>"$scratch/err.log" &
instance=$!
wait_for grep -q ready "$scratch/out.log" || fail "the program did not get ready"
kill -TERM "$instance"
status=0
wait "$instance" || status=$?
instance=
[ "$status" = 0 ] || fail "the program exited $status"
grep -qF "Untitled" "$scratch/err.log" || fail "the untitled document was not named"
/usr/bin/python3 "$writer" read "$scratch/diary.sealscribe" orchid >"$scratch/read.json" ||
    fail "the document no longer opens"
/usr/bin/python3 -c '
import json, sys
body = bytes.fromhex(json.load(open(sys.argv[1]))["body"])
sys.exit(0 if b"Typed before the signal." in body else 1)' "$scratch/read.json" ||
    fail "the edit was not written: $(cat "$scratch/read.json")"
echo ok
