#!/usr/bin/env python3
"""Runs the benchmark suite and prints its figures as ratios, in the form the README shows.

Usage: scripts/benchmark-ratios.py [path/to/lumbra_benchmarks]
"""
import json
import subprocess
import sys

binary = sys.argv[1] if len(sys.argv) > 1 else "build/default/bench/lumbra_benchmarks"
run = subprocess.run([binary, "--benchmark_format=json", "--benchmark_repetitions=5",
                      "--benchmark_report_aggregates_only=true"],
                     check=True, capture_output=True, text=True)
results = [b for b in json.loads(run.stdout)["benchmarks"] if b.get("aggregate_name") == "median"]
medians = {b["run_name"]: b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]] for b in results}
frames_drawn = {b["run_name"]: b["frames_drawn"] for b in results if "frames_drawn" in b}


def ns(name):
    return medians[name]


block_512_ns = 512 / 48000 * 1e9
block_4096_ns = 4096 / 48000 * 1e9
rows = [
    ("idle block, 512 samples", ns("BM_IdleBlock") / ns("BM_CopyFloor/512"), "x the copy floor"),
    ("typical block, 512 samples", ns("BM_TypicalBlock/512") / ns("BM_CopyFloor/512"), "x the copy floor"),
    ("typical block, 32 samples", ns("BM_TypicalBlock/32") / ns("BM_CopyFloor/32"), "x the copy floor"),
    ("worst block: 1024 events, 4096 parameter points, 512 samples",
     100 * ns("BM_WorstBlock") / block_512_ns, "% of the block's real time at 48 kHz"),
    ("1024 events in a 4096-sample block",
     100 * ns("BM_EventsPerBlock/1024") / block_4096_ns, "% of the block's real time at 48 kHz"),
    ("1024 events against 128 in the same block",
     ns("BM_EventsPerBlock/1024") / ns("BM_EventsPerBlock/128"), "x (8 x the events)"),
    ("controller initialize (2083 parameters)",
     ns("BM_ControllerInitialize") / ns("BM_BareContainerAdd2083"), "x a bare SDK parameter container"),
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
    rows += [
        ("editor in an X11 window: createView, attach, first picture on the screen, 100 %",
         ns("BM_X11EditorAttachToFirstPicture/100") / 1e6, "ms"),
        ("editor in an X11 window: the same at 200 %", ns("BM_X11EditorAttachToFirstPicture/200") / 1e6, "ms"),
        ("X11 window: one blit of the whole editor, 100 %", ns("BM_X11EditorBlit/100") / 1e3, "us"),
        ("X11 window: one blit of the whole editor, 200 %", ns("BM_X11EditorBlit/200") / 1e3, "us"),
    ]
print("| measure | figure |")
print("|---|---|")
for label, value, unit in rows:
    print(f"| {label} | {value:.2f} {unit} |")
