#!/usr/bin/env python3
"""Times the whole `pendrel codegen` process on a ~200 KB sample (an object
with an array of 500 user records, each with a nested address object and a
tags array) beside quicktype's Dart output for the same file, in the same run.

quicktype is a general JSON-to-code tool used here only as a baseline; it is
installed from the npm registry into a temporary folder that is removed at
the end.

Usage: bench/codegen_process_bench.py BINARY [RUNS]
  BINARY is the pendrel executable or the codegen_cli bench executable.
Prints median wall time and peak resident memory of each, and the ratios.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def sample():
    users = []
    for i in range(500):
        users.append({
            "id": i,
            "first_name": f"User{i}",
            "last_name": f"Example{i}",
            "email": f"user{i}@example.com",
            "age": 20 + i % 50,
            "score": i * 1.5,
            "active": i % 2 == 0,
            "created_at": "2024-01-01T10:00:00Z",
            "bio": "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt.",
            "address": {"street": f"{i} Main Street", "city": "Springfield", "zip": f"{10000 + i}",
                        "country": "US", "geo": {"lat": 40.0 + i / 1000, "lng": -75.0 - i / 1000}},
            "tags": ["alpha", "beta", f"tag{i}"],
        })
    return {"page": 1, "per_page": 500, "total": 500, "users": users}


def measure(command, runs):
    """Median wall seconds and peak RSS (KB) of `command`, each run in its own
    child whose maximum resident set is read from getrusage."""
    times, peaks = [], []
    for _ in range(runs):
        start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            devnull = os.open(os.devnull, os.O_WRONLY)
            os.dup2(devnull, 1)
            try:
                os.execvp(command[0], command)
            finally:
                os._exit(127)
        _, status, usage = os.wait4(pid, 0)
        times.append(time.perf_counter() - start)
        peaks.append(usage.ru_maxrss)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"failed: {' '.join(command)}")
    return statistics.median(times), max(peaks)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    prefix = [binary] if os.path.basename(binary) == "codegen_cli" else [binary, "codegen"]

    work = tempfile.mkdtemp(prefix="codegen-bench-")
    try:
        data = os.path.join(work, "users.json")
        with open(data, "w") as f:
            json.dump(sample(), f)
        size_kb = os.path.getsize(data) / 1024

        subprocess.run(["npm", "install", "--silent", "--no-audit", "--no-fund", "--prefix", work, "quicktype"],
                       check=True, stdout=subprocess.DEVNULL)
        quicktype = os.path.join(work, "node_modules", ".bin", "quicktype")

        ours = prefix + ["--model", "UserList", "--json", data, "--route", "/api/users", "--pagination"]
        theirs = [quicktype, "--lang", "dart", "--top-level", "UserList", data]
        measure(ours, 1)  # warm the file cache for both
        measure(theirs, 1)
        ours_s, ours_kb = measure(ours, runs)
        theirs_s, theirs_kb = measure(theirs, runs)

        print(f"sample {size_kb:.0f} KB, {runs} runs each, median wall time, peak RSS")
        print(f"pendrel codegen (all seven outputs)  {ours_s * 1000:8.1f} ms  {ours_kb / 1024:7.1f} MB")
        print(f"quicktype --lang dart (baseline)     {theirs_s * 1000:8.1f} ms  {theirs_kb / 1024:7.1f} MB")
        print(f"time: pendrel is {theirs_s / ours_s:.1f}x faster; "
              f"memory: pendrel uses {ours_kb / theirs_kb:.3f} of the baseline's peak")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
