# Absolute paths of this clone and its build (the assets, the test fixtures, the game's executable)
# reach a program through one small generated source instead of compile definitions, so every
# other source compiles with the same command line wherever the clone lives, and a fresh clone at
# a new path still finds its objects in the compiler cache.
#
# larkmoor_build_paths(<target> <Name> <value> [<Name> <value> ...]) gives that target the header
# "BuildPaths.h" declaring `const char* BuildPaths::<Name>()` for each name (the same text in every
# clone) and a source defining them with the values (generator expressions allowed).
function(larkmoor_build_paths target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/paths/${target})
  set(header "// Written by the build: the paths of this clone and build, for ${target}.\n#pragma once\n\nnamespace BuildPaths {\n")
  set(source "#include \"BuildPaths.h\"\n\nnamespace BuildPaths {\n")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name value)
    string(APPEND header "const char* ${name}();\n")
    string(APPEND source "const char* ${name}() { return \"${value}\"; }\n")
  endwhile()
  string(APPEND header "} // namespace BuildPaths\n")
  string(APPEND source "} // namespace BuildPaths\n")
  file(GENERATE OUTPUT ${dir}/BuildPaths.h CONTENT "${header}")
  file(GENERATE OUTPUT ${dir}/BuildPaths.cpp CONTENT "${source}")
  target_sources(${target} PRIVATE ${dir}/BuildPaths.cpp)
  target_include_directories(${target} PUBLIC ${dir})
endfunction()
