#!/usr/bin/env bash
# The window under a bare X server (Xvfb, no window manager), against a private audio server:
#  - start-up: process start to the first complete frame of the main window with its skin,
#    beside a minimal Qt Widgets program showing an empty window of the same size, the two
#    taking turns in the same run, each timed until the X server has the frame's pixels
#    (target: within 1.25 x); beside them a bare window of the same size showing only the main
#    window's texts in the fonts it asks for (bench/bare_text_window.cpp), which shows what
#    loading those fonts and drawing that text costs on this machine by itself (no target);
#  - dragging: each move of the window by its caption bar with the whole frame drawn again
#    (target: under 2 ms a move).
# Usage: bench/window_bench.sh [runs]   (default 15 runs of each program after 2 warm-ups)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$ROOT/scripts/lib/pulse.sh"
source "$ROOT/scripts/lib/xvfb.sh"

RUNS=${1:-15}
WORK=$ROOT/build/bench-window
build_bench sorvinta_first_frame minimal_window_first_frame bare_text_window_first_frame \
    skin_drag_bench

XVFB_PID=
cleanup() {
    local status=$?
    set +e
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    stop_private_pulse
    exit "$status"
}
trap cleanup EXIT

start_window_session "$WORK"

python3 - "$RUNS" "$BENCH_BUILD/bench" <<'PY'
import os, statistics, subprocess, sys, time
runs, bindir = int(sys.argv[1]), sys.argv[2]
programs = {
    "sorvinta": ([f"{bindir}/sorvinta_first_frame"], "Form1"),
    "minimal Qt window": ([f"{bindir}/minimal_window_first_frame", "617", "318"], "QWidget"),
    "bare window with the texts": ([f"{bindir}/bare_text_window_first_frame", "617", "318"],
                                   "QWidget"),
}

def first_frame_ms(command, expected):
    start = time.time_ns()
    done = subprocess.run(command, capture_output=True, text=True, timeout=30)
    for line in done.stdout.splitlines():
        if line.startswith("first-frame "):
            _, ns, name = line.split()
            if name != expected:
                sys.exit(f"{command[0]}: the first window shown was a {name}, not a {expected}")
            return (int(ns) - start) / 1e6
    sys.exit(f"{command[0]} reported no frame (exit {done.returncode}): {done.stderr.strip()}")

times = {name: [] for name in programs}
for i in range(runs + 2):
    for name, (command, expected) in programs.items():
        ms = first_frame_ms(command, expected)
        if i >= 2:
            times[name].append(ms)
ours, base = times["sorvinta"], times["minimal Qt window"]
text = times["bare window with the texts"]
for name, t in times.items():
    print(f"start-up to first frame, {name}: median {statistics.median(t):.1f} ms "
          f"(min {min(t):.1f}, max {max(t):.1f}, {len(t)} runs)")
ratio = statistics.median(ours) / statistics.median(base)
pairwise = statistics.median(a / b for a, b in zip(ours, base))
print(f"start-up ratio sorvinta / minimal: {ratio:.2f} (median of pairwise ratios {pairwise:.2f}), "
      f"target <= 1.25")
print(f"start-up ratio sorvinta / bare window with the texts: "
      f"{statistics.median(ours) / statistics.median(text):.2f}; "
      f"bare window with the texts / minimal: "
      f"{statistics.median(text) / statistics.median(base):.2f} (no target: what the fonts "
      f"and the text cost by themselves)")
PY

echo "dragging the window by its caption bar (move handled, whole frame drawn again):"
"$BENCH_BUILD/bench/skin_drag_bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|Benchmark'
echo "target: BM_DragMoveAndDrawFrame under 2000 us a move"
