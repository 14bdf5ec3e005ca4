# Warning sets: every target gets the common set; the boot sector model, which
# handles raw bytes, also gets the conversion warnings so that no byte or word
# can widen or narrow unnoticed.
set(KORVEL_WARNINGS -Wall -Wextra -Wpedantic)
set(KORVEL_STRICT_WARNINGS ${KORVEL_WARNINGS} -Wconversion -Wsign-conversion)

function(korvel_warnings target)
  target_compile_options(${target} PRIVATE ${KORVEL_WARNINGS})
endfunction()

function(korvel_strict_warnings target)
  target_compile_options(${target} PRIVATE ${KORVEL_STRICT_WARNINGS})
endfunction()
