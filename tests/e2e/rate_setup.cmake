# cmake -DDIR=<folder> -DROUND=<round.txt> -DTAIL=<rate.txt> -P rate_setup.cmake: an empty folder
# whose data folder counts two paid rounds of an earlier run for the rate prompt (no consent
# given yet), and the script rate_play.txt: the round up to its return to the lobby after paying,
# then the rate part.
if(NOT DIR OR NOT ROUND OR NOT TAIL)
  message(FATAL_ERROR "rate_setup.cmake needs -DDIR, -DROUND and -DTAIL")
endif()
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/data")
file(WRITE "${DIR}/data/ratedata.txt" "{\"m_stopRateGame\":false,\"m_counter\":2}")
file(READ "${ROUND}" round)
set(paid "expect-event ev_game_done\nexpect-scene lobby\n")
string(FIND "${round}" "${paid}" at)
if(at LESS 0)
  message(FATAL_ERROR "${ROUND} no longer returns to the lobby after paying")
endif()
string(LENGTH "${paid}" paidLength)
math(EXPR end "${at} + ${paidLength}")
string(SUBSTRING "${round}" 0 ${end} head)
file(READ "${TAIL}" tail)
file(WRITE "${DIR}/rate_play.txt" "${head}${tail}")
