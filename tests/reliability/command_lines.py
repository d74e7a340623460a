#!/usr/bin/env python3
"""Odd command lines and scripts: each must end with its exit code (2 for bad input, with a clear
message and no giant echo), quickly, without asking for gigabytes and without leaving a stray
folder behind.

Usage: command_lines.py NEWSPROOF_BINARY
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
BAD = 2


def limit_memory():
    # Far more than the game needs; a request for gigabytes fails at once instead of swapping.
    resource.setrlimit(resource.RLIMIT_AS, (4 << 30, 4 << 30))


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
        for name, args, want, text in cases:
            shutil.rmtree(data, ignore_errors=True)
            try:
                done = subprocess.run([BIN] + args, env=env, capture_output=True, timeout=60, cwd=work,
                                      preexec_fn=None if uses_asan else limit_memory)
                out = (done.stdout + done.stderr).decode("utf-8", "replace")
                rc = done.returncode
            except subprocess.TimeoutExpired:
                out, rc = "", "timeout"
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
            if problems:
                failures += 1
                print(f"FAIL {name}: {'; '.join(problems)} | {first_line[:200]}")
            else:
                print(f"ok {name}: exit {rc}: {first_line[:120]}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"command lines and scripts: {len(cases)} tried, {failures} failed" + (", no crash" if not failures else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
