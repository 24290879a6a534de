# Configures (once) and builds the clang fuzzer project. Run by CTest with
#   -DSOURCE_DIR=<tests/fuzz/clang> -DBINARY_DIR=<its build folder> -DPATHDEMO_SOURCE_DIR=<root>
#   -DCLANGXX=<clang++> -DJOBS=<n> [-DTARGETS=<fuzzer;...>, all of them when left out]
if(NOT CLANGXX)
  message(FATAL_ERROR "clang++ was not found; scripts/install-deps installs it")
endif()
if(NOT EXISTS "${BINARY_DIR}/CMakeCache.txt")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}"
            -DCMAKE_CXX_COMPILER=${CLANGXX} -DPATHDEMO_SOURCE_DIR=${PATHDEMO_SOURCE_DIR}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE "${BINARY_DIR}/CMakeCache.txt")
    message(FATAL_ERROR "configuring the fuzzer failed")
  endif()
endif()
if(NOT TARGETS)
  set(TARGETS map_file_fuzzer grid_text_fuzzer)
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" --target ${TARGETS} --parallel ${JOBS}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the fuzzer failed")
endif()
