#!/usr/bin/env python3
"""Makes the positions of the identical-tree table by seeded self-play with kelvoro-engine.

    bench/make_tree_positions.py build/game/kelvoro-engine

prints the lines of tests/engine_tool/tree_positions.txt after its bench-* lines (the positions
of the bench command, put first by hand).

The positions depend on the engine's own moves, so the file is made once and kept; the table
of search results (bench/tree_table.py) is what gets regenerated when the tree changes.
Each line: name, depth for the table, FEN.
"""
import random
import subprocess
import sys


def engine(binary, *commands):
    return subprocess.run([binary, *commands], capture_output=True, text=True, check=True).stdout


def legal(binary, game):
    return [line.split(" ")[0] for line in engine(binary, game, "moves").splitlines() if line]


def fen(binary, game):
    return engine(binary, game, "fen").strip()


def best(binary, game, depth):
    out = engine(binary, game, f"go depth {depth}")
    return out[out.rfind("bestmove ") + 9 :].split()[0]


def pieces(position):
    """(men, kings) of a FEN."""
    men = kings = 0
    for side in position.split(":")[1:]:
        for square in side[1:].split(","):
            if not square:
                continue
            if square.startswith("K"):
                kings += 1
            else:
                men += 1
    return men, kings


def self_play(binary, rng, plies):
    """FENs along one game: a random opening, then the engine against itself at low depth."""
    moves = []
    seen = []
    for ply in range(plies):
        game = "position start moves " + " ".join(moves)
        options = legal(binary, game)
        if not options:
            break
        if ply < rng.randint(2, 8):
            move = rng.choice(options)
        else:
            move = best(binary, game, rng.choice([3, 4, 5]))
            if move == "none":
                break
        moves.append(move)
        seen.append(fen(binary, "position start moves " + " ".join(moves)))
    return seen


def random_ending(rng, white_men, white_kings, black_men, black_kings):
    """A placement with men off their crowning rows, White or Black to move."""
    squares = list(range(1, 33))
    rng.shuffle(squares)
    names = []
    for row in range(8, 0, -1):
        for column in range(8):
            if (row + column) % 2 == 1:
                names.append(f"{chr(ord('a') + column)}{row}")
    # names[s - 1] is square s: b8, d8, f8, h8, a7, ...
    white, black = [], []
    for count, into, king, banned in (
        (white_kings, white, True, ()),
        (black_kings, black, True, ()),
        (white_men, white, False, range(1, 5)),
        (black_men, black, False, range(29, 33)),
    ):
        for _ in range(count):
            square = next(s for s in squares if s not in banned)
            squares.remove(square)
            into.append(("K" if king else "") + names[square - 1])
    side = rng.choice("WB")
    return f"{side}:W{','.join(white)}:B{','.join(black)}"


def main():
    binary = sys.argv[1]
    rng = random.Random(20)
    middle, kingless_endings, king_endings = [], [], []
    for _ in range(16):
        for position in self_play(binary, rng, rng.randint(24, 70)):
            men, kings = pieces(position)
            if kings == 0 and men >= 14:
                middle.append(position)
            elif kings == 0 and men >= 6:
                kingless_endings.append(position)
            elif kings > 0 and men + kings >= 5:
                king_endings.append(position)
    chosen = []
    for name, found, count, depth in (
        ("middle", middle, 22, 7),
        ("menonly", kingless_endings, 12, 8),
        ("kings", king_endings, 12, 7),
    ):
        unique = sorted(set(found))
        rng.shuffle(unique)
        chosen += [(f"{name}{k + 1}", depth, p) for k, p in enumerate(unique[:count])]
    shapes = [(2, 1, 2, 1), (3, 1, 3, 0), (0, 2, 3, 0), (1, 2, 0, 3), (2, 2, 2, 1), (4, 1, 3, 1),
              (0, 3, 0, 2), (3, 0, 2, 1), (1, 1, 1, 1), (0, 1, 4, 0)]
    for k, shape in enumerate(shapes):
        chosen.append((f"ending{k + 1}", 7, random_ending(rng, *shape)))
    for name, depth, position in chosen:
        print(name, depth, position)


if __name__ == "__main__":
    main()
