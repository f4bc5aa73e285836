#!/usr/bin/env python3
"""Reads `apitrace dump` of a traced run on stdin and prints the median number of GL
calls in a frame (the calls between two buffer swaps, the swap counted in its frame;
the calls apitrace adds itself to record client arrays, marked "// fake", left out),
over the frames after the first WARM ones; with --by-call, the calls of the median
frame by name, most first, so the kinds a frame spends its calls on show.
    apitrace dump --color=never run.trace | FrameCalls.py [--warm N] [--by-call]"""
import argparse
import collections
import re
import statistics
import sys

CALL = re.compile(r"^\d+ (\w+)\(")


def frames(lines):
    current = collections.Counter()
    for line in lines:
        match = CALL.match(line)
        if not match or line.rstrip().endswith("// fake"):
            continue
        name = match.group(1)
        current[name] += 1
        if "SwapBuffers" in name:
            yield current
            current = collections.Counter()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--warm", type=int, default=240)
    parser.add_argument("--by-call", action="store_true")
    options = parser.parse_args()
    counted = list(frames(sys.stdin))[options.warm:]
    if not counted:
        print("-")
        return
    totals = [sum(frame.values()) for frame in counted]
    median = statistics.median_low(totals)
    print(median)
    if options.by_call:
        frame = counted[totals.index(median)]
        for name, count in frame.most_common():
            print(f"  {count:6d} {name}")


if __name__ == "__main__":
    main()
