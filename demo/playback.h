// Replays the search log onto demoGrid at the pace of stepDelay, and turns the path on at its end.
#pragma once

struct StepRecord;

// Sets one record's mark or link on its cell of demoGrid; nothing else changes.
void applyStep(const StepRecord& record);

// Called once per frame: works out the frame's step budget (also while idle, so lastStepTime
// keeps moving) and, during a playback, applies that many records from the head of stepLog.
void advancePlayback();
