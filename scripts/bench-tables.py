#!/usr/bin/env python3
"""Writes the benchmark tables of a run of scripts/run-benchmarks.sh (DIR/round-N/NAME.json)
as Markdown: for each binary, every measurement's time and its ratios to its limits as ranges
over the rounds (pairing as bench-report.py does), the mean squared error where a measurement
reports one, under a line that names the machine (DIR/machine.txt), the date and the load.
With --readme FILE it replaces what stands between the two marker lines of FILE instead of
printing. Usage: bench-tables.py DIR [--readme FILE]
"""

import importlib.util
import json
import sys
from pathlib import Path

BEGIN = "<!-- benchmark tables: written by scripts/bench-tables.py, do not edit -->"
END = "<!-- end of the benchmark tables -->"


def load_report():
    path = Path(__file__).with_name("bench-report.py")
    spec = importlib.util.spec_from_file_location("bench_report", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


report = load_report()


def span(values, fmt):
    low, high = min(values), max(values)
    return fmt(low) if fmt(low) == fmt(high) else f"{fmt(low)}-{fmt(high)}"


def format_ms(ns):
    ms = ns / 1e6
    return f"{ms:.3g}" if ms < 100 else f"{ms:.0f}"


def collect(rounds):
    """For each binary: its measurements in order, each with times, ratios by kind and MSEs."""
    binaries = {}
    for folder in rounds:
        for path in sorted(folder.glob("*.json")):
            runs, _ = report.read_runs(path)
            entries = {e.get("run_name", e["name"]): e for e in json.loads(path.read_text()).get("benchmarks", [])}
            paired = report.limit_family_of(runs)
            rows = binaries.setdefault(path.stem, {})
            for run in runs:
                row = rows.setdefault(run.name, {"times": [], "ratios": {}, "mse": [], "limit": run.is_limit,
                                                 "error": None, "label": ""})
                if run.error:
                    row["error"] = run.error
                    continue
                row["times"].append(run.ns)
                entry = entries.get(run.name, {})
                if "mse" in entry:
                    row["mse"].append(entry["mse"])
                row["label"] = entry.get("label", "")
                family = paired.get(run.family)
                if run.is_limit or family is None:
                    continue
                for kind, ratio in report.ratios(run, [r for r in runs if r.family == family]).items():
                    row["ratios"].setdefault(kind, []).append(ratio)
    return binaries


def table(name, rows):
    lines = [f"`{name}`", "", "| measurement | ms | to its limits | MSE |", "|---|---|---|---|"]
    for run_name, row in rows.items():
        shown = run_name + (f" ({row['label']})" if row["label"] else "")
        if not row["times"]:
            lines.append(f"| {shown} | skipped: {row['error']} | | |")
            continue
        ratios = "limit" if row["limit"] else ", ".join(
            f"{span(values, lambda v: f'{v:.2f}')} x {kind}" for kind, values in row["ratios"].items())
        mse = span(row["mse"], lambda v: f"{v:.2f}") if row["mse"] else ""
        lines.append(f"| {shown} | {span(row['times'], format_ms)} | {ratios} | {mse} |")
    return "\n".join(lines)


def heading(top, rounds):
    machine = (top / "machine.txt").read_text().strip() if (top / "machine.txt").exists() else "an unnamed machine"
    dates, loads = [], []
    for folder in rounds:
        for path in folder.glob("*.json"):
            context = json.loads(path.read_text()).get("context", {})
            if context.get("date"):
                dates.append(context["date"])
            if context.get("load_avg"):
                loads.append(context["load_avg"][0])
    when = min(dates)[:10] if dates else "an unknown date"
    load = f"{min(loads):.1f}-{max(loads):.1f}" if loads else "unknown"
    return (f"Measured on {when} on {machine}; {len(rounds)} rounds, one binary after the other, "
            f"load average {load} at the binaries' starts. Times are ranges over the rounds, each "
            f"ratio taken within its round.")


def main():
    args = sys.argv[1:]
    readme = None
    if "--readme" in args:
        at = args.index("--readme")
        readme = Path(args[at + 1])
        del args[at:at + 2]
    if len(args) != 1:
        sys.exit("usage: bench-tables.py DIR [--readme FILE]")
    top = Path(args[0])
    rounds = sorted((p for p in top.glob("round-*") if p.is_dir()), key=lambda p: int(p.name.split("-")[1]))
    if not rounds:
        sys.exit(f"bench-tables.py: no round-N folders in {top}")
    binaries = collect(rounds)
    text = "\n\n".join([heading(top, rounds)] + [table(name, rows) for name, rows in binaries.items()])
    if readme is None:
        print(text)
        return
    old = readme.read_text()
    if BEGIN not in old or END not in old:
        sys.exit(f"bench-tables.py: {readme} has no marker lines")
    before, rest = old.split(BEGIN, 1)
    _, after = rest.split(END, 1)
    readme.write_text(before + BEGIN + "\n" + text + "\n" + END + after)


if __name__ == "__main__":
    main()
