#!/usr/bin/env python3
"""Plays two builds of kelvoro-engine against each other at a fixed depth.

    bench/match.py NEW_ENGINE OLD_ENGINE [--games 400] [--depth 8] [--jobs 3] [--seed 1]

Openings: distinct sequences of three half-moves from the start, drawn with the seed from
all legal ones; each opening is played twice, the new engine White in one game and Black
in the other. Every game runs two fresh engine processes, fed with
"position start moves ..." and "go depth N" for each move. A capture the mover writes with
other landings than the ones the new engine lists is played as the listed path of that move.

Adjudication: the side to move with no legal move (no piece left, or every man blocked)
loses; the game is drawn when a position with the same side to move occurs for the third
time, or when 250 half-moves have been played.

Prints each game's result and at the end the new engine's score with two standard
errors, from the per-game points (1, 0.5, 0).
"""
import argparse
import concurrent.futures
import math
import random
import subprocess
import sys

MAX_HALF_MOVES = 250
OPENING_PLIES = 3


class Engine:
    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)

    def ask(self, lines, until, refusals_fail=True):
        for line in lines:
            self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("engine stopped after: " + "; ".join(lines))
            line = line.strip()
            if refusals_fail and line.startswith("error"):
                raise RuntimeError(line + " after: " + "; ".join(lines))
            answer.append(line)
            if until(line):
                return answer

    def legal_moves(self, moves):
        # "moves" lists one move a line; "fen" always answers one line, which ends the list.
        answer = self.ask([position(moves), "moves", "fen"], is_fen)
        return [line.split()[0] for line in answer[:-1]], answer[-1]

    def listed_path(self, moves, move, legal):
        """The path of legal that makes the same move as move, written with other landings of
        the same capture; None when the engine refuses move."""
        answer = self.ask([position(moves + [move]), "fen"], is_fen, refusals_fail=False)
        if any(line.startswith("error") for line in answer):
            return None
        for path in legal:
            if self.ask([position(moves + [path]), "fen"], is_fen)[-1] == answer[-1]:
                return path
        return None

    def best_move(self, moves, depth):
        answer = self.ask([position(moves), "go depth %d" % depth],
                          lambda line: line.startswith("bestmove"))
        return answer[-1].split()[1]

    def close(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.close()
        self.process.wait()


def is_fen(line):
    return line.startswith(("W:", "B:"))


def position(moves):
    return "position start" + (" moves " + " ".join(moves) if moves else "")


def openings(engine_path, count, seed):
    """count distinct opening lines of OPENING_PLIES half-moves, in a seeded order."""
    engine = Engine(engine_path)
    lines = [[]]
    for _ in range(OPENING_PLIES):
        lines = [line + [move] for line in lines for move in engine.legal_moves(line)[0]]
    engine.close()
    random.Random(seed).shuffle(lines)
    if count > len(lines):
        sys.exit("only %d openings of %d half-moves" % (len(lines), OPENING_PLIES))
    return lines[:count]


def play(new_path, old_path, opening, new_is_white, depth):
    """1, 0.5 or 0 for the new engine, with the reason and the moves."""
    new, old = Engine(new_path), Engine(old_path)
    moves = list(opening)
    seen = {}
    try:
        while True:
            legal, fen = new.legal_moves(moves)
            white_to_move = fen.startswith("W")
            seen[fen] = seen.get(fen, 0) + 1
            if not legal:
                new_won = white_to_move != new_is_white
                return (1.0 if new_won else 0.0), "no move", moves
            if seen[fen] >= 3:
                return 0.5, "repetition", moves
            if len(moves) >= MAX_HALF_MOVES:
                return 0.5, "250 half-moves", moves
            mover = new if white_to_move == new_is_white else old
            move = mover.best_move(moves, depth)
            if move not in legal:
                move = new.listed_path(moves, move, legal) or move
            if move not in legal:
                raise RuntimeError("illegal move %s after %s" % (move, " ".join(moves)))
            moves.append(move)
    finally:
        new.close()
        old.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("new")
    parser.add_argument("old")
    parser.add_argument("--games", type=int, default=400)
    parser.add_argument("--depth", type=int, default=8)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    pairs = (args.games + 1) // 2
    lines = openings(args.new, pairs, args.seed)
    points = []
    wins = draws = losses = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {}
        for k, line in enumerate(lines):
            for new_is_white in (True, False):
                future = pool.submit(play, args.new, args.old, line, new_is_white, args.depth)
                futures[future] = (k, new_is_white)
        for future in concurrent.futures.as_completed(futures):
            k, new_is_white = futures[future]
            point, reason, moves = future.result()
            points.append(point)
            wins += point == 1.0
            draws += point == 0.5
            losses += point == 0.0
            print("game %d opening %s new %s: %s (%s, %d half-moves)" %
                  (len(points), " ".join(lines[k]), "White" if new_is_white else "Black",
                   {1.0: "new wins", 0.5: "draw", 0.0: "old wins"}[point], reason, len(moves)),
                  flush=True)
    n = len(points)
    mean = sum(points) / n
    sd = math.sqrt(sum((p - mean) ** 2 for p in points) / (n - 1)) if n > 1 else 0.0
    error = 2 * sd / math.sqrt(n)
    print("games %d  new W %d  D %d  L %d  score %.4f +- %.4f (2 standard errors)  depth %d" %
          (n, wins, draws, losses, mean, error, args.depth))
    if 0 < mean < 1:
        print("elo %+.1f" % (-400 * math.log10(1 / mean - 1)))


if __name__ == "__main__":
    main()
