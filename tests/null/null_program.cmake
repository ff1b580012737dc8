# Runs the null program for a second and a half, long enough for the score texts to be written
# once, and checks its exit status and what it printed; a bad time to play is refused.
execute_process(COMMAND "${PROGRAM}" 1.5 RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 20)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "the null program ended with ${status}, saying: ${err}")
endif()
set(expected
  "Killer_Kivotrin: Убейте Кивотрин Дрымбасо!!!\n"
  "Label2: Вы пожалели - 0 Дрымбасо\n"
  "Label1: Вы разможили бошку - 0 Дрымбасо\n"
  "PauseButton: Пауза\n")
string(CONCAT expected ${expected})
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "the null program printed:\n${out}\ninstead of:\n${expected}")
endif()
execute_process(COMMAND "${PROGRAM}" -1 RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "seconds from 0 to 86400")
  message(FATAL_ERROR "a negative time to play gave ${status}: ${err}")
endif()
