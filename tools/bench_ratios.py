#!/usr/bin/env python3
"""Runs velkaro_bench with its repetitions interleaved in random order and prints, for each
benchmark named with its anchor, the median time of each and the ratio of the two taken
repetition by repetition (median and range): the two ran side by side, so a load that comes
and goes moves both.

Usage: tools/bench_ratios.py BUILD_DIR [REPETITIONS] [BENCHMARK:ANCHOR ...]
(default 9 repetitions and the pairs below)."""

import json
import statistics
import subprocess
import sys

PAIRS = [
    ("FillRectFullScreen", "MemsetFullScreen"),
    ("ConvertWholeScreenToRgb32", "PlainLookupWholeScreen"),
    ("PresentWholeNewScreen", "PlainWholeNewScreen"),
    ("PresentWholeNewScreen", "MemcpyFullFrameRgb32"),
    ("AcquisitionAndMeasuringArea", "RawPixelLoop"),
]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    pairs = [tuple(a.split(":")) for a in sys.argv[3:]] or PAIRS
    names = sorted({n for pair in pairs for n in pair})
    output = subprocess.run(
        [build + "/bench/velkaro_bench", "--benchmark_filter=^(" + "|".join(names) + ")$",
         "--benchmark_repetitions=%d" % repetitions, "--benchmark_enable_random_interleaving=true",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    times = {}
    for run in json.loads(output)["benchmarks"]:
        if run.get("run_type") == "iteration":
            times.setdefault(run["run_name"], []).append(run["real_time"])
    for name, anchor in pairs:
        ratios = [a / b for a, b in zip(times[name], times[anchor])]
        print("%-28s %10.1f ns  %-24s %10.1f ns  ratio %.2fx (%.2f..%.2f, %d pairs)" % (
            name, statistics.median(times[name]), anchor, statistics.median(times[anchor]),
            statistics.median(ratios), min(ratios), max(ratios), len(ratios)))


if __name__ == "__main__":
    main()
