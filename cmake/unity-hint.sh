# unity_hint LOG: after a failed build, says what to do when the error is in a unit of several
# sources (NEWSPROOF_UNITY) rather than in one source.
unity_hint() {
  grep -qE 'Unity/unity_[A-Za-z0-9_]+_cxx\.cxx' "$1" 2>/dev/null || return 0
  grep -qE 'redefinition of|conflicting declaration|is ambiguous|hides constructor|previous declaration' "$1" || return 0
  echo "== The error is between two sources compiled as one unit (a unit per folder, NEWSPROOF_UNITY)."
  echo "   Add the source it names to NEWSPROOF_UNITY_ALONE in cmake/UnityByFolder.cmake, or rename the"
  echo "   clashing name in one of the two files."
}
