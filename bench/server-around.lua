-- wrk: "around me" reads of one signed-in account; prints the median and 95th percentile at the end.
local token = os.getenv("NEWSPROOF_TOKEN")
local board = os.getenv("NEWSPROOF_BOARD")
request = function()
  return wrk.format("GET", "/v1/leaderboards/" .. board .. "/around?radius=2", {["Authorization"] = "Bearer " .. token})
end
done = function(summary, latency, requests)
  io.write(string.format("around: %d requests, %d errors, median %.2f ms, 95th %.2f ms\n", summary.requests,
                         summary.errors.status + summary.errors.connect + summary.errors.read + summary.errors.timeout,
                         latency:percentile(50) / 1000, latency:percentile(95) / 1000))
end
