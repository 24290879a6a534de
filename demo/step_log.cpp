// Storage of the search log; its nodes are freed at program exit.
#include "step_log.h"

LinkedList<StepRecord> stepLog;
