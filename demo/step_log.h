// The pathfinding demos' search log: the search appends to its tail, playback takes its head.
#pragma once

#include "linked_list.h"
#include "step_record.h"

extern LinkedList<StepRecord> stepLog;
