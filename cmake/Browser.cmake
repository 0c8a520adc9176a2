# The browser build (configured by tools/build-web.sh with the WebAssembly toolchain). The
# libraries come from LARKMOOR_WEB_PREFIX; the game is the same code with the browser's versions
# of the few platform pieces a browser does differently (web requests, Base64) and the page's
# main loop driving the backend's frame call.
set(LARKMOOR_WEB_PREFIX "" CACHE PATH "Libraries built for the browser")
if(NOT LARKMOOR_WEB_PREFIX)
  message(FATAL_ERROR "the browser build is configured by tools/build-web.sh")
endif()
list(APPEND CMAKE_PREFIX_PATH ${LARKMOOR_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${LARKMOOR_WEB_PREFIX})

# The compiler's own SDL2 description would ask for its download-only SDL2; ours is built.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  set(${lib}_DIR ${LARKMOOR_WEB_PREFIX}/lib/cmake/${lib} CACHE PATH "" FORCE)
endforeach()
find_package(PNG REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
# Static builds name their targets with -static.
foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${lib})
    add_library(${lib} INTERFACE IMPORTED)
    set_target_properties(${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}-static)
  endif()
endforeach()

add_library(larkmoor_browser_libs INTERFACE)
target_include_directories(larkmoor_browser_libs SYSTEM INTERFACE
  ${PROJECT_SOURCE_DIR}/src/platform/browser/compat ${LARKMOOR_WEB_PREFIX}/include
  ${CMAKE_BINARY_DIR}/headers)
target_link_libraries(larkmoor_browser_libs INTERFACE PNG::PNG ${LARKMOOR_WEB_PREFIX}/lib/libpixman-1.a)
target_include_directories(larkmoor_browser_libs SYSTEM INTERFACE ${LARKMOOR_WEB_PREFIX}/include/pixman-1)
# The standard library's coroutine types are still the experimental ones.
target_compile_options(larkmoor_browser_libs INTERFACE -Wno-deprecated-experimental-coroutine)

function(larkmoor_browser_platform_sources out)
  set(sources ${${out}})
  list(FILTER sources EXCLUDE REGEX "/src/platform/(Web|Base64)\\.cpp$")
  file(GLOB browser CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/browser/*.cpp)
  set(${out} ${sources} ${browser} PARENT_SCOPE)
endfunction()

# The game for the page: larkmoor.js, larkmoor.wasm and larkmoor.data (the assets under /assets).
function(larkmoor_browser_app)
  file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp)
  add_executable(larkmoor_app ${APP_SOURCES})
  set_target_properties(larkmoor_app PROPERTIES OUTPUT_NAME larkmoor SUFFIX .js)
  larkmoor_build_paths(larkmoor_app DefaultAssets /assets)
  # Only the command line throws (a page address with unusable options).
  target_compile_options(larkmoor_app PRIVATE -fexceptions)
  larkmoor_link(larkmoor_app WITH_SDL)
  target_link_options(larkmoor_app PRIVATE
    -fexceptions
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1
    # SDL's sound calls back into the game through dynCall.
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','dynCall']"
    -sDYNCALLS=1
    -sENVIRONMENT=web)
endfunction()
