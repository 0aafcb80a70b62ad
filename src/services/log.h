// The plain-text log: one line per message, emptied at every start.
#pragma once

// Empties the log file and makes it the target of log_printf. The path must stay valid for
// the run (it is kept, not copied). Returns 1.
int log_open(const char* path = "kestrum.log");

// Formats one message (printf conversions) and appends it as one line; the file is opened
// and closed on every call, so the log is complete even after a crash. Messages longer than
// 511 characters are cut. When the file cannot be opened the line goes to standard error.
// Safe to call from the timer thread.
void log_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The path log_printf writes to ("log.txt" before log_open).
const char* log_path();
