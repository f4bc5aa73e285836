#!/usr/bin/env python3
"""Reads `apitrace dump` of a traced run on stdin and prints, for the median frame by GL
calls (the calls between two buffer swaps, the swap counted in its frame; the calls
apitrace adds itself to record client arrays, marked "// fake", left out) over the
frames after the first WARM ones: its calls, its draws (glDrawArrays, glDrawElements,
glBegin, glCallList(s)), its texture binds and, of those, the binds that change the
bound texture (what a software driver pays for); with --by-call, then the calls of that
frame by name, most first, so the kinds a frame spends its calls on show.
    apitrace dump --color=never run.trace | FrameCalls.py [--warm N] [--by-call]"""
import argparse
import collections
import re
import statistics
import sys

CALL = re.compile(r"^\d+ (\w+)\((.*)\)")
DRAWS = {"glDrawArrays", "glDrawElements", "glDrawRangeElements", "glBegin", "glCallList", "glCallLists"}


def frames(lines):
    current = collections.Counter()
    bound = None
    for line in lines:
        match = CALL.match(line)
        if not match or line.rstrip().endswith("// fake"):
            continue
        name, arguments = match.groups()
        current[name] += 1
        if name == "glBindTexture":
            texture = arguments.split(",")[-1].strip()
            if texture != bound:
                current["(texture changes)"] += 1
            bound = texture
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
        print("- - - -")
        return
    calls = lambda frame: sum(n for name, n in frame.items() if not name.startswith("("))
    totals = [calls(frame) for frame in counted]
    median = statistics.median_low(totals)
    frame = counted[totals.index(median)]
    draws = sum(frame[name] for name in DRAWS)
    print(median, draws, frame["glBindTexture"], frame["(texture changes)"])
    if options.by_call:
        for name, count in frame.most_common():
            if not name.startswith("("):
                print(f"  {count:6d} {name}")


if __name__ == "__main__":
    main()
