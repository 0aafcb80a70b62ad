// The one way out of the program, and the fatal data-file path that leads to it.
#pragma once

// Stops the music and game timers, saves the configuration, logs "Exiting..." and ends the
// process with status 0 (the library then writes kestrum.cfg). When the file cannot be
// written, says so once (log line and message box). Never returns.
[[noreturn]] void exit_program();

// The fatal data-file path: shows the DATAFILE_ERROR text, logs "Datafile Error" and leaves
// through exit_program. For a missing data file and for an entry missing or of the wrong kind.
[[noreturn]] void fail_datafile();
