#!/usr/bin/env python3
"""Judges the store after each kill of kill_autoplay.sh against what that life's log shows.

Each life folder holds `log` (the game.log of that life, empty if it was killed before opening it),
`counters` (key|value rows of the store after the kill), `how` (skill and delay) and, when the
store failed it, `quick_check`.

The store commits changes in the order they are made and keeps each one whole, so after a kill it
holds every change up to some point and none after. Given the counters before the life (those of
the life before) and the runs the log shows (their starts, and their scores from the
"Autoplay: score" lines written frames before a run can end), the counters after must be such a
prefix:
  - played_games_total rose by F, at most the runs that ended or were ending when killed;
  - coins rose by exactly the payouts (score // 100) of those first F runs, and the high score is
    the best of the old one and their scores: the end of a run is one change, all or nothing;
  - gameNumber rose by at least F and at most the runs started (plus one whose start the log did
    not show yet), and never falls below played_games_total.

Usage: kill_check.py LIVES_FOLDER
"""
import pathlib
import re
import sys

START = re.compile(r"Autoplay: run \d+ started$")
SCORE = re.compile(r"Autoplay: score (\d+)$")
OVER = re.compile(r"Autoplay: run \d+ over with score (\d+)")
KEYS = ("gameNumber", "played_games_total", "coins", "high_score")


def read_counters(path):
    counters = dict.fromkeys(KEYS, 0)
    for row in path.read_text().splitlines():
        key, _, value = row.partition("|")
        if key in counters:
            counters[key] = int(value)
    return counters


def runs_of(log):
    """[(final score so far, ended)] for each run the log shows starting."""
    runs = []
    for raw in log.splitlines():
        text = raw.split("] ", 1)[-1]
        if START.match(text):
            runs.append([0, False])
        elif runs and (m := SCORE.match(text)):
            runs[-1][0] = int(m.group(1))
        elif runs and (m := OVER.match(text)):
            runs[-1] = [int(m.group(1)), True]
    return runs


def judge(before, after, runs):
    problems = []
    finished = after["played_games_total"] - before["played_games_total"]
    ended = sum(1 for _, done in runs if done)
    # A run whose end was committed just before the kill, before its "over" line was written.
    if not 0 <= finished <= min(len(runs), ended + 1):
        problems.append(f"played_games_total rose by {finished} with {ended} runs over of {len(runs)} started")
        return problems
    paid = sum(score // 100 for score, _ in runs[:finished])
    if after["coins"] - before["coins"] != paid:
        problems.append(f"coins rose by {after['coins'] - before['coins']}, the {finished} finished runs paid {paid}")
    best = max([before["high_score"]] + [score for score, _ in runs[:finished]])
    if after["high_score"] != best:
        problems.append(f"high_score is {after['high_score']}, the finished runs make it {best}")
    started = after["gameNumber"] - before["gameNumber"]
    if not finished <= started <= len(runs) + 1:
        problems.append(f"gameNumber rose by {started} with {len(runs)} runs started and {finished} finished")
    if after["played_games_total"] > after["gameNumber"]:
        problems.append("more runs finished than started")
    return problems


def main():
    lives = sorted(p for p in pathlib.Path(sys.argv[1]).iterdir() if p.is_dir())
    before = dict.fromkeys(KEYS, 0)
    half_done = 0
    runs_ended = 0
    for life in lives:
        problems = []
        if (life / "quick_check").exists():
            problems.append((life / "quick_check").read_text().strip())
        after = read_counters(life / "counters")
        runs = runs_of((life / "log").read_text(errors="replace"))
        problems += judge(before, after, runs)
        runs_ended += after["played_games_total"] - before["played_games_total"]
        if problems:
            half_done += 1
            print(f"kill {life.name} ({(life / 'how').read_text().strip()}): " + "; ".join(problems))
        before = after
    print(f"kill test: {len(lives)} kills tried, {half_done} half-done states found; "
          f"{runs_ended} runs finished on the store, {before['gameNumber']} started, "
          f"{before['coins']} coins, high score {before['high_score']}")
    return 1 if half_done else 0


if __name__ == "__main__":
    sys.exit(main())
