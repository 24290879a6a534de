# One bounded fuzzing run from a fresh corpus folder, seeded with the generated maps. Run by CTest
# with -DFUZZER=<binary> -DSEEDS=<folder> -DWORK_DIR=<folder> -DSECONDS=<n>.
set(corpus "${WORK_DIR}/corpus")
set(artifacts "${WORK_DIR}/artifacts")
file(REMOVE_RECURSE "${corpus}")
file(MAKE_DIRECTORY "${corpus}" "${artifacts}")
# One cell record beyond the map file, so the bytes a loader must ignore get fuzzed too.
execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -max_len=180024 -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix=${artifacts}/ "${corpus}" "${SEEDS}"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fuzzer failed (${status}); the input that shows it is in ${artifacts}")
endif()
