# The kinds of target that the project is made of.

function(zqd_glob out)
  list(TRANSFORM ARGN APPEND /*.cpp)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${ARGN})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(zqd_compile_as target kind)
  target_compile_options(${target} PRIVATE ${ZQD_OPTIONS_${kind}})
  target_include_directories(${target} PRIVATE src .)
endfunction()

# zqd_layer(name FOLDERS ... [EXCLUDE regex] [HOT_FILES regex] [ON lower layers] [USES libraries] [HOT] [FUZZED]
#           [LINKED])
#
# HOT_FILES are built as a HOT layer's, for a layer of which only a few files have hot loops.
# Linking zqd_<name> brings in every object of the layer and of those below it: classes register
# themselves, and the linker would drop them from an archive. With LINKED the build links the layer by
# itself too, into links_<name>, which fails where an object of it calls what only a higher layer defines.
function(zqd_layer name)
  cmake_parse_arguments(arg "HOT;FUZZED;LINKED" "EXCLUDE;HOT_FILES" "FOLDERS;ON;USES" ${ARGN})
  list(TRANSFORM arg_ON PREPEND zqd_)
  add_library(zqd_${name} INTERFACE)
  target_link_libraries(zqd_${name} INTERFACE ${arg_ON})

  zqd_glob(sources ${arg_FOLDERS})
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
  endif()
  if(NOT sources)
    return()
  endif()

  set(hot_sources "")
  if(arg_HOT_FILES)
    set(hot_sources ${sources})
    list(FILTER hot_sources INCLUDE REGEX ${arg_HOT_FILES})
    list(FILTER sources EXCLUDE REGEX ${arg_HOT_FILES})
  endif()
  set(objects ${name}_objects)
  add_library(${objects} OBJECT ${sources})
  set(libraries ${objects})
  if(arg_HOT)
    zqd_compile_as(${objects} HOT)
  else()
    zqd_compile_as(${objects} PLAIN)
  endif()
  if(hot_sources)
    add_library(${name}_hot_objects OBJECT ${hot_sources})
    zqd_compile_as(${name}_hot_objects HOT)
    list(APPEND libraries ${name}_hot_objects)
  endif()
  foreach(library IN LISTS libraries)
    if(arg_FUZZED AND ZQD_SANITIZE)
      # Edge counters only: tracing comparisons too would slow every test down.
      target_compile_options(${library} PRIVATE -fsanitize-coverage=inline-8bit-counters,pc-table)
    endif()
    target_link_libraries(${library} PRIVATE ${arg_USES})
    target_sources(zqd_${name} INTERFACE $<TARGET_OBJECTS:${library}>)
  endforeach()
  foreach(library IN LISTS arg_USES)
    target_link_libraries(zqd_${name} INTERFACE $<LINK_ONLY:${library}>)
  endforeach()
  if(arg_LINKED)
    # The program only proves that the layer links; it is never run, so its file is emptied at once.
    add_executable(links_${name} ${PROJECT_SOURCE_DIR}/cmake/links.cpp)
    zqd_compile_as(links_${name} PLAIN)
    target_link_libraries(links_${name} PRIVATE zqd_${name})
    add_custom_command(TARGET links_${name} POST_BUILD COMMAND truncate -s 0 $<TARGET_FILE:links_${name}>)
  endif()
endfunction()

# zqd_program(name SOURCES ... ON layers [USES libraries])
function(zqd_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;ON;USES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${arg_SOURCES})
  if(NOT sources)
    return()
  endif()
  list(TRANSFORM arg_ON PREPEND zqd_)
  add_executable(${name} ${sources})
  zqd_compile_as(${name} PLAIN)
  target_link_libraries(${name} PRIVATE ${arg_ON} ${arg_USES})
endfunction()

# Has the programs or generated resources in ARGN built along with `target`.
function(zqd_needs target)
  foreach(needed IN LISTS ARGN)
    if(TARGET ${target} AND TARGET ${needed})
      add_dependencies(${target} ${needed})
    endif()
  endforeach()
endfunction()

# zqd_tests(folder ON layers [NEEDS targets] [USES libraries]): tests/<folder> becomes test_<folder>.
function(zqd_tests folder)
  cmake_parse_arguments(arg "" "" "ON;NEEDS;USES" ${ARGN})
  zqd_glob(sources tests/${folder})
  if(NOT sources)
    return()
  endif()
  list(TRANSFORM arg_ON PREPEND zqd_)
  add_executable(test_${folder} ${sources})
  zqd_compile_as(test_${folder} TEST)
  target_link_libraries(test_${folder} PRIVATE ${arg_ON} ${arg_USES} gmock_main gmock gtest)
  zqd_needs(test_${folder} ${arg_NEEDS})
  gtest_discover_tests(test_${folder} TEST_PREFIX ${folder}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES)
endfunction()

# zqd_fuzzer(name ON layers [COVERS function] [NEEDS targets]): tests/fuzz/<name>_fuzz.cpp becomes fuzz_<name>, with a
# short run as a test. Its seeds lie in tests/fuzz/corpus/<name>. With COVERS, a second test checks that the seeds'
# run counts the edges of that function, so that the layer it lies in gives the fuzzer its coverage.
function(zqd_fuzzer name)
  cmake_parse_arguments(arg "" "COVERS" "ON;NEEDS" ${ARGN})
  zqd_program(fuzz_${name} SOURCES tests/fuzz/${name}_fuzz.cpp ON ${arg_ON})
  if(NOT TARGET fuzz_${name})
    return()
  endif()
  target_compile_options(fuzz_${name} PRIVATE -fsanitize-coverage=inline-8bit-counters,pc-table)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  zqd_needs(fuzz_${name} ${arg_NEEDS})
  # Over the seeds kept in tests/fuzz/corpus/<name>, with what the run finds written to a fresh folder of the build.
  set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  set(found ${PROJECT_BINARY_DIR}/fuzz-found/${name})
  add_test(NAME fuzz.${name}
           COMMAND bash -c [[rm -rf "$1" && mkdir -p "$1" && exec "$0" "${@:1}"]] $<TARGET_FILE:fuzz_${name}> ${found}
                   ${corpus} -seed=1 -max_total_time=10 -timeout=60 -malloc_limit_mb=256)
  if(NOT arg_COVERS)
    return()
  endif()
  add_test(NAME fuzz.${name}.coverage
           COMMAND bash -c [[covered=$("$0" -runs=0 -print_coverage=1 "$1" 2>&1) && grep -F "$2" <<<"$covered" | grep -q COVERED_FUNC]]
                   $<TARGET_FILE:fuzz_${name}> ${corpus} ${arg_COVERS})
endfunction()

# zqd_journey(file [NAME name] [ARGS arguments]): the journey becomes the test journey.<name>, journey.<stem> unless
# named. The driver judges a run by the processor time that it uses and by frames that keep ending, and its steps wait
# by the game's clock, so that a busy machine only makes it slower; the time-out is for a driver that cannot end
# itself. Each client of the journey is a process of its own, as busy as the first.
set(ZQD_DRIVE_BACKSTOP 10800)
function(zqd_journey journey)
  cmake_parse_arguments(arg "" "NAME" "ARGS" ${ARGN})
  cmake_path(GET journey STEM name)
  if(arg_NAME)
    set(name ${arg_NAME})
  endif()
  add_test(NAME journey.${name} COMMAND zqd-drive ${journey} --shots ${PROJECT_BINARY_DIR}/shots/${name}
                                        --processor-limit 600 ${arg_ARGS})
  file(STRINGS ${journey} client_lines REGEX "^ *client [A-Za-z0-9]+")
  set(clients A)
  foreach(line IN LISTS client_lines)
    string(REGEX MATCH "client ([A-Za-z0-9]+)" client "${line}")
    list(APPEND clients ${CMAKE_MATCH_1})
  endforeach()
  list(REMOVE_DUPLICATES clients)
  list(LENGTH clients processors)
  set_tests_properties(journey.${name} PROPERTIES TIMEOUT ${ZQD_DRIVE_BACKSTOP} PROCESSORS ${processors})
endfunction()
