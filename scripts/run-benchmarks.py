#!/usr/bin/env python3
"""Runs the level benchmarks and the start-up timings and prints one table.

  scripts/run-benchmarks.py [--build build/default] [--runs 11]

Level figures come from bench/LevelBench (Google Benchmark); the start-up and the resident
memory of the game come from running the game binary itself, each --runs times, as medians.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

BUDGET_MS = 1000.0 / 60.0


def run_level_bench(build, name_filter):
    out = subprocess.run(
        [os.path.join(build, "LevelBench"), "--benchmark_format=json",
         "--benchmark_filter=" + name_filter],
        check=True, capture_output=True, text=True).stdout
    return json.loads(out)["benchmarks"]


def timed_run(command):
    """Wall milliseconds and peak resident megabytes of one run of `command`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1e3
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: " + " ".join(command))
    return elapsed, usage.ru_maxrss / 1024.0


def median_runs(command, runs):
    timed_run(command)  # warm-up: the page cache, the shader cache
    results = [timed_run(command) for _ in range(runs)]
    return (statistics.median(r[0] for r in results), min(r[0] for r in results),
            max(r[0] for r in results), statistics.median(r[1] for r in results))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    game = os.path.join(args.build, "stormrunner")

    frames = {b["name"]: b for b in run_level_bench(args.build, "BM_Level(Frame|Allocations|Memory)")}
    print("| level | frame median (ms) | of 16.7 ms | allocations a frame | frames that allocate "
          "| peak live heap (MB) | resident (MB) |")
    print("|---:|---:|---:|---:|---:|---:|---:|")
    for level in range(1, 7):
        frame = frames.get(f"BM_LevelFrame/{level}/iterations:1")
        allocs = frames.get(f"BM_LevelAllocations/{level}/iterations:1")
        memory = frames.get(f"BM_LevelMemory/{level}/iterations:1")
        if not (frame and allocs and memory):
            continue
        print(f"| {level} | {frame['median_ms']:.3f} | 1/{BUDGET_MS / frame['median_ms']:.0f} "
              f"| {allocs['allocs_per_frame']:.2f} | {100 * allocs['allocating_frames']:.1f}% | {memory['peak_live_heap_MB']:.1f} "
              f"| {memory['peak_resident_MB']:.1f} |")

    print()
    print("| level | extra zombies | draw calls | main thread CPU a frame (ms) "
          "| process CPU a frame (ms) | wall a frame (ms) |")
    print("|---:|---:|---:|---:|---:|---:|")
    for b in run_level_bench(args.build, "BM_LevelRender"):
        _, level, zombies = b["name"].split("/")[:3]
        print(f"| {level} | {int(zombies):,} | {b['draw_calls']:.0f} | {b['main_thread_ms']:.2f} "
              f"| {b['cpu_ms']:.2f} "
              f"| {b['real_time']:.2f} |")

    print()
    print(f"Process start to the first frame of level 1 ({args.runs} runs, median [min-max]),"
          " and its peak resident memory:")
    print()
    print("| run | wall (ms) | peak resident (MB) |")
    print("|---|---:|---:|")
    with tempfile.TemporaryDirectory() as data:
        common = ["--scene", "InGameLevel1", "--frames", "1", "--seed", "1", "--data-dir", data]
        screenshot = os.path.join(data, "frame.png")
        for label, command in (("headless", [game, "--headless"] + common),
                               ("offscreen", [game, "--screenshot", screenshot] + common)):
            median, low, high, resident = median_runs(command, args.runs)
            print(f"| {label} | {median:.0f} [{low:.0f}-{high:.0f}] | {resident:.0f} |")
        play = [game, "--headless", "--autoplay", "--frames", "3600", "--seed", "1",
                "--data-dir", data]
        _, resident = timed_run(play)
        print(f"| headless, a minute of autoplay | | {resident:.0f} |")


if __name__ == "__main__":
    main()
