#!/usr/bin/env python3
"""Steady score reports and achievement steps against a game server on 127.0.0.1 while the fault
script kills and restarts things under it. Each worker is one account: it sends reports with ids of
its own, one at a time, and sends a report again under the same id until the server answers it, so
every report ends up accepted exactly once or the run says it was not. Bounded: new reports stop
after SECONDS, and a report still unanswered GRACE seconds later is given up on and named.

usage: fault_load.py URL SECONDS WORKERS LEADERBOARD ACHIEVEMENT MAX_STEPS OUT.json"""
import http.client
import json
import os
import sys
import threading
import time
import urllib.parse

GRACE = 20


def main():
    url, seconds, workers, board, achievement, max_steps, out = sys.argv[1:8]
    target = urllib.parse.urlsplit(url)
    assert target.hostname == "127.0.0.1", "the fault load talks to 127.0.0.1 only"
    stop_new = time.monotonic() + float(seconds)
    give_up = stop_new + GRACE
    results = [None] * int(workers)

    def call(conn_box, method, path, body, token):
        headers = {"Content-Type": "application/json"}
        if token:
            headers["Authorization"] = "Bearer " + token
        try:
            if conn_box[0] is None:
                conn_box[0] = http.client.HTTPConnection(target.hostname, target.port, timeout=3)
            conn_box[0].request(method, path, json.dumps(body), headers)
            reply = conn_box[0].getresponse()
            return reply.status, json.loads(reply.read() or b"{}")
        except (OSError, http.client.HTTPException, ValueError):
            conn_box[0] = None
            return 0, {}

    def worker(n):
        conn = [None]
        secret = os.urandom(32).hex()
        state = {"account": None, "token": None}
        result = {"scores": [], "steps": 0, "lost": [], "refused": []}
        results[n] = result

        def until_answered(method, path, body):
            while time.monotonic() < give_up:
                if state["token"] is None:
                    status, session = call(conn, "POST", "/v1/sessions/device", {"deviceSecret": secret}, None)
                    if status == 200:
                        state["account"], state["token"] = session["accountId"], session["accessToken"]
                    else:
                        time.sleep(0.05)
                        continue
                status, answer = call(conn, method, path, body, state["token"])
                if status == 401:
                    state["token"] = None
                elif status == 0 or status == 429 or status >= 500:
                    time.sleep(0.05)
                else:
                    return status
            return 0

        k = 0
        while time.monotonic() < stop_new:
            k += 1
            report_id = "fault-%d-%06d" % (n, k)
            if k % 5 == 0 and result["steps"] < int(max_steps):
                status = until_answered("POST", "/v1/achievements/%s/increment" % achievement,
                                        {"steps": 1, "reportId": report_id})
                if status == 200:
                    result["steps"] += 1
            else:
                status = until_answered("POST", "/v1/leaderboards/%s/scores" % board,
                                        {"reportId": report_id, "score": 10 * (k % 30), "playSeconds": 10})
                if status == 200:
                    result["scores"].append(report_id)
            if status == 0:
                result["lost"].append(report_id)
            elif status != 200:
                result["refused"].append("%s: %d" % (report_id, status))
        result["account"] = state["account"]

    threads = [threading.Thread(target=worker, args=(n,)) for n in range(int(workers))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    with open(out, "w") as f:
        json.dump(results, f)
    accepted = sum(len(r["scores"]) + r["steps"] for r in results)
    print("fault load: %d reports accepted, %d given up, %d refused" % (
        accepted, sum(len(r["lost"]) for r in results), sum(len(r["refused"]) for r in results)))


if __name__ == "__main__":
    main()
