#!/usr/bin/env python3
"""Runs the benchmarks and prints their figures as ratios, in the form docs/performance.md shows.

process () is compared in one run of build/.../bench/ratios/lumbra_process_ratios: the
plug-in, the relay (the least any MIDI pass-through must do) and the copy floor, loaded
the same way, interleaved, on one core, in cycles. The controller and editor figures
come from the Google Benchmark suite, the memory and time per instance from
build/.../bench/instances/lumbra_instance_cost.

Usage: scripts/benchmark-ratios.py [build directory] [--rounds N]
Without a build directory it uses build/default, installing what the build needs
and configuring it first in a fresh clone; either way it builds the benchmark programs before it runs them (the
build's output goes to standard error, the tables to standard output).
"""
import json
import os
import platform
import subprocess
import sys
import time

args = [a for a in sys.argv[1:]]
rounds = "2000"
if "--rounds" in args:
    i = args.index("--rounds")
    rounds = args[i + 1]
    del args[i:i + 2]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = args[0] if args else os.path.join(root, "build", "default")
if not args and not os.path.exists(os.path.join(build, "CMakeCache.txt")):
    subprocess.run([os.path.join(root, "scripts", "install-deps.sh")], check=True, stdout=sys.stderr)
    subprocess.run(["cmake", "--preset", "default"], cwd=root, check=True, stdout=sys.stderr)
started = time.monotonic()
subprocess.run(["cmake", "--build", build, "-j", str(os.cpu_count() or 2), "--target", "lumbra_process_ratios",
                "lumbra_benchmarks", "lumbra_instance_cost"], check=True, stdout=sys.stderr)
if time.monotonic() - started > 5:
    # A build leaves the machine writing its files out for a while, and a run at
    # once measured the relay itself a fifth slower: let that settle first.
    print("letting the build's writes settle", file=sys.stderr)
    os.sync()
    time.sleep(15)

ratios = json.loads(subprocess.run([os.path.join(build, "bench/ratios/lumbra_process_ratios"), "--rounds", rounds],
                                   check=True, capture_output=True, text=True).stdout)
loads = ratios["workloads"]
unit = {"cycles": "cycles", "tsc": "reference cycles"}[ratios["unit"]]


def per_event(name, subject):
    return loads[name][subject] / loads[name]["events"]


def notes_row(label, name, target):
    ratio = loads[name]["lumbra_per_relay"]
    return (label, f"{ratio:.2f} x the relay ({per_event(name, 'lumbra'):.0f} {unit} an event against "
                   f"{per_event(name, 'relay'):.0f})", f"<= {target} x", ratio <= target)


typical = loads["typical"]
idle = loads["idle"]
flood = loads["flood"]
scaling = ratios["cost_1024_per_128"]
heap = ratios["heap_calls"]
rows = [
    notes_row("1024 note-ons in random order", "notes1024_random", 2.5),
    notes_row("1024 note-ons in order", "notes1024_ordered", 2.2),
    ("typical: 4 notes, 4 CC 11 points, a ramp running",
     f"{typical['lumbra_per_relay']:.2f} x the relay, {typical['lumbra_per_copy']:.2f} x the plain copy "
     f"({typical['lumbra']:.0f} {unit} a block)", "<= 1.8 x", typical["lumbra_per_relay"] <= 1.8),
    ("flood: 1024 notes + 4096 points over 2080 queues", f"{flood['lumbra_per_relay']:.2f} x the relay", "<= 1.5 x",
     flood["lumbra_per_relay"] <= 1.5),
    ("cost at 1024 events against 128", f"{scaling:.2f} x", "<= 10 x", scaling <= 10),
    ("heap calls inside process()", "not counted" if heap is None else str(heap), "0", heap == 0),
    ("idle block (no events)", f"{idle['lumbra_per_copy']:.2f} x the plain copy", "", None),
]
print(f"Machine: {ratios['cpu']}, {os.cpu_count()} cores, {platform.system()} {platform.release()}; "
      f"one run pinned to core {ratios['core']}, {ratios['rounds']} rounds, {unit} in user mode; "
      "each ratio is the median of the ratios within a round.")
print()
print("| block (512 samples, 48 kHz) | Lumbra | target | met |")
print("|---|---|---|---|")
for label, figure, target, met in rows:
    verdict = "" if met is None else ("yes" if met else "no")
    print(f"| {label} | {figure} | {target} | {verdict} |")

bench = subprocess.run([os.path.join(build, "bench/lumbra_benchmarks"), "--benchmark_format=json",
                        "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                       check=True, capture_output=True, text=True)
results = [b for b in json.loads(bench.stdout)["benchmarks"] if b.get("aggregate_name") == "median"]
medians = {b["run_name"]: b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]] for b in results}
frames_drawn = {b["run_name"]: b["frames_drawn"] for b in results if "frames_drawn" in b}


def ns(name):
    return medians[name]


others = [
    ("controller initialize (2083 parameters)",
     ns("BM_ControllerInitialize") / ns("BM_SdkContainerThreeParameters"),
     "x the SDK's container holding the three product parameters"),
    ("setParamNormalized by ID, 4096 against 8 parameters",
     ns("BM_SetParamNormalizedById/4096") / ns("BM_SetParamNormalizedById/8"), "x"),
    ("editor: createView, attach, first frame, 100 %", ns("BM_EditorAttachToFirstFrame/100") / 1e6, "ms"),
    ("editor: createView, attach, first frame, 200 %", ns("BM_EditorAttachToFirstFrame/200") / 1e6, "ms"),
    ("editor first frame against the same views alone, 100 %",
     ns("BM_EditorAttachToFirstFrame/100") / ns("BM_BareViewsFirstFrame/100"), "x"),
    ("editor first frame against the same views alone, 200 %",
     ns("BM_EditorAttachToFirstFrame/200") / ns("BM_BareViewsFirstFrame/200"), "x"),
    ("idle editor, one refresh tick", ns("BM_IdleRefreshTick") / 1e3, "us"),
    ("idle editor, frames drawn by its ticks", frames_drawn["BM_IdleRefreshTick"], ""),
]
# The X11 window's figures exist in Linux builds only.
if "BM_X11EditorBlit/100" in medians:
    others += [
        ("editor in an X11 window: createView, attach, first picture on the screen, 100 %",
         ns("BM_X11EditorAttachToFirstPicture/100") / 1e6, "ms"),
        ("editor in an X11 window: the same at 200 %", ns("BM_X11EditorAttachToFirstPicture/200") / 1e6, "ms"),
        ("X11 window: one blit of the whole editor, 100 %", ns("BM_X11EditorBlit/100") / 1e3, "us"),
        ("X11 window: one blit of the whole editor, 200 %", ns("BM_X11EditorBlit/200") / 1e3, "us"),
    ]
print()
print("| measure (Google Benchmark, medians of five runs) | figure |")
print("|---|---|")
for label, value, unit_name in others:
    print(f"| {label} | {value:.2f} {unit_name} |")

# Memory and time per instance, each kind made 200 times in a fresh process of its own.
print()
sys.stdout.flush()
subprocess.run([os.path.join(build, "bench/instances/lumbra_instance_cost")], check=True)
