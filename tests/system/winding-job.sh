#!/usr/bin/env bash
# The winding job from the command line, as a machine without a screen runs
# it: no display, no platform named, a bare environment. The six-winding
# design's job is written with status 0 and read back: its turns per winding,
# its pauses and its end. A ring design and a file that is no design are
# refused with status 1, their reason in Russian, and no job written.
# Usage: winding-job.sh PROGRAM
set -euo pipefail

program=${1:?usage: winding-job.sh PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
run() { env -i PATH=/usr/bin:/bin HOME="$work/home" LC_ALL=C.UTF-8 "$program" "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/six.kalyx" <<'DESIGN'
{"format": "kalyx-design", "version": 1,
 "fields": {"U1": "230", "U2": "12", "I2": "0,5", "A": "25", "B": "50", "C": "25", "H": "62"},
 "core": "shell-laminated", "thickness": "0.35",
 "windings": [{"voltage": 18, "current": 3, "tap": true}, {"voltage": 6.3, "current": 1},
              {"voltage": 6.3, "current": 1}, {"voltage": 24, "current": 0.2}]}
DESIGN
cat >"$work/ring.kalyx" <<'DESIGN'
{"format": "kalyx-design", "version": 1,
 "fields": {"U1": "230", "U2": "18", "I2": "1,5", "A": "15", "B": "25", "C": "40", "H": "40"},
 "core": "ring", "thickness": "0.08"}
DESIGN
echo "not a design" >"$work/broken.kalyx"

status=0
run --winding-job "$work/six.kalyx" "$work/six.gcode" --speed 120 >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "the six-winding job ended with status $status: $(cat "$work/err")"
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "the job said: $(cat "$work/out" "$work/err")"
job=$work/six.gcode
[ -f "$job" ] || fail "no job written"
if grep -q $'\r' "$job"; then fail "a CR in the job"; fi

# The turns between two G0 X0, winding after winding, each at 120 a minute
# and one turn further than the one before.
turns=$(awk '/^G0 X0$/ { if (n) printf "%d ", c; n++; c = 0; next }
             /^G1 / { c++ } END { printf "%d", c }' "$job")
[ "$turns" = "586 30 90 16 16 59" ] || fail "turns per winding: $turns"
awk '/^G1 / { if ($4 != "F120") bad = 1; y = substr($3, 2); if (y != last + 1) bad = 1; last = y }
     END { exit bad }' "$job" || fail "a move not of one turn at F120"
head -n 14 "$job" | tail -n 4 | tr '\n' ' ' | grep -qx 'G21 G90 G93 G92 X0 Y0 ' || fail "the preamble: $(head -n 14 "$job")"
grep -qx 'M0 (Обмотка I: провод 0,71 мм, по эмали до 0,789 мм, 586 витков; закрепите начало у щеки)' "$job" ||
    fail "the first winding's pause"
[ "$(grep -c '^M0 (Отвод от середины обмотки III: выведите отвод)$' "$job")" -eq 1 ] || fail "the tap's pause"
[ "$(grep -c '^M0 (Слой ' "$job")" -eq 10 ] || fail "the layer pauses: $(grep -c '^M0 (Слой ' "$job")"
[ "$(tail -n 2 "$job" | tr '\n' ' ')" = "M0 (Обмотка VI уложена: наружная изоляция 0,40 мм) M2 " ] ||
    fail "the end: $(tail -n 2 "$job")"

# Refused, with the reason and nothing written.
for refused in ring broken; do
    status=0
    run --winding-job "$work/$refused.kalyx" "$work/$refused.gcode" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$refused: status $status"
    [ ! -e "$work/$refused.gcode" ] || fail "$refused: a job written"
    case $refused in
    ring) grep -q 'Кольцевой сердечник наматывают через его отверстие' "$work/err" || fail "ring: $(cat "$work/err")" ;;
    broken) grep -q '^kalyx: Расчёт не открыт из файла' "$work/err" || fail "broken: $(cat "$work/err")" ;;
    esac
done

# A speed out of range is named, and nothing is written.
status=0
run --winding-job "$work/six.kalyx" "$work/fast.gcode" --speed 1001 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && [ ! -e "$work/fast.gcode" ] && grep -q 'скорость «1001» не годится' "$work/err" ||
    fail "speed 1001: status $status, $(cat "$work/err")"
echo "PASS"
