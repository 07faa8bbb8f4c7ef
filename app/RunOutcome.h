#pragma once
// The exit status of a finished run: a run whose progress could not be saved fails, and says why, even when
// its games went well; a run ended by a termination signal says so in one line, and the caller ends the
// process by that signal (EndBySignal) once its temporary files are gone.

namespace App {

/// Called after the run's application has ended (its last save done). Returns the exit status for
/// `status`, the run's own; when a signal ended the run, TerminationSignal() is still set and the caller
/// ends by it.
int FinishRun(int status);

} // namespace App
