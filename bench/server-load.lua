-- wrk: score reports from one signed-in account, each with a report id of its own.
local token = os.getenv("NEWSPROOF_TOKEN")
local board = os.getenv("NEWSPROOF_BOARD")
local counter = 0
local thread_id = 0
setup = function(thread)
  thread_id = thread_id + 1
  thread:set("tid", thread_id)
end
request = function()
  counter = counter + 1
  local body = string.format('{"reportId":"load-%d-%d-%d","score":%d,"playSeconds":600}',
                             tid or 0, os.time(), counter, (counter % 100) * 10)
  return wrk.format("POST", "/v1/leaderboards/" .. board .. "/scores",
                    {["Authorization"] = "Bearer " .. token, ["Content-Type"] = "application/json"}, body)
end
