#!/usr/bin/env python3
"""bench-report.py on results written here in Google Benchmark's JSON form: each measurement
meets the right limit instance, fresh and warm, and the ranges over the rounds are right.

usage: bench_report_test.py PATH_OF_BENCH_REPORT
"""
import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPORT = sys.argv.pop(1) if len(sys.argv) > 1 else "scripts/bench-report.py"


def entry(name, family, time, unit="ns", error=None):
    run = {"name": name, "run_name": name, "family_index": family, "run_type": "iteration",
           "real_time": time, "cpu_time": time, "time_unit": unit}
    if error:
        run.update(error_occurred=True, error_message=error)
    return run


def write_rounds(folder, binaries_per_round):
    """Writes folder/round-N/NAME.json for each round's {name: [entries]}."""
    for number, binaries in enumerate(binaries_per_round, start=1):
        round_folder = Path(folder) / f"round-{number}"
        round_folder.mkdir()
        for name, entries in binaries.items():
            context = {"load_avg": [1.5, 1.0, 0.5]}
            (round_folder / f"{name}.json").write_text(json.dumps({"context": context, "benchmarks": entries}))


def report(binaries_per_round):
    with tempfile.TemporaryDirectory() as folder:
        write_rounds(folder, binaries_per_round)
        done = subprocess.run([sys.executable, REPORT, folder], capture_output=True, text=True, check=True)
        return done.stdout


def line_of(output, name):
    """The round's line of the benchmark `name` (the first of them)."""
    for line in output.splitlines():
        if line.split() and line.split()[0] == name:
            return " ".join(line.split())
    raise AssertionError(f"no line for {name} in:\n{output}")


# One limit, with a peer below it and two sides that must not cross.
ONE_LIMIT = [
    entry("BM_ReadDIB/side:512", 0, 10, "ms"),
    entry("BM_ReadDIB/side:1024", 0, 40, "ms"),
    entry("BM_Limit/side:512/warm:0", 1, 5000, "us"),
    entry("BM_Limit/side:512/warm:1", 1, 2, "ms"),
    entry("BM_Limit/side:1024/warm:0", 1, 10, "ms"),
    entry("BM_Limit/side:1024/warm:1", 1, 8, "ms"),
    entry("BM_SDL_LoadBMP/side:512", 2, 20, "ms"),
]

# Two limits, each below the benchmarks it bounds.
TWO_LIMITS = [
    entry("CreateAndPaintDialog", 0, 100, "us"),
    entry("CopyOfTheDialog/warm:0", 1, 50, "us"),
    entry("CopyOfTheDialog/warm:1", 1, 10, "us"),
    entry("KeystrokeInAnEdit", 2, 30, "us"),
    entry("CopyOfTheEdit/warm:0", 3, 10, "us"),
    entry("CopyOfTheEdit/warm:1", 3, 3, "us"),
]

# A limit without the benchmark's argument, warm only; a skipped benchmark.
FEWER_ARGUMENTS = [
    entry("BM_MedianCut/side:512", 0, 40, "us"),
    entry("BM_MedianCut/side:1024/iterations:3/real_time", 0, 80, "us"),
    entry("BM_MedianCut/side:2048", 0, 0, "us", error="no histogram"),
    entry("BM_Pass/warm:1", 1, 10, "us"),
]


class BenchReportTest(unittest.TestCase):
    def test_each_measurement_meets_its_own_limit(self):
        output = report([{"a_bench": ONE_LIMIT, "b_bench": TWO_LIMITS, "c_bench": FEWER_ARGUMENTS}])
        cases = [
            ("BM_ReadDIB/side:512", "2.00 x fresh 5.00 x warm"),
            ("BM_ReadDIB/side:1024", "4.00 x fresh 5.00 x warm"),
            ("BM_SDL_LoadBMP/side:512", "4.00 x fresh 10.00 x warm"),
            ("CreateAndPaintDialog", "2.00 x fresh 10.00 x warm"),
            ("KeystrokeInAnEdit", "3.00 x fresh 10.00 x warm"),
            ("BM_MedianCut/side:512", "4.00 x warm"),
            ("BM_MedianCut/side:1024/iterations:3/real_time", "8.00 x warm"),
            ("BM_MedianCut/side:2048", "skipped: no histogram"),
            ("CopyOfTheEdit/warm:1", "(limit)"),
        ]
        for name, expected in cases:
            with self.subTest(name=name):
                self.assertTrue(line_of(output, name).endswith(expected), line_of(output, name))

    def test_a_binary_without_limits_says_so(self):
        output = report([{"old_bench": [entry("BM_RLEtoDIB/8", 0, 27, "ms")]}])
        self.assertTrue(line_of(output, "BM_RLEtoDIB/8").endswith("(no limit)"))

    def test_the_summary_spans_the_rounds(self):
        slower = [dict(run) for run in ONE_LIMIT]
        slower[0]["real_time"] = 15  # BM_ReadDIB/side:512: 3.00 x fresh, 7.50 x warm
        output = report([{"a_bench": ONE_LIMIT}, {"a_bench": slower}])
        summary = output.split("== ratios to the limits over 2 round(s)")[1]
        self.assertIn("2.00-3.00 x fresh 5.00-7.50 x warm", " ".join(summary.split()))


if __name__ == "__main__":
    unittest.main()
