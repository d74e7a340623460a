# The hardening flags Debian builds its packages with (what dpkg-buildflags gives with
# hardening=+all): checked string and memory functions, stack protection, a read-only relocation
# table bound at start, position-independent code. The package check and the README's package
# build turn it on; it stays out of the sanitizer, fuzzing and browser builds.
option(NEWSPROOF_HARDEN "Build with Debian's hardening flags (the package check turns this on)" OFF)
if(NEWSPROOF_HARDEN AND NOT EMSCRIPTEN AND NOT NEWSPROOF_SANITIZE AND NOT NEWSPROOF_FUZZ)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  # _FORTIFY_SOURCE needs the optimiser; a Debug build would only warn about it.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>" "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>"
                      -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    add_compile_options(-fcf-protection)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
