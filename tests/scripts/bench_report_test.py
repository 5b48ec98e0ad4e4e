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


# Limits in 4 KiB and huge pages, and a copy beside a write-only floor: each is a kind of its own.
KINDS_OF_LIMITS = [
    entry("BM_ReadDIB/bits:8/side:512", 0, 12, "ms"),
    entry("BM_Limit/bits:8/side:512/warm:0/huge:0", 1, 6, "ms"),
    entry("BM_Limit/bits:8/side:512/warm:0/huge:1", 1, 3, "ms"),
    entry("BM_Limit/bits:8/side:512/warm:1/huge:1", 1, 2, "ms"),
    entry("BM_Limit/bits:24/side:512/warm:0/huge:1", 1, 1, "ms"),
    entry("BM_DrawDIB/side:512", 2, 30, "us"),
    entry("BM_OutputLimit/side:512/warm:1/write:0", 3, 20, "us"),
    entry("BM_OutputLimit/side:512/warm:1/write:1", 3, 10, "us"),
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

    def test_page_sizes_and_write_floors_are_kinds_of_their_own(self):
        output = report([{"d_bench": KINDS_OF_LIMITS[:5], "e_bench": KINDS_OF_LIMITS[5:]}])
        self.assertTrue(line_of(output, "BM_ReadDIB/bits:8/side:512").endswith(
            "2.00 x fresh 4.00 x fresh huge 6.00 x warm huge"), output)
        self.assertTrue(line_of(output, "BM_DrawDIB/side:512").endswith("1.50 x warm 3.00 x warm write-only"), output)

    def test_the_tables_replace_what_stands_between_the_readme_markers(self):
        tables = str(Path(REPORT).with_name("bench-tables.py"))
        slower = [dict(run) for run in KINDS_OF_LIMITS]
        slower[0]["real_time"] = 18  # BM_ReadDIB: 3.00 x fresh, 6.00 x fresh huge, 9.00 x warm huge
        slower[0]["mse"] = 2.5
        with tempfile.TemporaryDirectory() as folder:
            write_rounds(folder, [{"d_bench": KINDS_OF_LIMITS[:5]}, {"d_bench": slower[:5]}])
            (Path(folder) / "machine.txt").write_text("a test machine, 2 cores\n")
            readme = Path(folder) / "README.md"
            readme.write_text("before\n<!-- benchmark tables: written by scripts/bench-tables.py, do not edit -->\n"
                              "old table\n<!-- end of the benchmark tables -->\nafter\n")
            subprocess.run([sys.executable, tables, folder, "--readme", str(readme)], check=True)
            text = readme.read_text()
        self.assertTrue(text.startswith("before\n") and text.endswith("after\n"), text)
        self.assertNotIn("old table", text)
        self.assertIn("a test machine, 2 cores; 2 rounds", text)
        self.assertIn("| BM_ReadDIB/bits:8/side:512 | 12-18 | 2.00-3.00 x fresh, 4.00-6.00 x fresh huge, "
                      "6.00-9.00 x warm huge | 2.50 |", text)
        self.assertIn("| BM_Limit/bits:8/side:512/warm:0/huge:1 | 3 | limit |  |", text)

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
