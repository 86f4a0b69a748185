# The build of the fuzz targets: clang with libFuzzer, the address and the undefined-behaviour
# sanitizers. Every library is instrumented; only the targets themselves link the fuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "NUVEL_FUZZ needs clang (for example -DCMAKE_CXX_COMPILER=clang++-14)")
endif()
set(CMAKE_CXX_FLAGS_FUZZ
    "-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS")
