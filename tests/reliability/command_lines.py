#!/usr/bin/env python3
"""Odd command lines, scripts, data folders, environments and signals: each must end with its exit
code (2 for bad input, 1 for a data folder that cannot be used, with a clear message and no giant
echo), quickly, without asking for gigabytes and without leaving a stray folder behind. A signal
that stops the game must close it as on quit: the log says so and the store's journal is folded
back into its file.

Usage: command_lines.py NEWSPROOF_BINARY
"""
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BIN = sys.argv[1]
BAD = 2


def limit_memory():
    # Far more than the game needs; a request for gigabytes fails at once instead of swapping.
    resource.setrlimit(resource.RLIMIT_AS, (4 << 30, 4 << 30))


def start_as(how, limit):
    def start():
        if limit:
            limit()
        if limit and "address_space" in how:
            resource.setrlimit(resource.RLIMIT_AS, (how["address_space"], how["address_space"]))
        if "user" in how:
            os.setgid(how["user"])
            os.setuid(how["user"])
    return start


def wait_for_log(data, process):
    """Until the game has started (its handlers are in place once its log is open), at most a minute."""
    log = os.path.join(data, "game.log")
    for _ in range(600):
        if process.poll() is not None:
            return
        if os.path.exists(log) and "Content from" in open(log, errors="replace").read():
            return
        time.sleep(0.1)


def run(args, how, env, work, data, limit):
    """The exit code and the output of one case; signals are sent once the game has started."""
    case_env = dict(env)
    for key, value in how.get("env", {}).items():
        if value is None:
            case_env.pop(key, None)
        else:
            case_env[key] = value
    process = subprocess.Popen([BIN] + args, env=case_env, cwd=work, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, preexec_fn=start_as(how, limit))
    if how.get("signals"):
        wait_for_log(data, process)
        for number in how["signals"]:
            process.send_signal(number)
            time.sleep(0.2)
    try:
        stdout, stderr = process.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        return "timeout", ""
    return process.returncode, (stdout + stderr).decode("utf-8", "replace")


def after_run(how, data, text):
    """What a case leaves behind: the files it must make or never make, and a store closed as on quit."""
    problems = []
    if "made" in how and not os.path.exists(how["made"]):
        problems.append(f"no {how['made']}")
    if "never" in how and os.path.exists(how["never"]):
        problems.append(f"made {how['never']}")
        shutil.rmtree(how["never"], ignore_errors=True)
    if how.get("signals"):
        log = open(os.path.join(data, "game.log"), errors="replace").read() if os.path.exists(
            os.path.join(data, "game.log")) else ""
        if text not in log or "Newsproof quits" not in log:
            problems.append("game.log does not say how it stopped and that it quit")
        if os.path.exists(os.path.join(data, "prefs.sqlite-wal")):
            problems.append("the store was not closed (its journal is still there)")
    return problems


def main():
    work = tempfile.mkdtemp()
    data = os.path.join(work, "data")
    a_file = os.path.join(work, "a-file")
    open(a_file, "w").write("x")

    def script(name, text):
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(text if isinstance(text, bytes) else text.encode())
        return path

    quick = ["--headless", "--prefs", data]
    # Odd data folders: a loop of links, names and paths past the system's limits, and a folder below
    # one that cannot be entered (as root that needs another user to be refused).
    os.symlink(os.path.join(work, "loop-b"), os.path.join(work, "loop-a"))
    os.symlink(os.path.join(work, "loop-a"), os.path.join(work, "loop-b"))
    locked = os.path.join(work, "locked")
    os.mkdir(locked)
    os.chmod(work, 0o755)
    os.chmod(locked, 0)
    too_long = os.path.join(work, *(["d" * 250] * 17))
    as_other = {"user": 65534} if os.geteuid() == 0 else {}
    home = os.path.join(work, "home")
    in_home = os.path.join(home, ".local", "share", "Newsproof", "Newsproof", "prefs.sqlite")
    forever = script("forever.txt", "wait 80000\n")
    day = ["--headless", "--prefs", data, "--frames", "5184000"]
    # (what, arguments, exit code, a part of the output)
    cases = [
        ("frames past 64 bits", quick + ["--frames", "99999999999999999999"], BAD, "is not a whole number of steps"),
        ("frames -1", quick + ["--frames", "-1"], BAD, "from 1 to 5184000"),
        ("frames 0", quick + ["--frames", "0"], BAD, "'0' is not a whole number"),
        ("frames 1.5", quick + ["--frames", "1.5"], BAD, "'1.5'"),
        ("frames past a day", quick + ["--frames", "5184001"], BAD, "(a day)"),
        ("frames in hex", quick + ["--frames", "0x10"], BAD, "'0x10'"),
        ("frames empty", quick + ["--frames", ""], BAD, "--frames"),
        ("frames 10", quick + ["--frames", "10"], 0, "Newsproof quits"),
        ("speed of letters", quick + ["--speed", "fast", "--frames", "2"], BAD, "'fast' is not a whole percent"),
        ("speed past 100", quick + ["--speed", "101", "--frames", "2"], BAD, "from 0 to 100"),
        ("speed -5", quick + ["--speed", "-5", "--frames", "2"], BAD, "'-5'"),
        ("speed 60", quick + ["--speed", "60", "--frames", "10"], 0, "Newsproof quits"),
        ("seed -1", quick + ["--seed", "-1", "--frames", "2"], BAD, "--seed"),
        ("seed past 32 bits", quick + ["--seed", "99999999999", "--frames", "2"], BAD, "--seed"),
        ("seed of letters", quick + ["--seed", "abc", "--frames", "2"], BAD, "--seed"),
        ("gallery and practice", quick + ["--gallery", "--practice", "1"], BAD, "--practice and --gallery do not go together"),
        ("gallery and play", quick + ["--gallery", "--play"], BAD, "do not go together"),
        ("play and practice", quick + ["--play", "--practice", "1"], BAD, "--play"),
        ("practice the menu", quick + ["--practice", "0"], BAD, "is not a mini-game of this build (1 Shredder"),
        ("practice past 64 bits", quick + ["--practice", "99999999999999999999"], BAD, "is not a mini-game"),
        ("practice nothing", quick + ["--practice", ""], BAD, "is not a mini-game"),
        ("practice with escapes", quick + ["--practice", "\x1b[31mred\x07"], BAD, "\\x1B[31mred\\x07"),
        ("practice by name", quick + ["--practice", "Shredder", "--frames", "30"], 0, "Newsproof quits"),
        ("practice by number", quick + ["--practice", "3", "--frames", "30"], 0, "Newsproof quits"),
        ("prefs with an unexpanded ~", ["--headless", "--prefs", "~/x", "--frames", "2"], BAD, "starts with ~"),
        ("prefs empty", ["--headless", "--prefs", "", "--frames", "2"], BAD, "--prefs"),
        ("prefs a device", ["--headless", "--prefs", "/dev/null", "--frames", "2"], 1, "Cannot create the data folder"),
        ("prefs under a file", ["--headless", "--prefs", os.path.join(a_file, "sub"), "--frames", "2"], 1,
         "Cannot create the data folder"),
        ("prefs below a loop of links", ["--headless", "--prefs", os.path.join(work, "loop-a", "sub"), "--frames", "2"],
         1, "Cannot create the data folder"),
        ("prefs a loop of links", ["--headless", "--prefs", os.path.join(work, "loop-a"), "--frames", "2"], 1,
         "Too many levels of symbolic links"),
        ("prefs with a 256-byte name", ["--headless", "--prefs", os.path.join(work, "n" * 256), "--frames", "2"], 1,
         "File name too long"),
        ("prefs with a 255-byte name", ["--headless", "--prefs", os.path.join(work, "n" * 255), "--frames", "2"], 0,
         "Newsproof quits"),
        ("prefs past 4096 bytes", ["--headless", "--prefs", too_long, "--frames", "2"], 1, "File name too long"),
        ("prefs below a folder that cannot be entered", ["--headless", "--prefs", os.path.join(locked, "sub"),
         "--frames", "2"], 1, "Permission denied", as_other),
        ("XDG_DATA_HOME empty", ["--headless", "--frames", "2"], 0, "Newsproof quits",
         {"env": {"XDG_DATA_HOME": "", "HOME": home}, "made": in_home}),
        ("XDG_DATA_HOME relative", ["--headless", "--frames", "2"], 0, "Newsproof quits",
         {"env": {"XDG_DATA_HOME": "share", "HOME": home}, "made": in_home, "never": os.path.join(work, "share")}),
        ("XDG_DATA_HOME absolute", ["--headless", "--frames", "2"], 0, "Newsproof quits",
         {"env": {"XDG_DATA_HOME": os.path.join(work, "xdg"), "HOME": home},
          "made": os.path.join(work, "xdg", "Newsproof", "Newsproof", "prefs.sqlite")}),
        ("neither XDG_DATA_HOME nor HOME", ["--headless", "--frames", "2"], 1, "no per-user data folder",
         {"env": {"XDG_DATA_HOME": None, "HOME": None}}),
        ("a script cut short by SIGTERM", quick + ["--script", forever], 128 + 15, "The script was cut short by SIGTERM",
         {"signals": [signal.SIGTERM]}),
        ("a script cut short by SIGINT", quick + ["--script", forever], 128 + 2, "cut short by SIGINT",
         {"signals": [signal.SIGINT]}),
        ("a script cut short by SIGHUP", quick + ["--script", forever], 128 + 1, "cut short by SIGHUP",
         {"signals": [signal.SIGHUP]}),
        ("a script cut short by SIGQUIT", quick + ["--script", forever], 128 + 3, "cut short by SIGQUIT",
         {"signals": [signal.SIGQUIT]}),
        ("autoplay cut short by SIGTERM", quick + ["--fast", "--autoplay", "0.8", "--runs", "1000"], 128 + 15,
         "The autoplay was cut short by SIGTERM", {"signals": [signal.SIGTERM]}),
        ("a game stopped by SIGTERM", day, 0, "Stopped by SIGTERM; closing as on quit", {"signals": [signal.SIGTERM]}),
        ("a game stopped by SIGHUP", day, 0, "Stopped by SIGHUP", {"signals": [signal.SIGHUP]}),
        ("SIGUSR1 ignored, then SIGTERM", day, 0, "Stopped by SIGTERM", {"signals": [signal.SIGUSR1, signal.SIGTERM]}),
        # Thread stacks sized to what the helpers need: whole runs fit in a few hundred megabytes.
        ("a run in 250 MB of address space", quick + ["--play", "--frames", "900"], 0,
         "Newsproof quits", {"address_space": 250 << 20}),
        ("a run in 200 MB of address space", quick + ["--play", "--frames", "900"], 0,
         "Newsproof quits", {"address_space": 200 << 20}),
        ("an unknown option", quick + ["--fly"], BAD, "--fly"),
        ("a stray word", quick + ["fly"], BAD, "fly"),
        ("help", ["--help"], 0, "--prefs"),
        ("script missing", quick + ["--script", os.path.join(work, "absent.txt")], BAD, "there is no such file"),
        ("script a folder", quick + ["--script", work], BAD, "it is a folder, not a file"),
        ("script of two megabytes", quick + ["--script", script("big.txt", "#" * (2 << 20))], BAD, "larger than"),
        ("script with a byte-order mark", quick + ["--script", script("bom.txt", b"\xef\xbb\xbfwait 0.1\nquit\n")], 0,
         "Newsproof quits"),
        ("script empty", quick + ["--script", script("empty.txt", "")], 0, "Newsproof quits"),
        ("wait 40000000", quick + ["--script", script("w1.txt", "wait 40000000\n")], BAD, "line 1: '40000000' is out of range"),
        ("wait 1e300", quick + ["--script", script("w2.txt", "wait 1\nwait 1e300\n")], BAD, "line 2: '1e300' is out of range"),
        ("wait nan", quick + ["--script", script("w3.txt", "wait nan\n")], BAD, "not a number of seconds"),
        ("wait inf", quick + ["--script", script("w4.txt", "wait inf\n")], BAD, "not a number of seconds"),
        ("wait -0", quick + ["--script", script("w5.txt", "wait -0\nquit\n")], 0, "Newsproof quits"),
        ("frames 1000000000", quick + ["--script", script("f1.txt", "frames 1000000000\n")], BAD, "out of range"),
        ("frames -5", quick + ["--script", script("f2.txt", "frames -5\n")], BAD, "not a whole number of frames"),
        ("a day of frames, counted", quick + ["--frames", "90", "--script", script("f3.txt", "frames 5184000\n")], 0,
         "Newsproof quits"),
        ("drag for 1e7 seconds", quick + ["--script", script("d1.txt", "drag 0 0 100 100 1e7\n")], BAD, "out of range"),
        ("drag to 1e300", quick + ["--script", script("d2.txt", "drag 0 0 1e300 100 1\n")], BAD, "out of range"),
        ("a day-long drag, counted", quick + ["--frames", "90", "--script", script("d3.txt", "drag 0 0 900 500 86400\n")], 0,
         "Newsproof quits"),
        ("tap at 1e300", quick + ["--script", script("t1.txt", "tap 1e300 5\n")], BAD, "a coordinate lies within"),
        ("tap an empty label", quick + ["--script", script("t2.txt", "tap \"\"\n")], BAD, "cannot be empty"),
        ("tap off screen", quick + ["--script", script("t3.txt", "wait 0.5\ntap @/Nowhere\n")], 3, "is not on screen"),
        ("finger 1e9", quick + ["--script", script("t4.txt", "down 1 1 1e9\n")], BAD, "not a finger number"),
        ("an unknown command with escapes", quick + ["--script", script("u1.txt", "\x1b]0;owned\x07 now\n")], BAD,
         "unknown command '\\x1B]0;owned\\x07'"),
        ("binary junk", quick + ["--script", script("u2.txt", bytes(range(256)) * 8)], BAD, "line 1"),
        ("a line of 100000 letters", quick + ["--script", script("u3.txt", "x" * 100000 + "\n")], BAD, "..."),
        ("bad UTF-8", quick + ["--script", script("u4.txt", b"w\xffit 1\n")], BAD, "unknown command 'w\\xFFit'"),
        ("an unclosed quote", quick + ["--script", script("u5.txt", "tap \"Play\n")], BAD, "a quote is not closed"),
        ("an unknown key", quick + ["--script", script("k1.txt", "key hyper\n")], BAD, "unknown key 'hyper'"),
        ("a screenshot that is no png", quick + ["--script", script("s1.txt", "screenshot shot.jpg\n")], BAD, ".png"),
        ("a screenshot nowhere", quick + ["--script", script("s2.txt", "wait 0.1\nscreenshot /nonexistent/dir/x.png\n")], 3,
         "Script line 2"),
        ("an expect-log that fails", quick + ["--script", script("e1.txt", "wait 0.1\nexpect-log never written\n")], 3,
         "no log line so far contains"),
        ("quit with a word", quick + ["--script", script("q1.txt", "quit now\n")], BAD, "usage: quit"),
    ]
    failures = 0
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    uses_asan = "asan" in BIN
    try:
        for name, args, want, text, *extra in cases:
            how = extra[0] if extra else {}
            shutil.rmtree(data, ignore_errors=True)
            shutil.rmtree(home, ignore_errors=True)
            rc, out = run(args, how, env, work, data, None if uses_asan else limit_memory)
            problems = []
            if rc != want:
                problems.append(f"exit {rc}, not {want}")
            if text not in out:
                problems.append(f"no \"{text}\" in the output")
            if any(t in out for t in ("runtime error", "AddressSanitizer", "terminate called", "bad_alloc")):
                problems.append("crashed")
            first_line = out.strip().splitlines()[0] if out.strip() else ""
            if len(first_line) > 600:
                problems.append(f"a message of {len(first_line)} characters")
            if os.path.exists(os.path.join(work, "~")):
                problems.append("a folder named ~ was made")
                shutil.rmtree(os.path.join(work, "~"))
            problems += after_run(how, data, text)
            if problems:
                failures += 1
                print(f"FAIL {name}: {'; '.join(problems)} | {first_line[:200]}")
            else:
                print(f"ok {name}: exit {rc}: {first_line[:120]}")
    finally:
        os.chmod(locked, 0o700)
        shutil.rmtree(work, ignore_errors=True)
    print(f"command lines and scripts: {len(cases)} tried, {failures} failed" + (", no crash" if not failures else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
