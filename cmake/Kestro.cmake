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
  target_link_libraries(${name} PUBLIC ${K_DEPS})
  kestro_warnings(${name})
endfunction()

# kestro_tests(name [GL_DRIVER] SOURCES ... LIBS ...): one GoogleTest executable, registered with CTest.
# GL_DRIVER: the tests load the system GL driver, whose own allocations live until exit,
# so leak checking (in sanitizer builds) is left to the other test programs.
function(kestro_tests name)
  cmake_parse_arguments(K "GL_DRIVER" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${K_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  kestro_warnings(${name})
  # The test presets set the environment that keeps tests off displays and sound devices.
  if(K_GL_DRIVER)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
