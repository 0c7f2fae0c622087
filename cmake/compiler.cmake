# Flags, ccache and the precompiled headers.

# The user's cache, kept from the first configure on, so that a later one in another environment (a test, another
# user's shell) names the same precompiled headers and changes no command line.
if(DEFINED ENV{XDG_CACHE_HOME})
  set(cache_home "$ENV{XDG_CACHE_HOME}")
else()
  set(cache_home "$ENV{HOME}/.cache")
endif()
set(ZQD_CACHE ${cache_home}/zqd-build CACHE PATH "The precompiled headers and art that every checkout shares")

# These settings let every checkout hit the same cache entries. The cache keeps its check of headers changed while
# a file compiles (a checkout or rebase beside a build): without it, an object built from the old headers is kept
# under the new ones, and every later build of them links it.
set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
    CCACHE_MAXSIZE=20G CCACHE_SLOPPINESS=pch_defines,time_macros ccache)

set(ZQD_FLAGS -std=c++20 -fPIE -pthread -ffp-contract=off)
set(ZQD_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
add_link_options(-fuse-ld=mold -pthread)

if(ZQD_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=vptr,function -fno-sanitize-recover=all)
  list(APPEND ZQD_FLAGS ${sanitizers} -gline-tables-only -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  # Linked at a fixed address with its line tables compressed, a test program takes a third less room on the disk:
  # each holds the whole game, and the sanitizers' globals would otherwise need a relocation each at every start.
  add_link_options(${sanitizers} -no-pie -Wl,--compress-debug-sections=zlib)
  # Unoptimised code builds twice as fast; only the layers with hot loops are worth the wait.
  set(ZQD_LEVEL_PLAIN -O0)
  set(ZQD_LEVEL_HOT -O1)
else()
  list(APPEND ZQD_FLAGS -DNDEBUG)
  set(ZQD_LEVEL_PLAIN -O2)
  set(ZQD_LEVEL_HOT -O2)
endif()

# CMake's own precompiled headers make ccache miss in every other checkout. Ours live in the user's cache, in a
# folder named by all that goes into them: the compiler's own words on its version, the flags, and the headers' text
# as the compiler reads it, with every system header that they include. So a package installed or removed beside
# them, another checkout, a test or a second configure changes no command line, and a new compiler or standard
# library names a folder of its own. Sets `out` to the options that use one.
function(zqd_precompile out level)
  set(text "")
  foreach(header IN LISTS ARGN)
    file(READ ${PROJECT_SOURCE_DIR}/cmake/${header} part)
    string(APPEND text "${part}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/${header})
  endforeach()
  string(SHA1 name "${text}")
  set(reading ${PROJECT_BINARY_DIR}/pch/${name}.h)
  file(WRITE ${reading} "${text}")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} --version OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
  # Without line markers, which would name this checkout's folder.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${ZQD_FLAGS} ${level} -E -P -x c++-header ${reading}
                  OUTPUT_VARIABLE preprocessed COMMAND_ERROR_IS_FATAL ANY)
  string(SHA1 hash "${version} ${ZQD_FLAGS} ${level} ${preprocessed}")
  set(folder ${ZQD_CACHE}/pch/${hash})

  file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
  if(NOT EXISTS ${folder}/headers.pch)
    file(WRITE ${folder}/headers.h "${text}")
    # Made under another name and renamed, so that a build stopped meanwhile leaves no half-written header behind.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${ZQD_FLAGS} ${level} -Xclang -fno-pch-timestamp
                            -fpch-instantiate-templates -x c++-header headers.h -o headers.pch.part
                    WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${folder}/headers.pch.part ${folder}/headers.pch)
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/headers.pch)
  set(${out} ${ZQD_FLAGS} ${level} ${ZQD_WARNINGS} "SHELL:-include-pch '${folder}/headers.pch'" PARENT_SCOPE)
endfunction()

zqd_precompile(ZQD_OPTIONS_PLAIN ${ZQD_LEVEL_PLAIN} std_headers.h)
zqd_precompile(ZQD_OPTIONS_HOT ${ZQD_LEVEL_HOT} std_headers.h)
if(ZQD_SANITIZE)
  zqd_precompile(ZQD_OPTIONS_TEST -O0 std_headers.h test_headers.h)
endif()
