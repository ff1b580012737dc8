# Hardening as Debian builds its packages (dpkg-buildflags with hardening=+all): a stack
# protector, checked C library calls (FORTIFY, which needs the optimiser), stack clash
# protection, control-flow protection, relocations read-only and bound at start-up, and PIE,
# which Debian's compilers make by default. For everything the Linux build makes: the program,
# its sound module and so the Debian package, which cpack makes from this build. Not in the
# sanitized build, whose own checks take their place (FORTIFY's checked calls would hide the C
# library's calls from AddressSanitizer).
if(KIVO_FRONT_END STREQUAL "qt" AND NOT KIVO_SANITIZE)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    add_compile_options(-mbranch-protection=standard)
  endif()
  add_link_options(-Wl,-z,relro,-z,now)
endif()
