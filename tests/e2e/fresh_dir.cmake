# cmake -DDIR=<folder> -P fresh_dir.cmake: empties the folder (creating it when missing).
if(NOT DIR)
  message(FATAL_ERROR "fresh_dir.cmake needs -DDIR=<folder>")
endif()
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
