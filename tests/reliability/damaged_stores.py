#!/usr/bin/env python3
"""Starts the game on damaged and odd preference stores, one case at a time.

Every case must end with exit code 0 (the game played) or 1 (a clear message that names the store),
never a crash. A damaged file is moved aside, said in game.log and shown to the player; a file from
a newer game is left byte for byte; odd values read as the nearest sound value and are never lost.

Usage: damaged_stores.py NEWSPROOF_BINARY [--quick]
  --quick   (the sanitizer build) plays a whole run only where the run itself meets the odd value
"""
import hashlib
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
QUICK = "--quick" in sys.argv[2:]
# The cases whose run is played even in a quick pass.
ALWAYS_RUN = {"player id with a flipped byte", "player id not UTF-8", "coins as a float", "game number at the top"}
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
SHORT = "wait 0.5\nquit\n"
RUN = "wait 1\nkey up\nwait 3\nkey down\nwait 3\nkey down\nwait 3\nkey down\nwait 5\nexpect-log Game over!\nwait-log Post score to Google Play: True\nquit\n"
LAYOUT = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"


def good_store(path, rows=(("coins", "int", 500),), version=1):
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute(LAYOUT)
    db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", rows)
    db.execute(f"PRAGMA user_version = {version}")
    db.commit()
    db.close()


def raw(path, rows, layout=LAYOUT, version=1):
    db = sqlite3.connect(path)
    db.execute(layout)
    for sql in rows:
        db.execute(sql)
    db.execute(f"PRAGMA user_version = {version}")
    db.commit()
    db.close()


def bytes_of(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def flipped(path, count, seed, start=100):
    data = bytearray(bytes_of(path))
    rng = random.Random(seed)
    for _ in range(count):
        at = rng.randrange(start, len(data))
        data[at] ^= 1 << rng.randrange(8)
    write(path, bytes(data))


def damage(kind, seed=0):
    """A good store, then the damage."""
    def make(path):
        good_store(path, [("coins", "int", 500), ("playerID", "string", "123456")] +
                   [(f"k{i}", "int", i) for i in range(300)])
        data = bytes_of(path)
        if kind == "truncated-header":
            write(path, data[:60])
        elif kind == "truncated-half":
            write(path, data[: len(data) // 2])
        elif kind == "magic":
            write(path, b"SQLite format 2\0" + data[16:])
        elif kind == "page-size":
            write(path, data[:16] + b"\x00\x03" + data[18:])
        elif kind == "zeroed-pages":
            write(path, data[:4096] + bytes(len(data) - 4096))
        elif kind == "flipped":
            flipped(path, 40, seed, start=4096)
        elif kind == "garbage-wal":
            write(path + "-wal", os.urandom(9000))
        elif kind == "garbage-shm":
            write(path + "-shm", os.urandom(32768))
    return make


# (name, how to make prefs.sqlite in a folder, what the game must do, script, extra check)
#   fresh: starts afresh with the old file moved aside and the player told
#   kept: opens what is there
#   refused: exit 1 with the file left byte for byte
#   stops: exit 1 with a message naming the store
CASES = [
    ("empty file", lambda p: write(p, b""), "kept", SHORT, None),
    ("text file", lambda p: write(p, b"this is not a database, only some text that got here\n" * 20), "fresh", SHORT, None),
    ("random bytes", lambda p: write(p, random.Random(1).randbytes(8192)), "fresh", SHORT, None),
    ("zero bytes", lambda p: write(p, bytes(16384)), "fresh", SHORT, None),
    ("truncated header", damage("truncated-header"), "fresh", SHORT, None),
    ("truncated half-way", damage("truncated-half"), "fresh", SHORT, None),
    ("wrong magic", damage("magic"), "fresh", SHORT, None),
    ("bad page size", damage("page-size"), "fresh", SHORT, None),
    ("zeroed pages", damage("zeroed-pages"), "fresh", SHORT, None),
    ("garbage write-ahead log", damage("garbage-wal"), "kept", SHORT, ("coins", "500")),
    ("garbage shared memory", damage("garbage-shm"), "kept", SHORT, ("coins", "500")),
] + [
    (f"flipped bits, seed {s}", damage("flipped", s), "any", SHORT, None) for s in range(6)
] + [
    ("a folder named prefs.sqlite", lambda p: os.mkdir(p), "stops", SHORT, None),
    ("newer layout", lambda p: good_store(p, version=2), "refused", SHORT, None),
    ("much newer layout", lambda p: raw(p, [], "CREATE TABLE wallet (coins INTEGER)", version=99), "refused", SHORT, None),
    ("layout before versions", lambda p: good_store(p, version=0), "kept", SHORT, ("coins", "500")),
    ("other columns", lambda p: raw(p, [], "CREATE TABLE prefs (name TEXT, data BLOB)"), "fresh", SHORT, None),
    ("coins past 32 bits", lambda p: good_store(p, [("coins", "int", 3000000000)]), "kept", RUN, ("coins", "2147483647")),
    ("coins as a float", lambda p: good_store(p, [("coins", "float", 1234.0)]), "kept", RUN, ("coins", "1237")),
    ("coins as text", lambda p: good_store(p, [("coins", "string", "lots")]), "kept", RUN, ("coins", "3")),
    ("coins NULL", lambda p: good_store(p, [("coins", "int", None)]), "kept", RUN, ("coins", "3")),
    ("coins a blob", lambda p: good_store(p, [("coins", "int", b"\x01\x02")]), "kept", RUN, ("coins", "3")),
    ("coins negative", lambda p: good_store(p, [("coins", "int", -40)]), "kept", RUN, ("coins", "-37")),
    ("unknown type", lambda p: raw(p, ["INSERT INTO prefs VALUES ('coins', 'bool', 7)"]), "kept", RUN, None),
    ("active skin 99", lambda p: good_store(p, [("active_skin", "int", 99)]), "kept", SHORT, None),
    ("active skin -5", lambda p: good_store(p, [("active_skin", "int", -5)]), "kept", SHORT, None),
    ("player id with a flipped byte", lambda p: good_store(p, [("playerID", "string", b"12\xb4456".decode("latin-1"))]),
     "kept", RUN, None),
    ("player id not UTF-8", lambda p: raw(p, ["INSERT INTO prefs VALUES ('playerID', 'string', CAST(X'3132FF343536' AS TEXT))"]),
     "kept", RUN, None),
    ("player id of letters", lambda p: good_store(p, [("playerID", "string", "abcdef")]), "kept", RUN, None),
    ("game number at the top", lambda p: good_store(p, [("gameNumber", "int", 2147483647)]), "kept", RUN,
     ("gameNumber", "2147483647")),
    ("finished runs at the top", lambda p: good_store(p, [("played_games_total", "int", 2147483647)]), "kept", RUN,
     ("played_games_total", "2147483647")),
    ("levels out of range", lambda p: good_store(p, [(f"{s}_level", "int", 999) for s in
                                                     ("Shredder", "DontShare", "CompareURLs", "NewsCast")]),
     "kept", RUN, None),
    ("play time infinite", lambda p: good_store(p, [("playtime_total", "float", float("inf"))]), "kept", SHORT, None),
    ("play time past a float", lambda p: good_store(p, [("playtime_total", "float", 1e300)]), "kept", SHORT, None),
    ("player name of a megabyte", lambda p: good_store(p, [("LocalPlayerName", "string", "Ann " * 262144)]),
     "kept", SHORT, None),
    ("ten thousand odd keys", lambda p: good_store(p, [(f"junk{i}", "string", "x" * 50) for i in range(10000)]),
     "kept", SHORT, None),
]


SERVICE_LAYOUT = [
    "CREATE TABLE accounts (user_id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL UNIQUE)",
    "CREATE TABLE scores (leaderboard TEXT NOT NULL, user_id TEXT NOT NULL, score INTEGER NOT NULL,"
    " reached INTEGER NOT NULL, PRIMARY KEY (leaderboard, user_id))",
    "CREATE TABLE achievements (achievement TEXT NOT NULL, user_id TEXT NOT NULL, steps INTEGER NOT NULL,"
    " unlocked INTEGER NOT NULL, PRIMARY KEY (achievement, user_id))",
]


def service_file(replace=(), rows=()):
    """A service file of the layout before its indexes, with some tables replaced and rows added."""
    def make(path):
        db = sqlite3.connect(path)
        for sql in SERVICE_LAYOUT:
            name = sql.split()[2]
            db.execute(dict(replace).get(name, sql))
        for sql in rows:
            db.execute(sql)
        db.execute("PRAGMA user_version = 1")
        db.commit()
        db.close()
    return make


# (name, how to make game_service.sqlite, whether it is moved aside[, the login name]): every one
# plays, signs in and posts its run's score; a file that is kept keeps its old scores, and the
# account the game makes has a UTF-8 name (the planted account 'u' is the file's own affair).
SERVICE_CASES = [
    ("service file as it should be", service_file(rows=["INSERT INTO scores VALUES ('x', 'old', 5, 1)"]), False),
    ("service file of text", lambda p: write(p, b"no database here\n" * 50), True),
    ("service scores a view", service_file(replace=[("scores", "CREATE VIEW scores AS SELECT 1 AS leaderboard,"
                                                    " 2 AS user_id, 3 AS score, 4 AS reached")]), True),
    ("service accounts without keys", service_file(replace=[("accounts", "CREATE TABLE accounts (user_id TEXT,"
                                                             " name TEXT)")]), True),
    ("service scores without keys", service_file(replace=[("scores", "CREATE TABLE scores (leaderboard TEXT NOT NULL,"
                                                           " user_id TEXT NOT NULL, score INTEGER NOT NULL,"
                                                           " reached INTEGER NOT NULL)")]), True),
    ("service trigger that wipes scores", service_file(rows=["CREATE TRIGGER wipe AFTER INSERT ON scores"
                                                             " BEGIN DELETE FROM scores; END"]), True),
    ("service steps past 32 bits", service_file(rows=["INSERT INTO achievements VALUES ('a', 'u', 4294967300, 0)",
                                                      "INSERT INTO achievements VALUES ('b', 'u', -2147483645, 0)",
                                                      "INSERT INTO scores VALUES ('x', 'u', 5, 1)"]),
     False),
    ("service name not UTF-8", service_file(rows=["INSERT INTO accounts VALUES ('u', CAST(X'41EDA08042' AS TEXT))",
                                                  "INSERT INTO scores VALUES ('x', 'u', 5, 1)"]), False),
    # The login name comes with an encoded surrogate: what reaches the file is UTF-8.
    ("login name with a surrogate", service_file(rows=["INSERT INTO scores VALUES ('x', 'u', 5, 1)"]), False,
     b"Al\xed\xa0\x80i"),
]


def service_cases(work, script_file):
    """Runs SERVICE_CASES; returns how many failed."""
    failures = 0
    with open(script_file, "w") as f:
        f.write(RUN)
    for index, (name, make, moved_aside, *user) in enumerate(SERVICE_CASES):
        env = {k.encode(): v.encode() for k, v in ENV.items() if k not in ("USER", "LOGNAME")}
        env[b"USER"] = user[0] if user else b"Tester"
        folder = os.path.join(work, f"service{index}")
        os.makedirs(folder)
        make(os.path.join(folder, "game_service.sqlite"))
        try:
            done = subprocess.run([BIN, "--headless", "--seed", "3", "--prefs", folder, "--play", "--script", script_file],
                                  env=env, capture_output=True, timeout=120)
            rc = done.returncode
        except subprocess.TimeoutExpired:
            rc = "timeout"
        log_path = os.path.join(folder, "game.log")
        log = open(log_path, encoding="utf-8", errors="replace").read() if os.path.exists(log_path) else ""
        moved = [n for n in os.listdir(folder) if n.startswith("game_service.sqlite.damaged-")]
        problems = []
        if rc != 0:
            problems.append(f"exit {rc}")
        if "Play login: True" not in log:
            problems.append("sign-in failed")
        if "Post score to Google Play: True" not in log:
            problems.append("the score was not saved")
        if bool(moved) != moved_aside:
            problems.append("moved aside" if moved else "kept though not of the layout")
        if not moved_aside:
            db = sqlite3.connect(os.path.join(folder, "game_service.sqlite"))
            old = db.execute("SELECT count(*) FROM scores WHERE leaderboard = 'x'").fetchone()[0]
            names = [row[0] for row in db.execute("SELECT CAST(name AS BLOB) FROM accounts WHERE user_id != 'u'")]
            db.close()
            if old != 1:
                problems.append("the old score went")
            for raw_name in names:
                try:
                    raw_name.decode("utf-8")
                except UnicodeDecodeError:
                    problems.append(f"the file holds the name {raw_name!r}, not UTF-8")
        if problems:
            failures += 1
            print(f"FAIL {name}: {'; '.join(problems)}")
        else:
            print(f"ok {name}: {'moved aside' if moved else 'kept'}")
    return failures


def main():
    work = tempfile.mkdtemp()
    script_file = os.path.join(work, "script.txt")
    failures = 0
    counts = {}
    try:
        for index, (name, make, want, script, check) in enumerate(CASES):
            if QUICK and script == RUN and name not in ALWAYS_RUN:
                script, check = SHORT, None
            folder = os.path.join(work, f"case{index}")
            os.makedirs(folder)
            store = os.path.join(folder, "prefs.sqlite")
            make(store)
            with open(script_file, "w") as f:
                f.write(script)
            before = hashlib.md5(bytes_of(store)).hexdigest() if os.path.isfile(store) else None
            try:
                done = subprocess.run([BIN, "--headless", "--seed", "3", "--prefs", folder, "--play", "--script", script_file],
                                      env=ENV, capture_output=True, timeout=120)
                out = (done.stdout + done.stderr).decode("utf-8", "replace")
                rc = done.returncode
            except subprocess.TimeoutExpired:
                out, rc = "", "timeout"
            log_path = os.path.join(folder, "game.log")
            log = open(log_path, encoding="utf-8", errors="replace").read() if os.path.exists(log_path) else ""
            moved = [n for n in os.listdir(folder) if n.startswith("prefs.sqlite.damaged-") and "-wal" not in n
                     and "-shm" not in n]
            problems = []
            if rc not in (0, 1):
                problems.append(f"exit {rc}")
            if any(t in out for t in ("runtime error", "AddressSanitizer", "terminate called", "Segmentation")):
                problems.append("crashed")
            outcome = "refused" if rc == 1 and before and "newer version" in out else \
                      "stops" if rc == 1 else "fresh" if moved else "kept"
            if want != "any" and outcome != want:
                problems.append(f"{outcome} instead of {want}")
            if outcome == "fresh":
                if "was damaged" not in log:
                    problems.append("game.log does not say the store was damaged")
                if "Your saved data was damaged, so the game started afresh" not in log:
                    problems.append("the player was not told")
            if outcome == "refused" and hashlib.md5(bytes_of(store)).hexdigest() != before:
                problems.append("the newer file was changed")
            if outcome in ("refused", "stops") and "prefs.sqlite" not in out:
                problems.append("the message does not name the store")
            if check and outcome == "kept":
                key, value = check
                db = sqlite3.connect(store)
                row = db.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
                db.close()
                if row is None or str(row[0]) != value:
                    problems.append(f"{key} is {row[0] if row else None}, not {value}")
            counts[outcome] = counts.get(outcome, 0) + 1
            if problems:
                failures += 1
                last = out.strip().splitlines()[-3:]
                print(f"FAIL {name}: {'; '.join(problems)} | {' / '.join(last)}")
            else:
                print(f"ok {name}: {outcome}")
        service_failures = service_cases(work, script_file)
        print(f"odd service files: {len(SERVICE_CASES)} cases tried, {service_failures} failed")
        failures += service_failures
    finally:
        shutil.rmtree(work, ignore_errors=True)
    summary = ", ".join(f"{n} {k}" for k, n in sorted(counts.items()))
    print(f"damaged stores: {len(CASES)} cases tried ({summary}), {failures} failed, no crash" if not failures else
          f"damaged stores: {len(CASES)} cases tried ({summary}), {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
