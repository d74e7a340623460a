#pragma once
// The two parallel forms of the headline check (content/check/forms.json): 16 posts each, one real
// and one false post for each technique the mini-games teach. A form that is not balanced so is
// refused with an error line, and the check is not offered, since its scores would mislead.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct CheckItem {
  std::string id;         // "A07"
  std::string technique;  // a key of CheckForms::techniques
  bool real = false;
  std::string source;     // the outlet, account or address under the post
  std::string date;       // "today", "14 March 2016"
  std::string post;       // what the sharer wrote above it (may be empty)
  std::string story;      // the story's first line, where the headline is judged against it (may be empty)
  std::string headline;
  std::string explain;    // one line shown after the check when the answer was wrong
};

struct CheckTechnique {
  std::string name;      // "Old news passed off as new"
  std::string practice;  // the mini-game scene that teaches it
};

struct CheckForms {
  std::map<std::string, CheckTechnique> techniques;
  std::map<std::string, std::vector<CheckItem>> forms;  // "A" and "B"
};

inline constexpr int kCheckPostsPerSide = 8;

// The forms, or nothing after an error line naming the file and what is wrong.
std::optional<CheckForms> LoadCheckForms(const std::string& file = "check/forms.json");

// Empty when the form has, for every technique, exactly one real and one false post, and no other;
// else what is wrong.
std::string FormImbalance(const std::vector<CheckItem>& form, const std::map<std::string, CheckTechnique>& techniques);

struct CheckAnswer;
// The mini-game scenes that teach the techniques of the posts answered wrong.
std::set<std::string> ScenesForMisses(const std::vector<CheckAnswer>& answers, const CheckForms& forms);
