// The one way out of the program, and the fatal data-file path that leads to it.
#pragma once

// Stops the music and game timers, saves the configuration and writes kestrum.cfg, logs
// "Exiting..." and ends the process with status 0. When the file cannot be written, says so
// (log line and message box) unless check_config_writable already has. Never returns.
[[noreturn]] void exit_program();

// At start-up: when kestrum.cfg cannot be written, says so at once, as the way out would.
void check_config_writable();

// The fatal data-file path: shows the DATAFILE_ERROR text, logs "Datafile Error" and leaves
// through exit_program. For a missing data file and for an entry missing or of the wrong kind.
[[noreturn]] void fail_datafile();
