# Shared build rules for every module.

function(kestro_warnings target)
  # -Wrestrict has false positives on std::string concatenation in GCC 12 at -O3.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-restrict)
  if(KESTRO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kestro_library(name SOURCES ... DEPS ...)
# A static library rooted at src/, so headers are included as "engine/core/world.h".
function(kestro_library name)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${K_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  # Our own libraries are always linked whole (see kestro_link_whole), also when
  # they arrive through another library, so that no target sees them both ways.
  foreach(dep ${K_DEPS})
    if(dep MATCHES "^kestro_")
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
  kestro_warnings(${name})
endfunction()

# Component classes register themselves from static initialisers, so every
# library that holds components is linked whole into executables.
function(kestro_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# kestro_tests(name [GL_DRIVER] SOURCES ... LIBS ...): one GoogleTest executable, registered with CTest.
# GL_DRIVER: the tests load the system GL driver, whose own allocations live until exit,
# so leak checking (in sanitizer builds) is left to the other test programs.
function(kestro_tests name)
  cmake_parse_arguments(K "GL_DRIVER" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  kestro_link_whole(${name} ${K_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  kestro_warnings(${name})
  # The test presets set the environment that keeps tests off displays and sound devices.
  if(K_GL_DRIVER)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
