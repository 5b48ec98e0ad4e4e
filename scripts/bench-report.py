#!/usr/bin/env python3
"""Prints each benchmark's time and its ratio to its limit, per round, from the JSON files
that scripts/run-benchmarks.sh writes (DIR/round-N/NAME.json), and then the range of every
ratio over the rounds.

A limit is a benchmark with the argument `warm` (0: fresh pages, 1: warm ones), and may have
`huge` (1: transparent huge pages, 0: 4 KiB ones) and `write` (1: a write-only floor, 0: a
copy); these make the kind of the ratio ("fresh", "warm huge", "warm write-only"). In a binary
with one limit every other benchmark is measured against it; with several, each limit bounds
the benchmarks registered above it up to the previous limit, and the last one those below it
too. A benchmark and a limit instance pair when every argument of the limit but those three
has the same value in the benchmark's name. Usage: bench-report.py DIR
"""

import json
import re
import sys
from pathlib import Path

NANOSECONDS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
# Parts of a name that say how it was run, not what it measured.
RUN_OPTIONS = {"iterations", "repeats", "min_time", "min_warmup_time", "threads"}
# Arguments of a limit that say what kind of limit it is, not what it measured.
KIND_ARGS = ("warm", "huge", "write")


class Run:
    def __init__(self, entry):
        self.name = entry["run_name"] if "run_name" in entry else entry["name"]
        self.family = entry.get("family_index")
        self.error = entry.get("error_message") if entry.get("error_occurred") else None
        self.ns = entry.get("real_time", 0) * NANOSECONDS[entry.get("time_unit", "ns")]
        parts = self.name.split("/")
        self.function = parts[0]
        self.args = {}
        for position, part in enumerate(parts[1:]):
            key, colon, value = part.partition(":")
            if colon and key not in RUN_OPTIONS:
                self.args[key] = value
            elif not colon and re.fullmatch(r"-?\d+", part):
                self.args[f"#{position}"] = part
        if self.family is None:
            self.family = self.function

    @property
    def is_limit(self):
        return "warm" in self.args


def read_runs(path):
    """The runs of one benchmark binary, in the order it ran them; repetitions by their median."""
    entries = json.loads(path.read_text())
    by_name = {}
    for entry in entries.get("benchmarks", []):
        if entry.get("run_type", "iteration") != "iteration":
            continue
        by_name.setdefault(entry.get("run_name", entry["name"]), []).append(Run(entry))
    runs = []
    for repeated in by_name.values():
        repeated.sort(key=lambda run: run.ns)
        runs.append(repeated[len(repeated) // 2])
    return runs, entries.get("context", {})


def limit_family_of(runs):
    """Maps each family that is not a limit to the family of its limit."""
    families = []
    for run in runs:
        if run.family not in (f for f, _ in families):
            families.append((run.family, run.is_limit))
    limits = [index for index, (_, is_limit) in enumerate(families) if is_limit]
    paired = {}
    for index, (family, is_limit) in enumerate(families):
        if is_limit or not limits:
            continue
        below = [limit for limit in limits if limit > index]
        paired[family] = families[below[0] if below else limits[-1]][0]
    return paired


def kind_of(limit):
    """'fresh' or 'warm', then ' huge' for huge pages and ' write-only' for a write floor."""
    kind = "warm" if limit.args["warm"] != "0" else "fresh"
    if limit.args.get("huge", "0") != "0":
        kind += " huge"
    if limit.args.get("write", "0") != "0":
        kind += " write-only"
    return kind


def ratios(run, limit_runs):
    """Maps each kind of limit to the run's time over its limit's, where a limit instance pairs."""
    found = {}
    for limit in limit_runs:
        if limit.error or limit.ns <= 0:
            continue
        if all(run.args.get(key) == value for key, value in limit.args.items() if key not in KIND_ARGS):
            found.setdefault(kind_of(limit), run.ns / limit.ns)
    return found


def format_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:9.3f} {unit:2}"
    return f"{ns:9.1f} ns"


def report_binary(path, summary):
    runs, _ = read_runs(path)
    paired = limit_family_of(runs)
    width = max((len(run.name) for run in runs), default=0)
    print(f"  {path.stem}")
    for run in runs:
        if run.error:
            print(f"    {run.name:{width}}  skipped: {run.error}")
            continue
        line = f"    {run.name:{width}}  {format_time(run.ns)}"
        if run.is_limit:
            print(line + "  (limit)")
            continue
        limit_family = paired.get(run.family)
        found = ratios(run, [r for r in runs if r.family == limit_family]) if limit_family is not None else {}
        for kind, ratio in found.items():
            line += f"  {ratio:7.2f} x {kind}"
            summary.setdefault((path.stem, run.name), {}).setdefault(kind, []).append(ratio)
        print(line if found else line + "  (no limit)")


def load_average(folder):
    """The lowest and highest load averages (1 minute) that the round's binaries started at."""
    loads = []
    for path in folder.glob("*.json"):
        try:
            context = json.loads(path.read_text()).get("context", {})
        except (json.JSONDecodeError, OSError):
            continue
        if context.get("load_avg"):
            loads.append(context["load_avg"][0])
    return f"{min(loads):.2f}-{max(loads):.2f}" if loads else "unknown"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: bench-report.py DIR")
    top = Path(sys.argv[1])
    rounds = sorted((p for p in top.glob("round-*") if p.is_dir()), key=lambda p: int(p.name.split("-")[1]))
    if not rounds:
        sys.exit(f"bench-report.py: no round-N folders in {top}")
    summary = {}
    for folder in rounds:
        print(f"== {folder.name} (load average at the start of each binary: {load_average(folder)})")
        for path in sorted(folder.glob("*.json")):
            try:
                report_binary(path, summary)
            except (json.JSONDecodeError, KeyError) as error:
                print(f"  {path.stem}: unreadable ({error})")
    print(f"== ratios to the limits over {len(rounds)} round(s)")
    width = max((len(name) for _, name in summary), default=0)
    for (binary, name), kinds in summary.items():
        spans = [f"{f'{min(values):.2f}-{max(values):.2f}':>15} x {kind}" for kind, values in kinds.items()]
        print(f"  {binary:18} {name:{width}}  " + "  ".join(spans))


if __name__ == "__main__":
    main()
