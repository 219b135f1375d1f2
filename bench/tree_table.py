#!/usr/bin/env python3
"""Writes the identical-tree table: every position of tests/engine_tool/tree_positions.txt
searched by `go depth N` in a fresh kelvoro-engine, with each iteration's depth, score, node
count and principal variation, and the best move.

After a change that alters the search tree on purpose, regenerate the table with the one command

    bench/tree_table.py build/game/kelvoro-engine

(a Release build of the changed tree) and commit tests/engine_tool/tree_table.txt with the change.

--deeper K searches K plies deeper than the table's depths and --output FILE writes elsewhere:
a deep table of two builds, compared with diff, checks a speed change beyond the test's depths.
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.join(HERE, "..", "tests", "engine_tool")


def search(binary, fen, depth):
    """The info lines without time and speed, then the bestmove line."""
    out = subprocess.run([binary, f"position fen {fen}", f"go depth {depth}"],
                         capture_output=True, text=True, check=True).stdout
    lines = []
    for line in out.splitlines():
        words = line.split()
        if words[:1] == ["info"]:
            # info depth D score S nodes N nps X time T pv ...
            pv = words[words.index("pv") + 1:] if "pv" in words else []
            kept = words[:7] + ["pv"] + pv
            lines.append(" ".join(kept))
        elif words[:1] == ["bestmove"]:
            lines.append(line.strip())
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--positions", default=os.path.join(TESTS, "tree_positions.txt"))
    parser.add_argument("--output", default=os.path.join(TESTS, "tree_table.txt"))
    parser.add_argument("--deeper", type=int, default=0)
    args = parser.parse_args()

    table = ["# Made by bench/tree_table.py from tree_positions.txt: for each position,",
             "# `position fen` and `go depth` in a fresh engine, every iteration and the best move."]
    with open(args.positions) as positions:
        for row in positions:
            if not row.strip() or row.startswith("#"):
                continue
            name, depth, fen = row.split()
            depth = int(depth) + args.deeper
            table.append(f"position {name} depth {depth} fen {fen}")
            table += search(args.binary, fen, depth)
    with open(args.output, "w") as out:
        out.write("\n".join(table) + "\n")
    print(f"wrote {args.output}", file=sys.stderr)


if __name__ == "__main__":
    main()
