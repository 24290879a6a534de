# One fuzzing run from a fresh corpus folder, seeded with the generated maps. Run by CTest with
# -DFUZZER=<binary> -DSEEDS=<folder> -DWORK_DIR=<folder> and either
#   -DRUNS=<n> -DSEED=<n>   a fixed number of inputs from a fixed random seed: the same inputs
#                           on every machine, however fast, so a failure comes back on a rerun;
#   -DSECONDS=<n>           as many inputs as fit in that time, each run a new random seed;
# and -DMAX_LEN=<n>, the longest input (one cell record past the stealth map when left out).
set(corpus "${WORK_DIR}/corpus")
set(artifacts "${WORK_DIR}/artifacts")
file(REMOVE_RECURSE "${corpus}")
file(MAKE_DIRECTORY "${corpus}" "${artifacts}")

# The seeds in the order of their names: libFuzzer runs them first in the order it is given
# them (a folder's order is the file system's), and what it keeps from them steers the rest.
file(GLOB seeds LIST_DIRECTORIES false "${SEEDS}/*")
if(NOT seeds)
  message(FATAL_ERROR "no seed maps in ${SEEDS}")
endif()
list(SORT seeds)
list(JOIN seeds "," seed_list)
file(WRITE "${WORK_DIR}/seed_inputs" "${seed_list}")

if(DEFINED RUNS)
  # -reload=0: the corpus folder is not read again every few seconds.
  set(budget -runs=${RUNS} -seed=${SEED} -reload=0)
else()
  set(budget -max_total_time=${SECONDS})
endif()
# One cell record beyond the map file, so the bytes a loader must ignore get fuzzed too.
if(NOT MAX_LEN)
  set(MAX_LEN 180024)
endif()
execute_process(
  COMMAND "${FUZZER}" ${budget} -timeout=60 -max_len=${MAX_LEN} -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix=${artifacts}/ -seed_inputs=@${WORK_DIR}/seed_inputs
          "${corpus}"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fuzzer failed (${status}); the input that shows it is in ${artifacts}")
endif()
